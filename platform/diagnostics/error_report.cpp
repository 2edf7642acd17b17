#include "platform/diagnostics/error_report.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/diagnostics/backtrace.h"
#include "platform/diagnostics/error_report_internal.h"
#include "platform/diagnostics/report_line.h"

namespace engine::diagnostics {

namespace detail {

ReporterState& State() {
  static ReporterState state;
  return state;
}

bool AppendReport(char* line, std::size_t cap, const char* kind, bool fatal, std::string_view message, int skipFrames) {
  ReporterState& st = State();
  if (!st.installed) return false;
  StackFrame frames[kMaxReportFrames];
  const std::size_t n = CaptureBacktrace(frames, kMaxReportFrames, skipFrames + 1);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);  // no helper: this runs inside signal handlers
  ReportFields f;
  f.unixMillis = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  f.kind = kind;
  f.fatal = fatal;
  f.message = message;
  f.version = st.version;
  f.recording = st.recording;
  f.frames = frames;
  f.frameCount = n;
  return WriteLine(st.path, line, FormatReportLine(line, cap, f), fatal);
}

bool WriteLine(const char* path, const char* line, std::size_t len, bool fatal) {
  if (len == 0) return false;
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < len) {
    const ssize_t w = write(fd, line + done, len - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  // A fatal line must be on the disk before the process goes.
  if (fatal) fsync(fd);
  close(fd);
  return done == len;
}

}  // namespace detail

namespace {

// Serialises trimming and appending, and guards the secrets list in ReportError, AddSecret and the
// destructor. It is not recursive, so nothing called while it is held may come back to
// ReportError.
std::mutex& WriteMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& Secrets() {
  static std::vector<std::string> secrets;
  return secrets;
}

// Cuts src to cap - 1 bytes and always terminates it; cap must be at least 1, or the subtraction
// wraps. The cut is by bytes and may split a character.
void Copy(char* dst, std::size_t cap, std::string_view src) {
  const std::size_t n = std::min(src.size(), cap - 1);
  std::memcpy(dst, src.data(), n);
  dst[n] = '\0';
}

// Drops the oldest lines until `room` more bytes fit under the cap; a torn last line (a crash
// while writing) goes with them.
void MakeRoom(const std::filesystem::path& path, std::size_t maxBytes, std::size_t room) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // A missing file gives an error here, which means there is nothing to trim.
  if (ec || size + room <= maxBytes) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  const std::size_t keep = maxBytes > room ? maxBytes - room : 0;
  std::size_t from = text.size() > keep ? text.size() - keep : 0;
  if (from > 0) {
    // The search starts one byte early so that a line beginning exactly at `from` is kept. With a
    // cap of 100, room 30 and 90 bytes of text, keep is 70 and from is 20: a newline at byte 19
    // keeps byte 20 onwards, otherwise the cut moves on to the next line start.
    const std::size_t nl = text.find('\n', from - 1);
    from = nl == std::string::npos ? text.size() : nl + 1;
  }
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    if (!out) return;
  }
  // The stream's block has ended, so the copy is closed before it takes the old file's place.
  // Having it in the same folder lets the rename replace the file in one step.
  std::filesystem::rename(tmp, path, ec);
}

std::string BlankSecrets(std::string text) {
  for (const std::string& s : Secrets()) {
    if (s.empty()) continue;
    // The search resumes after the three asterisks just written; otherwise a secret that itself
    // consists of asterisks would be found again without end.
    for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3)) text.replace(at, s.size(), "***");
  }
  return text;
}

long long NowMillis() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A non-fatal report as its caller left it: everything but the frames' names, which take the
// debug information to find (tens of milliseconds the first time: a frame of the game).
struct PendingReport {
  long long unixMillis = 0;
  std::string kind;
  std::string message;
  std::string recording;
  std::vector<std::uintptr_t> pcs;
};

// The one thread that names the frames and writes the lines, in the order they were reported.
class ReportWriter {
 public:
  ReportWriter() : thread_([this] { Loop(); }) {}
  ~ReportWriter() {
    {
      std::lock_guard lock(mu_);
      stopping_ = true;
    }
    cv_.notify_all();
    thread_.join();  // the loop writes what is queued first
  }
  void Push(PendingReport r) {
    {
      std::lock_guard lock(mu_);
      queue_.push_back(std::move(r));
    }
    cv_.notify_all();
  }
  void Flush() {
    std::unique_lock lock(mu_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

 private:
  void Loop() {
    std::vector<char> line(kMaxReportLineBytes);
    std::unique_lock lock(mu_);
    for (;;) {
      cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      PendingReport r = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      Write(r, line);
      lock.lock();
      writing_ = false;
      idle_.notify_all();
    }
  }
  static void Write(const PendingReport& r, std::vector<char>& line);

  std::mutex mu_;
  std::condition_variable cv_, idle_;
  std::deque<PendingReport> queue_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

std::unique_ptr<ReportWriter>& Writer() {
  static std::unique_ptr<ReportWriter> writer;
  return writer;
}

void ReportWriter::Write(const PendingReport& r, std::vector<char>& line) {
  // No lock: the state stays as it is until the reporter has joined this thread, and a caller
  // that reports meanwhile must not wait for this disk.
  const detail::ReporterState& st = detail::State();
  MakeRoom(st.path, st.maxFileBytes, 2 * kMaxReportLineBytes);
  StackFrame frames[kMaxReportFrames];
  ReportFields f;
  f.unixMillis = r.unixMillis;
  f.kind = r.kind.c_str();
  f.message = r.message;
  f.version = st.version;
  f.recording = r.recording.c_str();
  f.frames = frames;
  f.frameCount = SymbolizePcs(r.pcs.data(), r.pcs.size(), frames, kMaxReportFrames);
  if (!detail::WriteLine(st.path, line.data(), FormatReportLine(line.data(), line.size(), f), false)) {
    // A warning, not an error: an error would come straight back here.
    Log::Warning(std::string("ErrorReporter: cannot write ") + st.path);
  }
}

// Logged errors are reported as they are logged.
void OnLoggedError(const char* kind, std::string_view text) { ReportError(kind, text); }

}  // namespace

ErrorReporter::ErrorReporter(ErrorReporterOptions options) {
  detail::ReporterState& st = detail::State();
  if (!ENGINE_CHECK(!st.installed, "ErrorReporter: one is already installed")) return;
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);
  const std::string path = (options.dataDir / kErrorsFileName).string();
  if (!ENGINE_CHECK(path.size() < sizeof st.path, "ErrorReporter: the data folder's path is too long")) return;
  // No backtrace state yet: reading the debug information costs the start about 100 ms and
  // 50 MB, and the first report (a crash's included) reads it when it needs it.
  Copy(st.path, sizeof st.path, path);
  Copy(st.version, sizeof st.version, options.version);
  st.recording[0] = '\0';
  st.maxFileBytes = std::max(options.maxFileBytes, 2 * kMaxReportLineBytes);
  // A fatal report is appended without trimming: there is room for one from the start.
  MakeRoom(path, st.maxFileBytes, kMaxReportLineBytes);
  Writer() = std::make_unique<ReportWriter>();
  st.installed = true;
  Log::SetErrorSink(OnLoggedError);
  if (options.crashHandlers) detail::InstallCrashHandlers();
}

ErrorReporter::~ErrorReporter() {
  detail::ReporterState& st = detail::State();
  if (!st.installed) return;
  detail::RemoveCrashHandlers();
  Log::SetErrorSink(nullptr);
  std::unique_ptr<ReportWriter> writer;
  {
    std::lock_guard<std::mutex> lock(WriteMutex());
    writer = std::move(Writer());  // no report is queued from here on
  }
  writer.reset();  // writes what is still queued
  std::lock_guard<std::mutex> lock(WriteMutex());
  st.installed = false;
  Secrets().clear();
}

std::string RedactMessage(std::string_view raw) {
  // Secrets first: a secret with digits in it would otherwise be cut into pieces the blanking
  // no longer recognises, and the pieces would stay.
  const std::string blanked = BlankSecrets(std::string(raw));
  const std::string_view message = blanked;
  std::string out;
  out.reserve(message.size());
  for (std::size_t i = 0; i < message.size();) {
    const char c = message[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number, with its sign, point and exponent, as one '#'.
      while (i < message.size() && (std::isalnum(static_cast<unsigned char>(message[i])) || message[i] == '.')) ++i;
      // The sign was already copied before the digit was seen, so it is taken back. Letters after
      // the digits go too: "'volume' = -12.5ms" becomes "'…' = #", and "Vec3" becomes "Vec#".
      if (!out.empty() && (out.back() == '-' || out.back() == '+')) out.pop_back();
      out += '#';
      continue;
    }
    if (c == '\'') {
      const std::size_t end = message.find('\'', i + 1);
      // A quote without a partner is no quoted text and is copied like other characters.
      if (end != std::string_view::npos) {
        out += "'\xE2\x80\xA6'";
        i = end + 1;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

void ReportError(const char* kind, std::string_view message) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  detail::ReporterState& st = detail::State();
  if (!st.installed || !Writer()) return;
  PendingReport r;
  r.unixMillis = NowMillis();
  r.kind = kind;
  // Engine checks and test errors are the developers' own texts; logged lines may quote values.
  const bool ownText = std::strcmp(kind, "test") == 0 || std::strcmp(kind, "check") == 0;
  r.message = ownText ? BlankSecrets(std::string(message)) : RedactMessage(message);
  r.recording = st.recording;
  r.pcs.resize(kMaxReportFrames);
  r.pcs.resize(CapturePcs(r.pcs.data(), r.pcs.size(), 1));
  Writer()->Push(std::move(r));
}

void FlushErrorReports() {
  ReportWriter* w = nullptr;
  {
    std::lock_guard<std::mutex> lock(WriteMutex());
    w = Writer().get();
  }
  if (w) w->Flush();  // the reporter is not uninstalled while its owner still reports
}

void SetRecordingName(std::string_view path) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  Copy(detail::State().recording, sizeof detail::State().recording, path);
}

// An empty value is refused, as it would match everywhere. The list is cleared when the reporter
// goes, so a later reporter needs its secrets added again.
void AddSecret(std::string_view value) {
  std::lock_guard<std::mutex> lock(WriteMutex());
  if (!value.empty()) Secrets().emplace_back(value);
}

std::filesystem::path ErrorsFile() {
  const detail::ReporterState& st = detail::State();
  return st.installed ? std::filesystem::path(st.path) : std::filesystem::path();
}

}  // namespace engine::diagnostics

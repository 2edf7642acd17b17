/*
 * Collects error reports and appends them as lines to one size-capped file. A non-fatal error goes
 * through ReportError, which under the write mutex trims the file, blanks the message and calls
 * AppendReport; the fatal handlers call AppendReport directly, with neither lock nor trimming, so
 * the trimming done beforehand must leave space for them. AppendReport captures the stack, has
 * FormatReportLine build the line and writes it with plain system calls. What it needs sits in the
 * fixed arrays of State, which the ErrorReporter constructor fills before it marks the reporter
 * installed and connects the log and the handlers.
 */
#include "platform/diagnostics/error_report.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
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

// The line is built completely in the caller's buffer before the file is opened, so a formatting
// failure leaves the file untouched. With skipFrames 0 the backtrace starts at the caller of this
// function; the extra 1 drops AppendReport itself.
bool AppendReport(char* line, std::size_t cap, const char* kind, bool fatal, std::string_view message, int skipFrames) {
  ReporterState& st = State();
  if (!st.installed) return false;
  StackFrame frames[kMaxReportFrames];
  const std::size_t n = CaptureBacktrace(frames, kMaxReportFrames, skipFrames + 1);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  ReportFields f;
  f.unixMillis = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  f.kind = kind;
  f.fatal = fatal;
  f.message = message;
  f.version = st.version;
  f.recording = st.recording;
  f.frames = frames;
  f.frameCount = n;
  const std::size_t len = FormatReportLine(line, cap, f);
  if (len == 0) return false;
  // Opened anew for each report because MakeRoom replaces the file by a rename; a descriptor kept
  // open would go on writing to the replaced one. O_APPEND puts each write at the current end.
  const int fd = open(st.path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  // write may take only part of the line, so the rest is offered again. An error or a zero result
  // ends the loop with done below len, and the caller gets false.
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
  PrepareBacktraces();
  Copy(st.path, sizeof st.path, path);
  Copy(st.version, sizeof st.version, options.version);
  st.recording[0] = '\0';
  // Two lines are the least that lets ReportError reserve space for its own line and a later fatal
  // one.
  st.maxFileBytes = std::max(options.maxFileBytes, 2 * kMaxReportLineBytes);
  // A fatal report is appended without trimming: there is room for one from the start.
  MakeRoom(path, st.maxFileBytes, kMaxReportLineBytes);
  // Set only after path, version and recording are filled, since AppendReport reads them as soon
  // as it sees this flag.
  st.installed = true;
  Log::SetErrorSink(OnLoggedError);
  if (options.crashHandlers) detail::InstallCrashHandlers();
}

ErrorReporter::~ErrorReporter() {
  detail::ReporterState& st = detail::State();
  if (!st.installed) return;
  // The sources of new reports are disconnected first; taking the lock then waits for a
  // ReportError already running before the state it uses is cleared.
  detail::RemoveCrashHandlers();
  Log::SetErrorSink(nullptr);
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
  if (!st.installed) return;
  // Room for this line and for one fatal line appended later without trimming. At the default cap
  // of 256 KiB the file is cut to 224 KiB at most, this line brings it to 240, and a fatal one
  // still fits.
  MakeRoom(st.path, st.maxFileBytes, 2 * kMaxReportLineBytes);
  std::vector<char> line(kMaxReportLineBytes);
  // Engine checks and test errors are the developers' own texts; logged lines may quote values.
  const bool ownText = std::strcmp(kind, "test") == 0 || std::strcmp(kind, "check") == 0;
  const std::string text = ownText ? BlankSecrets(std::string(message)) : RedactMessage(message);
  if (!detail::AppendReport(line.data(), line.size(), kind, false, text, 0)) {
    // Not logged as an error: that would come straight back here.
    Log::Info(std::string("ErrorReporter: cannot write ") + st.path);
  }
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

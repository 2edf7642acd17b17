// Error reporting, the platform's service: non-fatal errors (logged errors, failed engine checks,
// test errors) and fatal ones (a crash signal, an uncaught exception) become one JSON line each
// in errors.jsonl in the data folder, with the time, kind, message, build version, the input
// recording running and a symbolized backtrace (report_line.h has the line). The file is capped:
// the oldest lines go first. Reports never hold preference values or secrets: messages of
// logged errors and exceptions lose their numbers and quoted texts, and every registered secret
// is blanked.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::diagnostics {

inline constexpr const char* kErrorsFileName = "errors.jsonl";
/// The file never grows past this many bytes.
inline constexpr std::size_t kMaxErrorsFileBytes = 256 * 1024;
/// Longest report line; frames that would go past it are left out.
inline constexpr std::size_t kMaxReportLineBytes = 16 * 1024;
/// Frames a report keeps at most.
inline constexpr std::size_t kMaxReportFrames = 48;

struct ErrorReporterOptions {
  std::filesystem::path dataDir;  ///< errors.jsonl goes here (created when missing)
  std::string version;            ///< the build's version, in every line
  std::size_t maxFileBytes = kMaxErrorsFileBytes;
  /// Crash signals and std::terminate write their report before the process ends.
  bool crashHandlers = true;
};

/// Installs error reporting for its life: error lines of the log are reported, and with
/// crashHandlers the fatal handlers are installed (the previous ones come back at the end). One
/// at a time in a process. A fatal report is written at once on the failing thread; the ones
/// queued before it may be lost with the process.
class ErrorReporter {
 public:
  explicit ErrorReporter(ErrorReporterOptions options);
  ~ErrorReporter();
  ErrorReporter(const ErrorReporter&) = delete;
  ErrorReporter& operator=(const ErrorReporter&) = delete;
};

/// Reports a non-fatal error of `kind` ("error", "check", "test"); nothing when no reporter is
/// installed. The caller only takes the message and the return addresses: the reporter's own
/// thread names the frames and writes the line, so a frame of the game never waits for the debug
/// information or the disk. The game goes on.
void ReportError(const char* kind, std::string_view message);
/// Waits until every report made so far is in the file (uninstalling the reporter does too).
void FlushErrorReports();

/// The input recording running from now on ("" for none); every report names it.
void SetRecordingName(std::string_view path);
/// A value no report may show (a key, a token); it is blanked wherever it appears.
void AddSecret(std::string_view value);

/// The installed reporter's file; empty when none is installed.
std::filesystem::path ErrorsFile();

/// What a message keeps in a report: numbers become '#', texts in single quotes become '…',
/// and registered secrets are blanked.
std::string RedactMessage(std::string_view message);

}  // namespace engine::diagnostics

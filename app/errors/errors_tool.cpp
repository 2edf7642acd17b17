/*
 * Prints the newest stored error reports of a data folder, either as raw JSON lines or laid out
 * for reading. RunErrorsTool resolves the folder, fetches the lines and hands each to Print, which
 * copes with damaged reports by way of Text and turns symbol names into C++ ones with Demangled.
 * Failures go to stderr, reports to stdout.
 */
#include "app/errors/errors_tool.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/command_line.h"
#include "platform/diagnostics/error_log_file.h"
#include "platform/diagnostics/error_report.h"
#include "platform/storage/data_dir.h"

namespace {

// The help text of --last repeats this number, so change both together.
constexpr long long kDefaultLast = 10;

std::string Demangled(const std::string& name) {
  // Without this test a plain C name could be taken for an encoded type: the demangler reads "i"
  // as "int".
  if (!name.starts_with("_Z")) return name;
  int status = 0;
  char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  // On failure the raw name is kept, which still identifies the frame.
  std::string out = status == 0 && d ? d : name;
  // The demangler allocates its result with malloc and the caller owns it; freeing null is
  // harmless.
  std::free(d);
  return out;
}

// A missing key and a value that is not a string both give an empty string, so one odd field does
// not cost the rest of the report.
std::string Text(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One report for a person: when, what and where, then the frames.
void Print(const std::string& line) {
  // With exceptions turned off, bad JSON gives a discarded value, which is not an object and so
  // ends in the branch below.
  const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) {
    std::printf("(unreadable report) %s\n\n", line.c_str());
    return;
  }
  const bool fatal = j.value("fatal", false);
  std::printf("%s  %s%s  %s\n", Text(j, "time").c_str(), Text(j, "kind").c_str(), fatal ? " (fatal)" : "",
              Text(j, "message").c_str());
  std::printf("  version %s", Text(j, "version").c_str());
  if (const std::string rec = Text(j, "recording"); !rec.empty()) std::printf(", recording %s", rec.c_str());
  std::printf("\n");
  if (const auto bt = j.find("backtrace"); bt != j.end() && bt->is_array()) {
    int n = 0;
    for (const auto& f : *bt) {
      // Skipped entries do not advance n, so the printed frame numbers have no gaps.
      if (!f.is_object()) continue;
      std::string where = Text(f, "file");
      // Gives " at ball.cpp:42"; a frame with a file but no line shows 0.
      if (!where.empty()) where = " at " + where + ":" + std::to_string(f.value("line", 0));
      const std::string fn = Text(f, "function");
      std::printf("  #%-2d %s %s%s\n", n++, Text(f, "pc").c_str(), fn.empty() ? "??" : Demangled(fn).c_str(), where.c_str());
    }
  }
  std::printf("\n");
}

}  // namespace

int RunErrorsTool(int argc, char** argv) {
  CLI::App app{"Prints the last error reports the game wrote to errors.jsonl in its data folder, oldest first."};
  cli::Configure(app, "brickshot errors");
  std::optional<std::string> dataDir;
  std::optional<long long> last;
  bool json = false;
  cli::AddDataDir(app, &dataDir, "The game's data folder (default: as the game finds it)");
  cli::AddInteger(app, "--last", &last, 1, 1000000, "How many reports (default 10)");
  app.add_flag("--json", json, "The reports' JSON lines as they are stored");
  if (auto rc = cli::Parse(app, argc, argv)) return *rc;

  const auto dir = engine::ResolveDataDir(dataDir);
  std::error_code ec;
  // Checked first so that a mistyped --data-dir is told apart from a folder with no reports. The
  // error_code overload reports trouble as false instead of throwing.
  if (!std::filesystem::exists(dir, ec)) {
    std::fprintf(stderr, "brickshot errors: there is no data folder %s\n", dir.string().c_str());
    return cli::kExitFailed;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "brickshot errors: %s is not a folder\n", dir.string().c_str());
    return cli::kExitFailed;
  }
  const auto file = dir / engine::diagnostics::kErrorsFileName;
  const auto lines = engine::diagnostics::LastReportLines(file, static_cast<std::size_t>(last.value_or(kDefaultLast)));
  // No value means the read failed; an empty list is a normal result and exits with 0.
  if (!lines) {
    std::fprintf(stderr, "brickshot errors: cannot read %s\n", file.string().c_str());
    return cli::kExitFailed;
  }
  if (lines->empty()) {
    std::printf("no error reports in %s\n", file.string().c_str());
    return cli::kExitOk;
  }
  for (const std::string& l : *lines) {
    if (json) std::printf("%s\n", l.c_str());
    else Print(l);
  }
  return cli::kExitOk;
}

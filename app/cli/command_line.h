// The one style of every command line of the game's programs, on CLI11: --help and --version
// print on stdout and exit 0; a wrong, unknown or missing switch prints the reason and the
// usage on stderr and exits 2; numbers go through the house's one strict number parser.
#pragma once
#include <CLI/CLI.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Exit codes shared by every program: 0 done, 1 the work failed, 2 the command line was wrong.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// Names the App ("brickshot", "brickshot --headless") and gives it --help and --version
/// ("brickshot 0.1.0", the first word of the name and the version).
void Configure(CLI::App& app, const std::string& name);

/// Parses `args` (without the program name). nullopt: go on; otherwise the exit code, after
/// the help or version on stdout or the error and usage on stderr.
std::optional<int> Parse(CLI::App& app, std::vector<std::string> args);
std::optional<int> Parse(CLI::App& app, int argc, char** argv);

/// A command line that parsed but asks for what cannot be (an unknown key, a value not of its
/// kind): the reason and `app`'s usage on stderr, as Parse prints them; returns kExitUsage.
int Usage(const CLI::App& app, const std::string& reason);

/// Integer switches read by engine::ParseInteger (the whole text, within [lo, hi]).
CLI::Option* AddInteger(CLI::App& app, const std::string& name, std::optional<long long>* out, long long lo, long long hi,
                        const std::string& help);
CLI::Option* AddUnsigned(CLI::App& app, const std::string& name, std::optional<std::uint64_t>* out, const std::string& help);

/// Longest --data-dir: the files the game keeps in it ("prefs.sqlite3-journal", "errors.jsonl.tmp",
/// a screenshot's name) must still fit in the system's 4096-byte path.
inline constexpr std::size_t kMaxDataDirBytes = 4000;

/// The --data-dir switch. An empty name is refused: read as "not given", it would send the run
/// to the player's own data folder; so is one too long for any file in it to be opened.
CLI::Option* AddDataDir(CLI::App& app, std::optional<std::string>* out, const std::string& help);

/// The version the build was configured with (project() in CMakeLists.txt).
const char* Version();

}  // namespace cli

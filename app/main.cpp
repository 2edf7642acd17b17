// brickshot: the desktop game, its headless runs and the preference tool in one executable.
//   brickshot [switches]                 the game window (brickshot --help)
//   brickshot --headless [switches]      the game with no window (brickshot --headless --help)
//   brickshot prefs COMMAND [switches]   the preference tool (brickshot prefs --help)
//   brickshot cloud setup --url URL      sets up a CouchDB server (brickshot cloud --help)
//   brickshot errors [switches]          the last error reports (brickshot errors --help)
#include <string>

#include "app/cloud/cloud_tool.h"
#include "app/desktop/desktop.h"
#include "app/errors/errors_tool.h"
#include "app/headless/headless.h"
#include "app/prefs/prefs_tool.h"
#include "app/services/services_scope.h"

namespace {
bool HasArg(int argc, char** argv, const std::string& arg) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == arg) return true;
  return false;
}

// With no display the game plays its demo headless, with the switches that mean something there.
int PlayDemoWithoutWindow(const desktop::Args& d) {
  headless::Args h;
  h.dataDir = d.dataDir;
  h.script = d.script;
  h.seed = d.seed.value_or(h.seed);
  h.devKeys = d.devKeys;
  h.demo = true;
  h.verbose = d.verbose;
  if (const auto log = app::LogFile(); !log.empty()) h.logFile = log.string();
  return headless::Run(h);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "prefs") return RunPrefsTool(argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "cloud") return RunCloudTool(argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "errors") return RunErrorsTool(argc - 1, argv + 1);
  if (HasArg(argc, argv, "--headless")) return RunHeadless(argc, argv);
  desktop::Args args;
  if (auto rc = desktop::ParseCommandLine(argc, argv, &args)) return *rc;
  const int rc = RunDesktop(args);
  return rc == kDesktopNoDisplay ? PlayDemoWithoutWindow(args) : rc;
}

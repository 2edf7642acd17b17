/*
 * Runs the cloud command: Parse fills the URL and the CA file, Ask gets the admin's name and then
 * the password, and SetUpCouchDb does the work with them. It is not called before both credentials
 * are there. Steps go to stdout, prompts and errors to stderr, and the exit code tells a usage
 * error from failed work.
 */
#include "app/cloud/cloud_tool.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/cli/command_line.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/cloud/couchdb_setup.h"

namespace {

constexpr const char* kAdminUserEnv = "BRICKSHOT_CLOUD_ADMIN_USER";
constexpr const char* kAdminPasswordEnv = "BRICKSHOT_CLOUD_ADMIN_PASSWORD";

// From the environment, else asked for on the terminal (the password without echo).
std::optional<std::string> Ask(const char* env, const char* prompt, bool secret) {
  // A variable that is set but empty counts as not set.
  if (const char* v = std::getenv(env); v && *v) return std::string(v);
  // With stdin from a pipe or a file there is nobody to ask, so the caller gets nullopt.
  if (!::isatty(STDIN_FILENO)) return std::nullopt;
  std::fprintf(stderr, "%s", prompt);
  termios old{};
  // True only when the old settings were read, so what is put back later is real.
  const bool hide = secret && ::tcgetattr(STDIN_FILENO, &old) == 0;
  if (hide) {
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  // The result is kept rather than acted on, so the echo comes back on even when the input ends
  // early.
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  if (hide) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The Enter that ended the password was not echoed, so the cursor is still on the prompt's
    // line.
    std::fprintf(stderr, "\n");
  }
  if (!ok || line.empty()) return std::nullopt;
  return line;
}

}  // namespace

int RunCloudTool(int argc, char** argv) {
  CLI::App app{
      "Sets up a CouchDB server for the game's cloud save and leaderboard. The admin's name and password\n"
      "come from " +
      std::string(kAdminUserEnv) + " and " + kAdminPasswordEnv + " or a prompt."};
  cli::Configure(app, "brickshot cloud");
  // Exactly one subcommand: a bare "brickshot cloud" is a usage error.
  app.require_subcommand(1, 1);
  std::string url, caFile;
  CLI::App* setup = app.add_subcommand("setup", "Creates the databases, their write rule and the leaderboard's index");
  setup->add_option("--url", url, "The server, e.g. https://couch.example.org:6984")->required()->type_name("URL");
  setup->add_option("--ca-file", caFile, "An extra CA bundle to trust for the server's certificate")->type_name("FILE");
  if (auto rc = cli::Parse(app, argc, argv)) return *rc;

  const std::optional<std::string> user = Ask(kAdminUserEnv, "CouchDB admin name: ", false);
  const std::optional<std::string> password = user ? Ask(kAdminPasswordEnv, "CouchDB admin password: ", true) : std::nullopt;
  if (!user || !password) {
    std::fprintf(stderr, "brickshot cloud: no admin name and password (set %s and %s, or run it on a terminal)\n", kAdminUserEnv,
                 kAdminPasswordEnv);
    return cli::kExitFailed;
  }
  engine::HttpOptions http;
  http.caFile = caFile;
  http.connectTimeoutMs = engine::cloud_settings::kDefaultConnectTimeoutMs;
  http.timeoutMs = engine::cloud_settings::kDefaultTimeoutMs;
  const engine::CouchDbSetupResult r = engine::SetUpCouchDb(url, *user, *password, http);
  // Printed before the result is looked at, so a failed setup still shows the steps it reports.
  for (const std::string& step : r.steps) std::printf("%s\n", step.c_str());
  if (!r.ok) {
    std::fprintf(stderr, "brickshot cloud: %s\n", r.error.c_str());
    return cli::kExitFailed;
  }
  std::printf("the server is ready; players are accounts in _users with the role \"%s\"\n", engine::kPlayerRole);
  return cli::kExitOk;
}

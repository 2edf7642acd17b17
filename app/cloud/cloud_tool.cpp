/*
 * Turns one command line into one operation on a CouchDB server. RunCloudTool parses the switches
 * first, then collects the admin's credentials, then runs the chosen subcommand and passes its
 * result to Report, which prints it and picks the exit code. Each secret comes from its
 * environment variable or, failing that, from a terminal prompt. When one can't be had, the run
 * ends with kExitFailed before the setup or add-player call is made.
 */
#include "app/cloud/cloud_tool.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "game/persistence/stored_bounds.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/cloud/couchdb_setup.h"

// The server refuses the scores the game itself never posts.
static_assert(engine::kLeaderboardMaxScore == stored_bounds::kMaxLevel);

namespace {

constexpr const char* kAdminUserEnv = "BRICKSHOT_CLOUD_ADMIN_USER";
constexpr const char* kAdminPasswordEnv = "BRICKSHOT_CLOUD_ADMIN_PASSWORD";
constexpr const char* kPlayerPasswordEnv = "BRICKSHOT_CLOUD_PLAYER_PASSWORD";

// One line from the terminal, without echo for a secret.
std::optional<std::string> Prompt(const char* prompt, bool secret) {
  // Prompts go to stderr, so redirected stdout holds only the steps and the closing hint.
  std::fprintf(stderr, "%s", prompt);
  termios old{};
  // When stdin is not a terminal tcgetattr fails, hide stays false, and the line is read with no
  // settings to change or restore.
  const bool hide = secret && ::tcgetattr(STDIN_FILENO, &old) == 0;
  if (hide) {
    termios quiet = old;
    // Only ECHO is cleared; the terminal still delivers whole lines, so getline works as usual.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  // Echo comes back before the result is looked at, so end of input restores the terminal too. The
  // Enter key was not echoed either, hence the newline.
  if (hide) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
  }
  // An empty line counts as no answer, just like end of input.
  if (!ok || line.empty()) return std::nullopt;
  return line;
}

// From the environment, else asked for on the terminal.
std::optional<std::string> Ask(const char* env, const char* prompt, bool secret) {
  // A variable that is set but empty is treated as unset and falls through to the prompt.
  if (const char* v = std::getenv(env); v && *v) return std::string(v);
  if (!::isatty(STDIN_FILENO)) return std::nullopt;
  return Prompt(prompt, secret);
}

std::optional<engine::CouchDbAdmin> AdminFor(const std::string& url, const std::string& caFile) {
  const std::optional<std::string> user = Ask(kAdminUserEnv, "CouchDB admin name: ", false);
  // The password is asked for only once there is a name, so giving up at the first prompt ends the
  // questions.
  const std::optional<std::string> password = user ? Ask(kAdminPasswordEnv, "CouchDB admin password: ", true) : std::nullopt;
  if (!user || !password) {
    std::fprintf(stderr, "brickshot cloud: no admin name and password (set %s and %s, or run it on a terminal)\n", kAdminUserEnv,
                 kAdminPasswordEnv);
    return std::nullopt;
  }
  engine::CouchDbAdmin a;
  a.url = url;
  a.user = *user;
  a.password = *password;
  a.http.caFile = caFile;
  a.http.connectTimeoutMs = engine::cloud_settings::kDefaultConnectTimeoutMs;
  a.http.timeoutMs = engine::cloud_settings::kDefaultTimeoutMs;
  return a;
}

// The new player's password: the environment, else typed twice on the terminal.
std::optional<std::string> PlayerPassword(const std::string& name) {
  if (const char* v = std::getenv(kPlayerPasswordEnv); v && *v) return std::string(v);
  if (!::isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "brickshot cloud: no password for %s (set %s, or run it on a terminal)\n", name.c_str(),
                 kPlayerPasswordEnv);
    return std::nullopt;
  }
  const std::string prompt = "Password for " + name + ": ";
  std::optional<std::string> first = Prompt(prompt.c_str(), true);
  std::optional<std::string> again = first ? Prompt("The same password again: ", true) : std::nullopt;
  // Both optionals are tested before they are dereferenced; the second is empty whenever the first
  // is.
  if (!first || !again || *first != *again) {
    std::fprintf(stderr, "brickshot cloud: the two passwords differ (or none was typed); nothing was changed\n");
    return std::nullopt;
  }
  return first;
}

int Report(const engine::CouchDbToolResult& r) {
  // The steps are printed on failure too, ahead of the error, so the operator sees what was
  // reported before it stopped.
  for (const std::string& step : r.steps) std::printf("%s\n", step.c_str());
  if (!r.ok) {
    std::fprintf(stderr, "brickshot cloud: %s\n", r.error.c_str());
    return cli::kExitFailed;
  }
  return cli::kExitOk;
}

}  // namespace

int RunCloudTool(int argc, char** argv) {
  CLI::App app{
      "The operator's tools for a CouchDB server that keeps the game's cloud saves and leaderboard. The admin's\n"
      "name and password come from " +
      std::string(kAdminUserEnv) + " and " + kAdminPasswordEnv + " or a prompt; a new player's password from " +
      kPlayerPasswordEnv + " or a prompt. None of them is ever a switch."};
  cli::Configure(app, "brickshot cloud");
  // Exactly one subcommand must be given, which is why setup->parsed() being false further down
  // can only mean add-player.
  app.require_subcommand(1, 1);
  // Both subcommands bind the same url and caFile. CLI11 writes to them during the parse, so they
  // must outlive it.
  std::string url, caFile, name;
  CLI::App* setup =
      app.add_subcommand("setup",
                         "Makes the server ready: the leaderboard with its write rule and index, a private database per player,\n"
                         "and on a server with no admin yet, the given admin as its first");
  CLI::App* add = app.add_subcommand("add-player", "Creates a player's account and their private database");
  for (CLI::App* sub : {setup, add}) {
    sub->add_option("--url", url, "The server, e.g. https://couch.example.org:6984")->required()->type_name("URL");
    sub->add_option("--ca-file", caFile, "An extra CA bundle to trust for the server's certificate")->type_name("FILE");
  }
  add->add_option("NAME", name, "The player's account name (their cloud-user setting)")->required();
  // Stays empty for add-player, as only setup has the switch that fills it.
  std::vector<std::string> corsOrigins;
  setup
      ->add_option("--cors-origin", corsOrigins,
                   "A site whose pages may use the server, the game in a browser (e.g. https://play.example.org);\n"
                   "repeat it for several. Only the origins given are let in, with the session cookie")
      ->type_name("ORIGIN");
  // Help, version and usage errors return here, before anyone is prompted for a password.
  if (auto rc = cli::Parse(app, argc, argv)) return *rc;

  std::optional<engine::CouchDbAdmin> admin = AdminFor(url, caFile);
  if (!admin) return cli::kExitFailed;
  admin->corsOrigins = corsOrigins;
  if (setup->parsed()) {
    const int rc = Report(engine::SetUpCouchDb(*admin));
    if (rc == cli::kExitOk)
      std::printf("the server is ready; add each player with: brickshot cloud add-player NAME --url %s\n", url.c_str());
    return rc;
  }
  const std::optional<std::string> password = PlayerPassword(name);
  if (!password) return cli::kExitFailed;
  const int rc = Report(engine::AddCouchDbPlayer(*admin, name, *password));
  if (rc == cli::kExitOk)
    std::printf("%s signs in with: cloud = couchdb, cloud-url = %s, cloud-user = %s and their password\n", name.c_str(),
                url.c_str(), name.c_str());
  return rc;
}

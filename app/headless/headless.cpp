/*
 * Plays the game from the command line without a window and turns the outcome into an exit code.
 * RunHeadless parses the switches into Args and hands them to Run, which either passes a recording
 * to RunReplay or plays a script and, when asked, a demo of random shots. Both paths read their
 * input file first, then open the services scope, the preference store and the GameSession, in
 * that order. The locals are destroyed in reverse, so the session goes before the store it points
 * to. A state dump is written after play but before the session is quit or killed.
 */
#include "app/headless/headless.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include "app/cli/command_line.h"
#include "app/headless/game_session.h"
#include "app/headless/replay.h"
#include "app/headless/state_dump.h"
#include "app/services/services_scope.h"
#include "app/settings/setting_table.h"
#include "game/board/level_manager.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/diagnostics/error_report.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/preference_store.h"

namespace {

bool WriteDump(headless::GameSession& g, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << headless::DumpStateText(g);
  // Closing before the test flushes the buffered text, so a failure that shows up only at the last
  // write, such as a full disk, is still caught. A path that could not be opened ends in the same
  // check.
  out.close();
  if (!out) {
    std::fprintf(stderr, "brickshot --headless: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Gives 0 while no LevelManager exists, so the demo's messages can be printed at any moment.
int Level() { return LevelManager::Instance ? LevelManager::Instance->Level : 0; }

// A short game with no one at the keys: into the game from the menu, then random shots.
void PlayDemo(headless::GameSession& g, std::uint64_t seed) {
  constexpr int kTurns = 30;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  // Sideways the shots go anywhere from -1 to 1, but the upward part stays at 0.25 or more, so
  // none is flat or points down.
  std::uniform_real_distribution<float> dx(-1.f, 1.f), dy(0.25f, 1.f);
  g.Seconds(1.f);
  g.AimAt("BtnPlay");
  // Shoots as soon as the launcher waits, before the screen's fade is over.
  if (!g.RunUntil([&] { return g.gameManager().StateScene == GAMING && g.launcher().StateBall == WAITING; }, 30.f)) {
    std::printf("demo: the game did not start\n");
    return;
  }
  std::printf("demo: a game starts at level %d\n", Level());
  for (int turn = 1; turn <= kTurns; ++turn) {
    // Elements of a braced list are evaluated left to right, so dx is drawn before dy on every
    // turn. Two function arguments would have no fixed order, and the same seed could then give
    // other shots.
    g.Shoot({dx(rng), dy(rng)});
    // A turn is over when the launcher waits again or the game is lost. If neither happens within
    // the 300 passed here, the demo ends without a message and Run goes on to the dump.
    if (!g.RunUntil([&] { return g.launcher().StateBall == WAITING || g.launcher().StateBall == GAMEOVER; }, 300.f)) break;
    std::printf("demo: turn %d done, level %d, %zu balls\n", turn, Level(), g.launcher().allBalls.size());
    if (g.launcher().StateBall == GAMEOVER) {
      std::printf("demo: game over\n");
      break;
    }
  }
}

}  // namespace

namespace headless {

// The options write straight into args while parsing runs, so after a returned exit code args may
// be partly filled and should not be used.
std::optional<int> ParseCommandLine(int argc, char** argv, Args* args) {
  CLI::App app{
      "The game with no window and no sound: a fixed frame step, a seeded generator, scripted\n"
      "input and a state dump at the end. Without --data-dir the preferences live in memory."};
  cli::Configure(app, "brickshot --headless");
  // Registered with no variable behind it: the switch has already chosen this mode, but the parser
  // would refuse it as unknown if it were not declared.
  app.add_flag("--headless")->description("Run without a window (this mode)");
  cli::AddDataDir(app, &args->dataDir, "Folder of the preferences and settings.txt");
  // Parsed into a separate optional, so that without --seed the default already in Args stays as
  // it is.
  std::optional<std::uint64_t> seed;
  cli::AddUnsigned(app, "--seed", &seed, "Seed of the game's random generator (default 1)");
  CLI::Option* script = app.add_option("--script", args->script, "Steps to play, one a line (see the README)")->type_name("FILE");
  app.add_option("--dump-state", args->dump, "Write the game's state as JSON here at the end")->type_name("FILE");
  app.add_flag("--dev-keys", args->devKeys, "Turn on the developer keys");
  CLI::Option* demo = app.add_flag("--demo", args->demo, "After the script, play a short game of random shots");
  CLI::Option* replay =
      app.add_option("--replay", args->replay,
                     "Play back a session recorded with brickshot --record FILE (its seed and developer settings included)")
          ->type_name("FILE");
  // A replay brings its own input, so combining it with --demo or --script is a command line error
  // rather than a question of which one wins.
  replay->excludes(demo)->excludes(script);
  app.add_flag("--verbose", args->verbose, "Show the game's information lines on stderr too, not only warnings and errors");
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  if (seed) args->seed = *seed;
  return std::nullopt;
}

namespace {

// A recorded window session, played back with the recording's own seed and settings; the dump
// is written where the window wrote its own, before the app's quit.
int RunReplay(const Args& args) {
  auto read = ReadRecording(*args.replay);
  if (const auto* err = std::get_if<RecordingError>(&read)) {
    if (err->unreadable) {
      std::fprintf(stderr, "brickshot --headless: %s\n", err->message.c_str());
      return 1;
    }
    std::fprintf(stderr, "%s:%d: %s\n", args.replay->c_str(), err->line, err->message.c_str());
    return 2;
  }
  const Recording& rec = std::get<Recording>(read);
  app::ServicesSetup services;
  // The recorded settings go in first and the switches after them. A recording that holds dev-keys
  // 0 therefore still runs with 1 when --dev-keys is given; the other order would let the
  // recording undo the switch.
  services.settings = rec.settings;
  if (args.devKeys) services.settings["dev-keys"] = "1";
  if (args.verbose) services.settings["log-level"] = "info";
  services.consoleLevelFromSettings = true;
  services.settingsFiles = app::SettingsFiles(engine::ResolveDataDir(args.dataDir).string());
  services.clearLog = true;
  if (args.dataDir) services.errorReportsDir = engine::ResolveDataDir(args.dataDir);
  services.version = cli::Version();
  app::ServicesScope scope(std::move(services));
  engine::diagnostics::SetRecordingName(std::filesystem::absolute(*args.replay).string());

  std::unique_ptr<engine::PreferenceStore> store;
  // Without a data folder the store stays null, and the session options below then carry a null
  // prefs pointer and no write-behind.
  if (args.dataDir) store = engine::OpenPreferenceStore(engine::ResolveDataDir(args.dataDir));
  SessionOptions so;
  so.seed = rec.seed;
  so.prefs = store.get();
  so.writeBehind = store != nullptr;
  GameSession g(so);
  // Starts as Cut, and PlayRecording changes it only on reaching a recorded quit. A replay that
  // fails halfway therefore ends in Kill below.
  ReplayEnd end = ReplayEnd::Cut;
  std::string error;
  int rc = 0;
  if (!PlayRecording(g, rec, &end, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    rc = 1;
  }
  // The dump is attempted even after a failed replay, since WriteDump is called before rc is
  // looked at. The state at the failing line is thus still written.
  if (args.dump && !WriteDump(g, *args.dump) && rc == 0) rc = 1;
  if (end == ReplayEnd::Quit) g.Quit();
  else g.Kill();
  // The name is process-wide, so it is cleared here; otherwise a later run in the same process
  // would still carry this recording's name.
  engine::diagnostics::SetRecordingName("");
  return rc;
}

}  // namespace

int Run(const Args& a) {
  // The replay path takes its seed from the recording, so the seed in Args has no effect there.
  if (a.replay) return RunReplay(a);
  const Args* args = &a;
  headless::Script script;
  if (args->script) {
    auto read = headless::GameSession::ReadScript(*args->script);
    if (const auto* err = std::get_if<headless::ScriptFileError>(&read)) {
      if (err->kind == headless::ScriptFileError::Kind::Unreadable) {
        std::fprintf(stderr, "brickshot --headless: %s\n", err->message.c_str());
        return 1;
      }
      std::fprintf(stderr, "%s:%d: %s\n", args->script->c_str(), err->line, err->message.c_str());
      return 2;
    }
    script = std::move(std::get<headless::Script>(read));
  }

  // Process-wide state a run changes, put back when it ends (tests run many in one process).
  app::ServicesSetup services;
  if (args->devKeys) services.settings["dev-keys"] = "1";
  if (args->verbose) services.settings["log-level"] = "info";
  services.consoleLevelFromSettings = true;
  if (args->logFile) services.logFile = *args->logFile;
  services.settingsFiles = app::SettingsFiles(engine::ResolveDataDir(args->dataDir).string());
  services.clearLog = true;
  // Reports go to a folder the run was given; a run in memory leaves no trace.
  if (args->dataDir) services.errorReportsDir = engine::ResolveDataDir(args->dataDir);
  services.version = cli::Version();
  // Opened before the store and the session so that it outlives both when the function returns.
  app::ServicesScope scope(std::move(services));

  std::unique_ptr<engine::PreferenceStore> store;
  if (args->dataDir) store = engine::OpenPreferenceStore(engine::ResolveDataDir(args->dataDir));

  headless::SessionOptions so;
  so.seed = args->seed;
  so.prefs = store.get();
  so.writeBehind = store != nullptr;
  headless::GameSession g(so);
  g.SetScript(std::move(script));

  int rc = 0;
  // One frame runs before the first step, and it runs even when no script was given.
  g.Frame();
  headless::ScriptStepResult r = headless::ScriptStepResult::Ran;
  while (r == headless::ScriptStepResult::Ran) {
    std::string error;
    r = g.RunScriptStep(&error);
    if (r == headless::ScriptStepResult::Failed) {
      engine::Log::Error("headless: " + error);
      std::fprintf(stderr, "%s\n", error.c_str());
      rc = 1;
    }
  }
  // A script that failed or ended in a kill plays no demo; the shots start only from a script that
  // ran to its end.
  if (args->demo && r == headless::ScriptStepResult::Done) PlayDemo(g, args->seed);
  // The dump shows the game as the run left it, before the app closes.
  if (args->dump && !WriteDump(g, *args->dump) && rc == 0) rc = 1;
  // A failed script takes the other branch too: the app still closes through Quit, and only rc
  // records the failure.
  if (r == headless::ScriptStepResult::Kill) {
    g.Kill();
  } else {
    // The end of a script closes the app the way a player does.
    g.Quit();
  }
  return rc;
}

}  // namespace headless

int RunHeadless(int argc, char** argv) {
  headless::Args args;
  // Tests whether a code is present, not whether it is nonzero, so the 0 that follows --help also
  // stops here instead of starting a game.
  if (auto rc = headless::ParseCommandLine(argc, argv, &args)) return *rc;
  return headless::Run(args);
}

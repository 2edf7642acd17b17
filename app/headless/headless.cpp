#include "app/headless/headless.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include "app/headless/game_session.h"
#include "app/headless/state_dump.h"
#include "app/services/services_scope.h"
#include "game/board/level_manager.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/preference_store.h"

namespace {

struct Args {
  std::optional<std::string> dataDir, script, dump;
  std::uint64_t seed = 1;
  bool devKeys = false;
  bool demo = false;
};

std::optional<Args> ParseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::optional<std::string>& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (arg == "--headless") continue;
    if (arg == "--dev-keys") {
      a.devKeys = true;
    } else if (arg == "--demo") {
      a.demo = true;
    } else if (arg == "--data-dir") {
      if (!value(a.dataDir)) return std::nullopt;
    } else if (arg == "--script") {
      if (!value(a.script)) return std::nullopt;
    } else if (arg == "--dump-state") {
      if (!value(a.dump)) return std::nullopt;
    } else if (arg == "--seed") {
      std::optional<std::string> s;
      if (!value(s) || s->empty() || (*s)[0] == '-') return std::nullopt;  // a minus would wrap
      const std::optional<std::uint64_t> seed = engine::ParseUnsigned(*s, engine::NumberForm::CLibrary);
      if (!seed) return std::nullopt;
      a.seed = *seed;
    } else {
      // Switches of the desktop game (window size, screenshots) mean nothing here.
      std::fprintf(stderr, "brickshot --headless: ignoring %s\n", arg.c_str());
    }
  }
  return a;
}

bool WriteDump(headless::GameSession& g, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << headless::DumpStateText(g);
  out.close();
  if (!out) {
    std::fprintf(stderr, "brickshot --headless: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

int Level() { return LevelManager::Instance ? LevelManager::Instance->Level : 0; }

// A short game with no one at the keys: into the game from the menu, then random shots.
void PlayDemo(headless::GameSession& g, std::uint64_t seed) {
  constexpr int kTurns = 30;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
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
    g.Shoot({dx(rng), dy(rng)});
    if (!g.RunUntil([&] { return g.launcher().StateBall == WAITING || g.launcher().StateBall == GAMEOVER; }, 300.f)) break;
    std::printf("demo: turn %d done, level %d, %zu balls\n", turn, Level(), g.launcher().allBalls.size());
    if (g.launcher().StateBall == GAMEOVER) {
      std::printf("demo: game over\n");
      break;
    }
  }
}

}  // namespace

int RunHeadless(int argc, char** argv) {
  const std::optional<Args> args = ParseArgs(argc, argv);
  if (!args) {
    std::fprintf(stderr,
                 "usage: brickshot --headless [--data-dir DIR] [--seed N] [--script FILE] [--dump-state FILE] "
                 "[--dev-keys] [--demo]\n");
    return 1;
  }

  headless::Script script;
  if (args->script) {
    auto read = headless::GameSession::ReadScript(*args->script);
    if (const auto* err = std::get_if<headless::ScriptFileError>(&read)) {
      if (err->kind == headless::ScriptFileError::Kind::Unreadable) {
        std::fprintf(stderr, "brickshot --headless: cannot read script %s\n", args->script->c_str());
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
  services.clearLog = true;
  app::ServicesScope scope(std::move(services));

  std::unique_ptr<engine::PreferenceStore> store;
  if (args->dataDir) store = engine::OpenPreferenceStore(engine::ResolveDataDir(args->dataDir));

  headless::SessionOptions so;
  so.seed = args->seed;
  so.prefs = store.get();
  headless::GameSession g(so);
  g.SetScript(std::move(script));

  int rc = 0;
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
  if (args->demo && r == headless::ScriptStepResult::Done) PlayDemo(g, args->seed);
  // The dump shows the game as the run left it, before the app closes.
  if (args->dump && !WriteDump(g, *args->dump) && rc == 0) rc = 1;
  if (r == headless::ScriptStepResult::Kill) {
    g.Kill();
  } else {
    // The end of a script closes the app the way a player does.
    g.Quit();
  }
  return rc;
}

#include "app/headless/headless.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "app/headless/game_session.h"
#include "app/headless/script.h"
#include "app/headless/state_dump.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/settings.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/preference_store.h"

#if __has_include("game/board/level_manager.h")
#include "game/board/level_manager.h"
#define BRICKSHOT_HAS_BOARD 1
#endif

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

int Level() {
#ifdef BRICKSHOT_HAS_BOARD
  return LevelManager::Instance ? LevelManager::Instance->Level : 0;
#else
  return 0;
#endif
}

// A short game with no one at the keys: into the game from the menu, then random shots.
void PlayDemo(headless::GameSession& g, std::uint64_t seed) {
  constexpr int kTurns = 30;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  std::uniform_real_distribution<float> dx(-1.f, 1.f), dy(0.25f, 1.f);
  g.Seconds(1.f);
  g.AimAt("BtnPlay");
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

  std::vector<headless::ScriptStep> steps;
  if (args->script) {
    std::ifstream in(*args->script, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "brickshot --headless: cannot read script %s\n", args->script->c_str());
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = headless::ParseScript(text.str());
    if (auto* err = std::get_if<headless::ScriptError>(&parsed)) {
      std::fprintf(stderr, "%s:%d: %s\n", args->script->c_str(), err->line, err->message.c_str());
      return 2;
    }
    steps = std::move(std::get<std::vector<headless::ScriptStep>>(parsed));
  }

  // Process-wide state a run changes, put back when it ends (tests run many in one process).
  const std::optional<std::string> devKeysBefore = engine::Settings::Get("dev-keys");
  if (args->devKeys) engine::Settings::SetDevKeysEnabled(true);
  engine::Log::Clear();

  std::unique_ptr<engine::PreferenceStore> store;
  if (args->dataDir) store = engine::OpenPreferenceStore(engine::ResolveDataDir(args->dataDir));

  int rc = 0;
  bool killed = false;
  {
    headless::SessionOptions so;
    so.seed = args->seed;
    so.prefs = store.get();
    headless::GameSession g(so);
    g.Frame();
    bool quit = false;
    for (const headless::ScriptStep& step : steps) {
      std::string error;
      const headless::StepOutcome r = headless::RunStep(g, step, &error);
      if (r == headless::StepOutcome::Failed) {
        const std::string where = *args->script + ":" + std::to_string(step.line) + ": ";
        engine::Log::Error("headless: " + where + error);
        std::fprintf(stderr, "%s%s\n", where.c_str(), error.c_str());
        rc = 1;
        break;
      }
      if (r == headless::StepOutcome::Kill) {
        killed = true;
        break;
      }
      if (r == headless::StepOutcome::Quit) {
        quit = true;
        break;
      }
    }
    if (args->demo && !killed && !quit && rc == 0) PlayDemo(g, args->seed);
    // The dump shows the game as the run left it, before the app closes.
    if (args->dump && !WriteDump(g, *args->dump) && rc == 0) rc = 1;
    if (killed) {
      g.Kill();
    } else {
      // The end of a script closes the app the way a player does.
      g.Quit();
    }
  }

  if (devKeysBefore) engine::Settings::Set("dev-keys", *devKeysBefore);
  else engine::Settings::Unset("dev-keys");
  return rc;
}

// HeadlessGame: the real authored scene, built headless with in-memory preferences and a fixed
// seed, driven as a player would: press, drag and release in reference screen units (1080 x 1920,
// origin bottom left), taps on interface buttons, frames of 1/60 s. Game tests of every subsystem
// build on it.
//
//   game_test::HeadlessGame game;       // the menu is up, the launcher waits on the menu ball
//   ASSERT_TRUE(game.EnterGame());      // shoots the menu ball at "BtnPlay"; a new game waits
//   game.Shoot({0.3f, 1});              // a valid pull-back
//   ASSERT_TRUE(game.RunUntilWaiting());
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/headless/game_session.h"
#include "app/services/services_scope.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/scene/game_scene.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/storage/in_memory_preference_store.h"

namespace game_test {

class HeadlessGame : public headless::GameSession {
 public:
  /// Builds the scene on `prefs` (null: a fresh in-memory store) and runs the launch transition,
  /// so the menu is up and the launcher waits on the menu ball.
  explicit HeadlessGame(std::uint64_t seed = 1, engine::PreferenceStore* prefs = nullptr)
      : headless::GameSession(Options(seed, prefs)) {
    Frame();
    RunUntil([this] { return !refs().fade->activeSelf(); }, 5.f);
  }

  /// From the menu: shoots the menu ball at the store button and waits for the store.
  bool EnterStore(float timeoutSeconds = 20.f) {
    if (!AimAt("BtnStore")) return false;
    return RunUntil([this] { return gameManager().StateScene == STORE && !refs().fade->activeSelf(); }, timeoutSeconds);
  }
  /// From the game (pause, then the panel's menu control) or the store (its back control), back
  /// to a settled menu.
  bool BackToMenu(float timeoutSeconds = 20.f) {
    if (gameManager().StateScene == GAMING) {
      if (!launcher().isPause && !Click("BtnPause")) return false;
      if (!Click("BtnHome")) return false;
    } else if (gameManager().StateScene == STORE) {
      if (!Click("BtnStoreBack")) return false;
    }
    return RunUntil([this] { return Settled(MENU); }, timeoutSeconds);
  }

  std::vector<Ball*>& balls() { return launcher().allBalls; }
  Ball& ball(std::size_t i) { return *launcher().allBalls.at(i); }
  EnumBallState state() { return launcher().StateBall; }
  float timeScale() const { return engine::Time::timeScale(); }

 private:
  static headless::SessionOptions Options(std::uint64_t seed, engine::PreferenceStore* prefs) {
    headless::SessionOptions o;
    o.seed = seed;
    o.prefs = prefs;
    return o;
  }
};

/// A new game with `balls` balls from the menu (the checkpoint level gives as many balls as the
/// level).
inline void EnterGameWithBalls(HeadlessGame& game, int balls) {
  PlayerSaves::SetInt("CheckPoint", balls);
  ASSERT_TRUE(game.EnterGame());
  ASSERT_EQ(static_cast<int>(game.balls().size()), balls);
}

// Counts the balls of the stream as they leave: a ball is fired when it goes from WAITTOPLAY to
// PLAYING.
class StreamWatch {
 public:
  explicit StreamWatch(HeadlessGame& game) : game_(game), last_(game.balls().size(), EnumStateEachBall::WAITING) {}
  /// One frame; the fixed step at which each ball left is recorded.
  void Frame() {
    game_.Frame();
    step_ += game_.engine().lastFixedSteps();
    Look();
  }
  void Look() {
    for (std::size_t i = 0; i < last_.size(); ++i) {
      const EnumStateEachBall now = game_.ball(i).StateInstanceBall;
      if (last_[i] == EnumStateEachBall::WAITTOPLAY && now == EnumStateEachBall::PLAYING) firedAt_.push_back(step_);
      last_[i] = now;
    }
  }
  /// Fixed steps run outside Frame (a click runs one frame too).
  void Add(int steps) { step_ += steps; }
  int fired() const { return static_cast<int>(firedAt_.size()); }
  long long step() const { return step_; }
  const std::vector<long long>& firedAt() const { return firedAt_; }

 private:
  HeadlessGame& game_;
  std::vector<EnumStateEachBall> last_;
  std::vector<long long> firedAt_;
  long long step_ = 0;
};

/// Turns the developer keys on for a scope (they are off by default and process-wide).
class DevKeysOn {
 public:
  DevKeysOn() : scope_(Setup()) {}

 private:
  static app::ServicesSetup Setup() {
    app::ServicesSetup s;
    s.settings["dev-keys"] = "1";
    return s;
  }
  app::ServicesScope scope_;
};

}  // namespace game_test

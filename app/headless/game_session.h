// GameSession: the real game scene run headless, with a fixed frame step and input fed as a player
// would: press, drag, release, taps on interface buttons, script steps. The script runner, the
// desktop window, the game tests, the bots and the benchmarks all drive the game through it. Its
// services scope sets the preference store and the seed (and a null sound device when none is
// current) for the session's life.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/headless/frame_clock.h"
#include "app/headless/frame_cost.h"
#include "app/headless/script.h"
#include "app/services/services_scope.h"
#include "game/flow/game_manager.h"
#include "game/scene/game_scene.h"
#include "platform/core/math.h"
#include "platform/storage/write_behind_store.h"

namespace engine {
class Engine;
class Input;
class PreferenceStore;
class Scene;
}  // namespace engine
class BallController;

namespace headless {

/// Real seconds of one headless frame.
inline constexpr float kFrameDt = 1.f / 60.f;
/// How far a scripted pull-back drags, reference screen units (3 world units, past the 1.0 a
/// shot needs).
inline constexpr float kPullBackLength = 300.f;
/// Where a scripted pull-back presses: the middle of the playfield, clear of every control.
inline constexpr engine::Vec2 kPullBackAnchor{540.f, 1100.f};

/// Why a script file could not be loaded.
struct ScriptFileError {
  enum class Kind { Unreadable, Malformed };
  Kind kind = Kind::Unreadable;
  int line = 0;         ///< the malformed line (1-based)
  std::string message;  ///< what is wrong with it
};

/// A script file, read and parsed.
struct Script {
  std::string path;
  std::vector<ScriptStep> steps;
};

enum class ScriptStepResult { Ran, Done, Quit, Kill, Failed };

struct SessionOptions {
  std::uint64_t seed = 1;
  /// The store the game keeps its preferences in; null: a fresh in-memory store of its own.
  engine::PreferenceStore* prefs = nullptr;
  /// The cloud back-end and game services, when no outer scope installed them, come from the
  /// settings; the embedded cloud store lives in memory unless cloud-dir is set (onlineInMemory)
  /// and answers on the next frame (onlineInline), so a headless run plays the same every time
  /// and leaves the player's own cloud store alone.
  bool onlineInMemory = true;
  bool onlineInline = true;
  /// `prefs` is committed on a writer thread (WriteBehindStore), a frame's writes in one commit,
  /// so no frame waits on the disk; the quit, a pause and a kill wait for what was handed over.
  bool writeBehind = false;
  /// Something draws the scene (a window, a screenshot, a test that looks at the pictures). The
  /// simulator draws nothing and says so, which spares the pictures' own per-frame work.
  bool drawn = true;
};

/// How long the quit and a pause wait for the writer before the app goes on.
inline constexpr std::chrono::milliseconds kPrefsFlushBound{2000};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::Scene& scene();
  engine::Input& input();
  const scene::GameScene& refs() const { return refs_; }
  engine::PreferenceStore& prefs() { return *prefs_; }
  BallController& launcher() { return *refs_.ballController; }
  GameManager& gameManager() { return *refs_.gameManager; }

  // ---- the clock ----
  void Frame();
  /// From now on each frame's CPU time is added to `cost` (null: no longer measured), a few
  /// frames at a time and all of them by the time the measuring stops (frame_clock.h).
  void MeasureFrames(FrameCost* cost) { frameClock_.Measure(cost); }
  void Frames(int n);
  /// Frames of kFrameDt covering `realSeconds` (rounded to the nearest frame).
  void Seconds(float realSeconds);
  /// Runs frames until `done` holds (checked before each frame); false after `timeoutSeconds`
  /// of real time.
  bool RunUntil(const std::function<bool()>& done, float timeoutSeconds);
  /// Until the launcher is WAITING with no screen transition over it (it takes an aim).
  bool RunUntilWaiting(float timeoutSeconds = 120.f);
  /// The screen is `screen`, its transition is over, and the launcher waits.
  bool Settled(EnumSceneManager screen);
  /// From the menu: shoots the menu ball at the play button and waits for the new (or continued)
  /// game to wait for an aim.
  bool EnterGame(float timeoutSeconds = 20.f);

  // ---- the pointer, in reference screen units (0..1080 x 0..1920, origin bottom left) ----
  /// Each queues the event and runs one frame.
  void Press(engine::Vec2 screen);
  void Move(engine::Vec2 screen);
  void Release();
  void Release(engine::Vec2 screen);
  /// Press at `from`, move to `to`, release there: three frames.
  void Drag(engine::Vec2 from, engine::Vec2 to);
  /// A valid pull-back that fires in `direction` (its y must be positive). False otherwise.
  bool Shoot(engine::Vec2 direction);
  /// A pull-back straight away from the object named `nameOrTag` (or else the first active
  /// object with that tag) from the launcher's main ball. False when there is no such object or
  /// it is not above the ball.
  bool AimAt(const std::string& nameOrTag);
  /// Clicks the interface button on the active object of that name, then runs a frame.
  bool Click(const std::string& objectName);
  /// Key down for one frame, then up.
  void Key(const std::string& keyName);
  /// A gamepad button ("a", "start", "dpad-up"...) down for one frame, then up; the pad counts as
  /// connected from then on.
  void Pad(const std::string& buttonName);
  /// The gamepad's left stick held at `stick` (each axis -1..1, y up) from the next frame on.
  void Stick(engine::Vec2 stick);

  /// Reference screen point of a world point and of a canvas point (canvas origin at the centre).
  static engine::Vec2 ScreenOfWorld(engine::Vec2 world);
  static engine::Vec2 ScreenOfCanvas(engine::Vec2 canvas);

  // ---- scripts (the headless script language, see script.h) ----
  /// Reads and parses the script at `path`; a program may check it before it starts a session.
  static std::variant<Script, ScriptFileError> ReadScript(const std::string& path);
  /// The script RunScriptStep runs, from its first step.
  void SetScript(Script script);
  /// Runs the next step of the script; Done when none is left. Failed with "PATH:LINE: why" in
  /// `error`.
  ScriptStepResult RunScriptStep(std::string* error);

  // ---- leaving ----
  /// The app's quit callbacks, then the preferences written (bounded).
  void Quit();
  /// Waits (bounded) until the writer has committed the preferences handed over; at once
  /// without write-behind. True when they all landed.
  bool FlushPreferences();
  /// The writer of the preferences; null without write-behind.
  engine::WriteBehindStore* writeBehind() { return writeBehind_.get(); }
  /// Cuts the game off as a crash would: the preference store gets no further write, whatever
  /// the scene does while it is torn down. Writes already handed over land first, as they would
  /// have before a kill when each write was committed on the spot.
  void Kill();

 private:
  std::unique_ptr<engine::PreferenceStore> ownPrefs_;
  std::unique_ptr<engine::WriteBehindStore> writeBehind_;
  engine::PreferenceStore* prefs_ = nullptr;
  app::ServicesScope services_;
  std::unique_ptr<engine::Engine> engine_;
  scene::GameScene refs_;
  Script script_;
  std::size_t nextStep_ = 0;
  FrameClock frameClock_;
};

}  // namespace headless

/*
 * Runs the real game scene in fixed steps and plays it through its input. Pointer, key and pad
 * calls hand over an event and then run Frame, so game time advances only through these calls; the
 * waiting helpers repeat Frame until a condition holds. Shots are built from drags, and script
 * steps are run against the same session. Preferences pass through an optional writer thread,
 * which Frame, Quit and Kill each have to take into account.
 */
#include "app/headless/game_session.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "game/shooting/ball_controller.h"
#include "game/shooting/shooting_rules.h"
#include "platform/core/camera.h"
#include "platform/core/check.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/write_behind_store.h"
#include "platform/ui/event_system.h"

namespace headless {

namespace {
// The store comes as its own argument because options.prefs may be null or wrapped by the writer;
// the constructor passes the one finally chosen.
app::ServicesSetup Services(const SessionOptions& options, engine::PreferenceStore* prefs) {
  app::ServicesSetup s;
  s.prefs = prefs;
  s.seed = options.seed;
  s.nullAudio = true;
  s.onlineFromSettings = true;
  s.onlineInMemory = options.onlineInMemory;
  s.onlineInline = options.onlineInline;
  return s;
}
}  // namespace

// The initialisers depend on the declaration order of the members: the stores come before prefs_,
// prefs_ before the services, and the services before the engine and the scene built in it. Asking
// for writeBehind without a store has no effect, as the session's own store is in memory.
GameSession::GameSession(const SessionOptions& options)
    : ownPrefs_(options.prefs ? nullptr : std::make_unique<engine::InMemoryPreferenceStore>()),
      writeBehind_(options.writeBehind && options.prefs ? std::make_unique<engine::WriteBehindStore>(*options.prefs) : nullptr),
      prefs_(writeBehind_ ? writeBehind_.get() : options.prefs ? options.prefs : ownPrefs_.get()),
      services_(Services(options, prefs_)),
      engine_(std::make_unique<engine::Engine>()),
      refs_(scene::BuildGameScene(engine_->scene())) {
  engine_->scene().SetDrawn(options.drawn);
}

// The scene goes first, while the services it uses are still installed.
GameSession::~GameSession() {
  // Adds the frames of an unfinished group, so the FrameCost given to MeasureFrames must still
  // exist when the session is destroyed, unless measuring was stopped before.
  MeasureFrames(nullptr);
  engine_.reset();
}

engine::Scene& GameSession::scene() { return engine_->scene(); }
engine::Input& GameSession::input() { return *engine_->scene().GetSystem<engine::Input>(); }

void GameSession::Frame() {
  // Hold and Release bracket the whole frame so that its writes form one commit. Both lie outside
  // the frame clock, so their cost is not counted as the frame's.
  if (writeBehind_) writeBehind_->Hold();
  if (!frameClock_.measuring()) {
    engine_->Frame(kFrameDt);
  } else {
    frameClock_.FrameStart();
    engine_->Frame(kFrameDt);
    frameClock_.FrameEnd();
  }
  if (writeBehind_) writeBehind_->Release();
}

void GameSession::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

namespace {
// Frames covering `seconds`; 0 for nothing to cover, and no count past what the clock may run.
long long FramesOf(float seconds) {
  const double frames = std::round(seconds / kFrameDt);  // in float, as the clock has always counted
  // Written as a negation so that NaN gives 0 as well as zero and negative times. Half a second
  // gives 30 frames; 0.008 s is 0.48 of a frame and gives none.
  if (!(frames > 0)) return 0;
  constexpr double kMost = static_cast<double>(std::numeric_limits<int>::max());
  ENGINE_CHECK(frames <= kMost, "GameSession: more frames than a run can count");
  // The clamp holds even if execution goes on after a failed check, which is what makes the cast
  // to int in Seconds valid.
  return static_cast<long long>(std::min(frames, kMost));
}
}  // namespace

void GameSession::Seconds(float realSeconds) { Frames(static_cast<int>(FramesOf(realSeconds))); }

bool GameSession::RunUntil(const std::function<bool()>& done, float timeoutSeconds) {
  const long long frames = FramesOf(timeoutSeconds);
  for (long long i = 0; i < frames; ++i) {
    if (done()) return true;
    Frame();
  }
  // Looks once more after the last frame, so a condition met by that frame counts, and a timeout
  // of 0 still tests once.
  return done();
}

bool GameSession::RunUntilWaiting(float timeoutSeconds) {
  // A launcher that waits under a transition's fade takes no aim yet.
  return RunUntil([this] { return launcher().StateBall == WAITING && !gameManager().InTransition(); }, timeoutSeconds);
}

bool GameSession::Settled(EnumSceneManager screen) {
  // The scene state alone is not enough: the fade object must be inactive and the launcher ready,
  // or the next aim could be lost.
  return gameManager().StateScene == screen && !refs_.fade->activeSelf() && launcher().StateBall == WAITING;
}

bool GameSession::EnterGame(float timeoutSeconds) {
  if (!AimAt("BtnPlay")) return false;
  return RunUntil([this] { return Settled(GAMING); }, timeoutSeconds);
}

void GameSession::Press(engine::Vec2 s) {
  input().PointerDown(s);
  Frame();
}
void GameSession::Move(engine::Vec2 s) {
  input().PointerMove(s);
  Frame();
}
void GameSession::Release() {
  input().PointerUp();
  Frame();
}
void GameSession::Release(engine::Vec2 s) {
  input().PointerUp(s);
  Frame();
}

void GameSession::Drag(engine::Vec2 from, engine::Vec2 to) {
  Press(from);
  Move(to);
  Release(to);
}

bool GameSession::Shoot(engine::Vec2 direction) {
  // Components whose squares overflow or vanish are scaled first, so every finite direction that
  // rises fires as written; others normalise as they are, bit for bit.
  const float len = direction.Length();
  // A direction of (0, 1e30) overflows when squared and (0, 1e-30) vanishes; dividing by the
  // larger component turns both into (0, 1). Infinite or zero input is left as it is.
  if (!std::isfinite(len) || len <= 1e-5f) {
    const float big = std::max(std::fabs(direction.x), std::fabs(direction.y));
    if (std::isfinite(big) && big > 0) direction = {direction.x / big, direction.y / big};
  }
  engine::Vec2 d = direction.Normalized();
  if (d.y <= 0) return false;
  // A rise too small for the drag to carry would cancel the shot; the launcher raises a flat aim
  // to kMinAimY anyway.
  if (d.y < shooting_rules::kMinAimY) d = engine::Vec2{d.x, shooting_rules::kMinAimY}.Normalized();
  // The drag goes opposite to the shot: to fire straight up, it presses at (540, 1100) and lets go
  // at (540, 800).
  Drag(kPullBackAnchor, kPullBackAnchor - d * kPullBackLength);
  return true;
}

bool GameSession::AimAt(const std::string& nameOrTag) {
  // A name wins over a tag, so an object named like a tag hides the tagged ones.
  engine::Object* target = scene().Find(nameOrTag);
  if (!target) target = scene().FindWithTag(nameOrTag);
  engine::Object* from = launcher().MainBall;
  if (!target || !from) return false;
  // Both positions are in world units while the drag is in screen units; that does not matter,
  // since Shoot uses only the direction.
  return Shoot(target->position().xy() - from->position().xy());
}

bool GameSession::Click(const std::string& objectName) {
  const bool ok = engine::EventSystem::ClickObject(scene(), objectName);
  // Runs even when the click found nothing, so a failed click also costs one frame of game time.
  Frame();
  return ok;
}

void GameSession::Key(const std::string& keyName) {
  const engine::Key k = engine::KeyFromName(keyName);
  input().KeyDown(k);
  // Both edges are handed over before the one frame runs, so no key stays held after the call.
  input().KeyUp(k);
  Frame();
}

void GameSession::Pad(const std::string& buttonName) {
  const auto b = engine::PadButtonFromName(buttonName);
  // A wrong name returns before any input or frame, so the game does not advance.
  if (!ENGINE_CHECK(b.has_value(), "GameSession::Pad: not a button name")) return;
  input().PadButtonDown(*b);
  input().PadButtonUp(*b);
  Frame();
}

void GameSession::Stick(engine::Vec2 stick) {
  // Connects only when no pad is there yet, so repeated stick moves do not announce a new pad each
  // time.
  if (!engine::Input::padConnected()) input().PadConnected(true);
  input().PadStick(stick);
  Frame();
}

engine::Vec2 GameSession::ScreenOfWorld(engine::Vec2 w) {
  if (engine::Camera* cam = engine::Camera::main()) return cam->WorldToScreenPoint({w.x, w.y, 0});
  // Without a main camera the world origin is taken as the middle of the reference screen, (540,
  // 960).
  return {w.x / engine::kWorldPerCanvas + engine::kReferenceWidth / 2,
          w.y / engine::kWorldPerCanvas + engine::kReferenceHeight / 2};
}

engine::Vec2 GameSession::ScreenOfCanvas(engine::Vec2 c) {
  return {c.x + engine::kReferenceWidth / 2, c.y + engine::kReferenceHeight / 2};
}

std::variant<Script, ScriptFileError> GameSession::ReadScript(const std::string& path) {
  // A folder opens like a file and reads as nothing: it would run as an empty script.
  std::error_code ec;
  // A path that does not exist is not a directory either, so it falls through to the open below
  // and fails there.
  if (std::filesystem::is_directory(path, ec))
    return ScriptFileError{ScriptFileError::Kind::Unreadable, 0, "cannot read script " + path + ": it is a folder"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return ScriptFileError{ScriptFileError::Kind::Unreadable, 0, "cannot read script " + path};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return ScriptFileError{ScriptFileError::Kind::Unreadable, 0, "cannot read script " + path};
  auto parsed = ParseScript(text.str());
  if (auto* err = std::get_if<ScriptError>(&parsed))
    return ScriptFileError{ScriptFileError::Kind::Malformed, err->line, err->message};
  return Script{path, std::move(std::get<std::vector<ScriptStep>>(parsed))};
}

void GameSession::SetScript(Script script) {
  script_ = std::move(script);
  // Loading a script always restarts at its first step, even if the previous one was only half
  // done.
  nextStep_ = 0;
}

ScriptStepResult GameSession::RunScriptStep(std::string* error) {
  if (nextStep_ >= script_.steps.size()) return ScriptStepResult::Done;
  // The index moves on before the step runs, so a failed step is not repeated by the next call.
  // The reference points into script_ and is read again for the error text, so SetScript must not
  // be called while a step runs.
  const ScriptStep& step = script_.steps[nextStep_++];
  std::string why;
  switch (RunStep(*this, step, &why)) {
    case StepOutcome::Continue: return ScriptStepResult::Ran;
    case StepOutcome::Quit: return ScriptStepResult::Quit;
    case StepOutcome::Kill: return ScriptStepResult::Kill;
    case StepOutcome::Failed: break;
  }
  if (error) *error = script_.path + ":" + std::to_string(step.line) + ": " + why;
  return ScriptStepResult::Failed;
}

void GameSession::Quit() {
  // The callbacks run before the flush, so that preferences they write are included in it.
  engine_->ApplicationQuit();
  FlushPreferences();
}

bool GameSession::FlushPreferences() { return !writeBehind_ || writeBehind_->Flush(kPrefsFlushBound); }

void GameSession::Kill() {
  // No quit callbacks run here, unlike in Quit. The flush has to precede the discard, and the
  // discard has to be in place before the destructor tears the scene down.
  if (writeBehind_) writeBehind_->Flush(engine::WriteBehindStore::kCloseBound);
  services_.DiscardPreferenceWrites();
}

}  // namespace headless

#include "app/headless/game_session.h"

#include <cmath>

#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/shooting/ball_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/ui/event_system.h"

namespace headless {

GameSession::GameSession(const SessionOptions& options) {
  if (options.prefs) {
    prefs_ = options.prefs;
  } else {
    ownPrefs_ = std::make_unique<engine::InMemoryPreferenceStore>();
    prefs_ = ownPrefs_.get();
  }
  if (!engine::AudioDevice::Current()) {
    audio_ = std::make_unique<engine::NullAudioDevice>();
    engine::AudioDevice::SetCurrent(audio_.get());
  }
  engine_ = std::make_unique<engine::Engine>();
  scene::GameSceneOptions so;
  so.prefs = prefs_;
  so.seed = options.seed;
  refs_ = scene::BuildGameScene(engine_->scene(), so);
}

GameSession::~GameSession() {
  engine_.reset();
  engine::Time::SetTimeScale(1);
  PlayerSaves::UseStore(nullptr);
  if (audio_ && engine::AudioDevice::Current() == audio_.get()) engine::AudioDevice::SetCurrent(nullptr);
}

engine::Scene& GameSession::scene() { return engine_->scene(); }
engine::Input& GameSession::input() { return *engine_->scene().GetSystem<engine::Input>(); }

void GameSession::Frame() { engine_->Frame(kFrameDt); }

void GameSession::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

void GameSession::Seconds(float realSeconds) { Frames(static_cast<int>(std::lround(realSeconds / kFrameDt))); }

bool GameSession::RunUntil(const std::function<bool()>& done, float timeoutSeconds) {
  const long long frames = std::llround(timeoutSeconds / kFrameDt);
  for (long long i = 0; i < frames; ++i) {
    if (done()) return true;
    Frame();
  }
  return done();
}

bool GameSession::RunUntilWaiting(float timeoutSeconds) {
  return RunUntil([this] { return launcher().StateBall == WAITING; }, timeoutSeconds);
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
  const engine::Vec2 d = direction.Normalized();
  if (d.y <= 0) return false;
  Drag(kPullBackAnchor, kPullBackAnchor - d * kPullBackLength);
  return true;
}

bool GameSession::AimAt(const std::string& nameOrTag) {
  engine::Object* target = scene().Find(nameOrTag);
  if (!target) target = scene().FindWithTag(nameOrTag);
  engine::Object* from = launcher().MainBall;
  if (!target || !from) return false;
  return Shoot(target->position().xy() - from->position().xy());
}

bool GameSession::Click(const std::string& objectName) {
  const bool ok = engine::EventSystem::ClickObject(scene(), objectName);
  Frame();
  return ok;
}

void GameSession::Key(const std::string& keyName) {
  const engine::Key k = engine::KeyFromName(keyName);
  input().KeyDown(k);
  input().KeyUp(k);
  Frame();
}

engine::Vec2 GameSession::ScreenOfWorld(engine::Vec2 w) {
  if (engine::Camera* cam = engine::Camera::main()) return cam->WorldToScreenPoint({w.x, w.y, 0});
  return {w.x / engine::kWorldPerCanvas + engine::kReferenceWidth / 2, w.y / engine::kWorldPerCanvas + engine::kReferenceHeight / 2};
}

engine::Vec2 GameSession::ScreenOfCanvas(engine::Vec2 c) {
  return {c.x + engine::kReferenceWidth / 2, c.y + engine::kReferenceHeight / 2};
}

void GameSession::Quit() { engine_->ApplicationQuit(); }

void GameSession::Kill() {
  discard_ = std::make_unique<engine::InMemoryPreferenceStore>();
  PlayerSaves::UseStore(discard_.get());
}

}  // namespace headless

/*
 * Moves the player between the menu, the store and the game. LoadSceneWithFade plays a clip named
 * after the current StateScene and the target, and the clip's events then call StartMenu,
 * StartStore or StartGaming, which set the new state. StartGaming loads the stored game, lets
 * ClearAllOnGaming or ContinueSavedGaming set the start values, then places the balls and builds
 * the level. If the stored turn had a shot under way, a timed LeaveSavedGame fires it again.
 */
#include "game/flow/game_manager.h"

#include <string>

#include "game/audio/music_fade.h"
#include "game/board/high_score.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/collection/select_item.h"
#include "game/flow/pause.h"
#include "game/flow/tutorial.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/stored_bounds.h"
#include "game/saved_game/save_data.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

GameManager* GameManager::Instance = nullptr;

namespace {
// How often a stored turn waiting to be replayed checks again whether the pause has ended.
constexpr float kLeaveSavedGameRetry = 0.1f;
}  // namespace

// A later instance fails to register, so it adds no listeners and a shot or a forced end of pause
// is handled once. It still looks up its own launcher, tutorial and pause.
void GameManager::Awake() {
  // The window is portrait by construction on this desktop; there is no orientation to set.
  if (engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst)) {
    listens_.Add(BallController::ShotReleased, [this] {
      if (tutorial) tutorial->ActiveTutorial(false);
    });
    listens_.Add(LoseConditional::PauseMustEnd, [this] {
      if (pause) pause->Resume();
    });
  }
  // Copies the registered instance, not `this`, so code that goes through the base class reaches
  // the same object even when a second one wakes.
  GameFlowState::Instance = Instance;
  ballController = scene().FindObjectOfType<BallController>();
  tutorial = scene().FindObjectOfType<Tutorial>();
  pause = scene().FindObjectOfType<Pause>();
  isWatchingAd = false;
}

void GameManager::OnDestroy() {
  listens_.DropAll();
  engine::UnregisterInstance(Instance, this);
  GameFlowState::Instance = Instance;
}

// Wiping the preferences also clears canUpload, so the next OnUploadData checks the cloud's
// version first instead of sending the emptied values.
void GameManager::Update() {
  if (engine::Input::GetDevKeyDown(engine::Key::C)) {
    PlayerSaves::DeleteAll();
    if (APIManager::Instance) APIManager::Instance->canUpload = false;
    engine::Log::Info("PlayerSaves.DeleteAll()!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
  }
  // Without a pointer the store is left as its back control leaves it: Esc, or the pad's B.
  if (StateScene == STORE && !InTransition() &&
      (engine::Input::GetKeyDown(engine::Key::Escape) || engine::Input::GetPadButtonDown(engine::PadButton::B)))
    engine::EventSystem::ClickObjectUnrecorded(scene(), "BtnStoreBack");
}

void GameManager::StartMenu() {
  StateScene = MENU;
  if (ballController) {
    ballController->StateBall = WAITING;
    ballController->MainBall = menuBall;
  }
  // x and y go back to the resting place, since the ball may have been left anywhere in
  // mid-flight; z is kept.
  if (menuBall) menuBall->SetLocalPosition({0, -1011, menuBall->localPosition().z});
  if (ENGINE_CHECK(SelectItem::instance != nullptr, "StartMenu without the ball selection"))
    SelectItem::instance->SetPrefabInMenu();
}

void GameManager::StartStore() { StateScene = STORE; }

// The order matters: the saved game is loaded before it is asked whether one exists, and level and
// ball count are set before NewBalls and InstantiateNewLevel run. If a needed part is missing, it
// returns with StateScene already GAMING and nothing else touched.
void GameManager::StartGaming() {
  StateScene = GAMING;
  BallController* bc = ballController;
  SaveData* save = SaveData::instance;
  LevelManager* lm = LevelManager::Instance;
  if (!ENGINE_CHECK(bc && save && lm && lm->levelGenerator && loseConditional && HighScore::instance && Feedback::Instance &&
                        SelectItem::instance,
                    "StartGaming without the launcher, the saved game, the board or the ball selection"))
    return;
  Feedback::Instance->ClearToStart();
  bc->alreadyArrive = false;
  bc->positional = -1;
  // Both records are blanked before Load, so values of an earlier game in this run cannot pass for
  // stored ones, above all the direction tested further down.
  save->saveDataGame = SaveGameData{};
  save->LoadedData = SaveGameData{};
  save->Load();
  SelectItem::instance->SetNewPrefabInGame();

  const bool newGame = !save->HasStoredGame();
  if (newGame) {
    ClearAllOnGaming();
  } else {
    ContinueSavedGaming();
  }

  bc->MainBall = gamingBall;
  bc->atiBugMain = gamingBall ? gamingBall->FindChild("AntiBug") : nullptr;
  if (Ball* main = gamingBall ? gamingBall->GetComponent<Ball>() : nullptr) main->StateInstanceBall = EnumStateEachBall::WAITING;
  // A new game starts its ball at 0, 0; a continued one takes the position that SetBalls returns.
  engine::Vec2 mainPos{0, 0};
  if (!newGame) mainPos = save->SetBalls();
  if (gamingBall) gamingBall->SetLocalPosition({mainPos.x, mainPos.y, gamingBall->localPosition().z});

  lm->NewBalls();
  bc->StateBall = WAITING;
  lm->levelGenerator->InstantiateNewLevel();
  StateScene = GAMING;

  // A replay still waiting from an earlier start (on a pause) is that game's, not this one's.
  CancelInvoke("LeaveSavedGame");
  // A direction of 0, 0 means there is no shot to replay, and the launcher stays WAITING.
  // Otherwise the aim is restored and the state is LEAVING at once, which LeaveSavedGame requires
  // when it runs half a second later.
  if (!(save->LoadedData.direction == engine::Vec2{0, 0})) {
    bc->Aim = save->LoadedData.direction;
    bc->StateBall = LEAVING;
    Invoke(
        "LeaveSavedGame", [this] { LeaveSavedGame(); }, 0.5f);
  }
  HighScore::instance->SetHighScore(lm->Level);
}

// Both run from StartGaming only, which checked every part they reach.
void GameManager::ClearAllOnGaming() {
  HighScore::instance->ResetCrown();
  // The checkpoint is used up by one new game: it is read, with 1 when absent, and deleted even if
  // it turns out to be out of range.
  int a = PlayerSaves::GetInt("CheckPoint", 1);
  PlayerSaves::DeleteKey("CheckPoint");
  // A start level no game reached would give bricks without life or a launcher of millions.
  if (a < stored_bounds::kMinCheckPoint || a > stored_bounds::kMaxCheckPoint) {
    engine::Log::Error("GameManager: \"CheckPoint\" " + std::to_string(a) + " is outside " +
                       std::to_string(stored_bounds::kMinCheckPoint) + ".." + std::to_string(stored_bounds::kMaxCheckPoint) +
                       "; the game starts at level 1");
    a = 1;
  }
  LevelManager* lm = LevelManager::Instance;
  // The start level also sets the number of balls. For a start at level 50, StartAt gets 50 and
  // 49, and the launcher is reset with 50 balls.
  lm->StartAt(a, a - 1);
  loseConditional->NewGame();
  ballController->ResetForGame({0, 0}, a);
  engine::Time::SetTimeScale(1);
  lm->ClearBoard();
  if (tutorial) tutorial->ActiveTutorial(true);
}

// Level and balls come separately from the record, as they may differ: level 40 with 38 balls
// gives StartAt(40, 37) and a launcher of 38. Unlike a new game, this leaves "CheckPoint" stored
// and does not show the tutorial.
void GameManager::ContinueSavedGaming() {
  const SaveGameData& r = SaveData::instance->LoadedData;
  HighScore::instance->ResetCrown();
  LevelManager* lm = LevelManager::Instance;
  lm->StartAt(r.level, r.ballsAmount - 1);
  loseConditional->NewGame();
  ballController->ResetForGame({r.ballPosition.x, 0}, r.ballsAmount);
  engine::Time::SetTimeScale(1);
  lm->ClearBoard();
}

void GameManager::LeaveSavedGame() {
  BallController* bc = ballController;
  if (!bc) return;
  // The stored turn waits for a pause to end (fired while paused, the resume would put the
  // launcher back to LEAVING with no stream to run), and is dropped once the game is left.
  if (StateScene != GAMING) return;
  // This test must come before the one for LEAVING: during a pause the state is PAUSE, so the turn
  // would be dropped instead of tried again.
  if (bc->isPause) {
    Invoke(
        "LeaveSavedGame", [this] { LeaveSavedGame(); }, kLeaveSavedGameRetry);
    return;
  }
  if (StateScene != GAMING || bc->StateBall != LEAVING) return;
  bc->Leaving();
}

// StateScene still names the screen being left, so from the game to "Menu" the clip is "Game to
// Menu". The coins are counted here, before the game goes. A state without a prefix plays no clip,
// but the music fades all the same.
void GameManager::LoadSceneWithFade(const std::string& nameNext) {
  std::string prefix;
  switch (StateScene) {
    case STORE: prefix = "Store to "; break;
    case GAMING:
      if (ENGINE_CHECK(CoinManager::Instance != nullptr, "leaving the game without the coin counter"))
        CoinManager::Instance->IncrementCoin();
      CancelInvoke("LeaveSavedGame");  // a replay waiting on a pause goes with the game
      prefix = "Game to ";
      break;
    case MENU: prefix = "Menu to "; break;
  }
  if (!prefix.empty()) {
    transition_ = prefix + nameNext;
    PlayAnimationFade(transition_);
  }
  MusicFade::FadeOut(nameNext);
}

void GameManager::PlayAnimationFade(const std::string& name) {
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play(name);
}

// The list is searched first, so an object that is not in it leaves the current selection as it
// was.
void GameManager::ActivationManager(const std::vector<engine::Object*>& objects, engine::Object* objectActive) {
  bool found = false;
  for (engine::Object* o : objects) found |= (o == objectActive);
  if (!found) return;
  for (engine::Object* o : objects)
    if (o) o->SetActive(o == objectActive);
}

// Here the elements go off before the index is checked, so an index outside the list leaves them
// all inactive.
void GameManager::ActivationManager(const std::vector<engine::Object*>& objects, int indexActive) {
  for (engine::Object* o : objects)
    if (o) o->SetActive(false);
  if (!ENGINE_CHECK(indexActive >= 0 && static_cast<std::size_t>(indexActive) < objects.size(),
                    "ActivationManager index outside the list"))
    return;
  if (engine::Object* o = objects[static_cast<std::size_t>(indexActive)]) o->SetActive(true);
}

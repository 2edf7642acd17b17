#include "game/flow/game_manager.h"

#include <string>

#include "game/audio/music_fade.h"
#include "game/collection/select_item.h"
#include "game/flow/pause.h"
#include "game/flow/tutorial.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_data.h"
#include "game/persistence/stored_bounds.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

// The board arrives in its own folder; until it does, a game runs without rows or a level.
#if __has_include("game/board/level_manager.h")
#include "game/board/grids.h"
#include "game/board/high_score.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#define BRICKSHOT_HAS_BOARD 1
#endif

GameManager* GameManager::Instance = nullptr;

namespace {
// How often a stored turn waiting to be replayed checks again whether the pause has ended.
constexpr float kLeaveSavedGameRetry = 0.1f;
}  // namespace

const char* EnumSceneManagerName(EnumSceneManager s) {
  switch (s) {
    case MENU: return "MENU";
    case GAMING: return "GAMING";
    case STORE: return "STORE";
  }
  return "UNKNOWN";
}

void GameManager::Awake() {
  // The window is portrait by construction on this desktop; there is no orientation to set.
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  ballController = scene().FindObjectOfType<BallController>();
  tutorial = scene().FindObjectOfType<Tutorial>();
  pause = scene().FindObjectOfType<Pause>();
  isWatchingAd = false;
}

void GameManager::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}

void GameManager::Update() {
  if (engine::Input::GetDevKeyDown(engine::Key::C)) {
    PlayerSaves::DeleteAll();
    if (APIManager::Instance) APIManager::Instance->canUpload = false;
    engine::Log::Info("PlayerSaves.DeleteAll()!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");
  }
}

void GameManager::StartMenu() {
  StateScene = MENU;
  if (ballController) {
    ballController->StateBall = WAITING;
    ballController->MainBall = menuBall;
  }
  if (menuBall) menuBall->SetLocalPosition({0, -1011, menuBall->localPosition().z});
  if (SelectItem::instance) SelectItem::instance->SetPrefabInMenu();
}

void GameManager::StartStore() { StateScene = STORE; }

void GameManager::StartGaming() {
  StateScene = GAMING;
  if (Feedback::Instance) Feedback::Instance->ClearToStart();
  BallController* bc = ballController;
  if (bc) {
    bc->alreadyArrive = false;
    bc->positional = -1;
  }
  SaveData* save = SaveData::instance;
  if (save) {
    save->saveDataGame = SaveGameData{};
    save->LoadedData = SaveGameData{};
    save->Load();
  }
  if (SelectItem::instance) SelectItem::instance->SetNewPrefabInGame();

  const bool newGame = PlayerSaves::GetString("Json", "").empty();
  if (newGame) {
    ClearAllOnGaming();
  } else {
    ContinueSavedGaming();
  }

  Ball* main = nullptr;
  if (bc) {
    bc->MainBall = gamingBall;
    bc->atiBugMain = gamingBall ? gamingBall->FindChild("AntiBug") : nullptr;
    main = gamingBall ? gamingBall->GetComponent<Ball>() : nullptr;
    if (main) main->StateInstanceBall = EnumStateEachBall::WAITING;
  }
  engine::Vec2 mainPos{0, 0};
  if (!newGame && save) mainPos = save->SetBalls();
  if (gamingBall) gamingBall->SetLocalPosition({mainPos.x, mainPos.y, gamingBall->localPosition().z});

#ifdef BRICKSHOT_HAS_BOARD
  LevelManager* lm = LevelManager::Instance;
  if (lm) lm->NewBalls();
#endif
  if (bc) bc->StateBall = WAITING;
#ifdef BRICKSHOT_HAS_BOARD
  if (lm && lm->levelGenerator) lm->levelGenerator->InstantiateNewLevel();
#endif
  StateScene = GAMING;

  if (save && bc && !(save->LoadedData.direction == engine::Vec2{0, 0})) {
    bc->Aim = save->LoadedData.direction;
    bc->StateBall = LEAVING;
    Invoke("LeaveSavedGame", [this] { LeaveSavedGame(); }, 0.5f);
  }
#ifdef BRICKSHOT_HAS_BOARD
  if (lm && HighScore::instance) HighScore::instance->SetHighScore(lm->Level);
#endif
}

void GameManager::DestroyExtraBallsAndRows() {
  if (ballController) {
    auto& balls = ballController->allBalls;
    while (balls.size() > 1) {
      Ball* b = balls[1];
      balls.erase(balls.begin() + 1);
      if (b) scene().Destroy(&b->gameObject());
    }
  }
#ifdef BRICKSHOT_HAS_BOARD
  if (LevelManager* lm = LevelManager::Instance) {
    auto& rows = lm->gridsInstances;
    while (!rows.empty()) {
      Grids* g = rows.front();
      rows.erase(rows.begin());
      if (g) scene().Destroy(&g->gameObject());
    }
  }
#endif
}

void GameManager::ClearAllOnGaming() {
#ifdef BRICKSHOT_HAS_BOARD
  if (HighScore* hs = HighScore::instance) {
    if (hs->coroa_Anim) hs->coroa_Anim->Play("IddleCoroa");
    hs->highShowed = false;
  }
#endif
  int a = PlayerSaves::GetInt("CheckPoint", 1);
  PlayerSaves::DeleteKey("CheckPoint");
  // A start level no game reached would give bricks without life or a launcher of millions.
  if (a < stored_bounds::kMinCheckPoint || a > stored_bounds::kMaxCheckPoint) {
    engine::Log::Error("GameManager: \"CheckPoint\" " + std::to_string(a) + " is outside " +
                       std::to_string(stored_bounds::kMinCheckPoint) + ".." +
                       std::to_string(stored_bounds::kMaxCheckPoint) + "; the game starts at level 1");
    a = 1;
  }
#ifdef BRICKSHOT_HAS_BOARD
  if (LevelManager* lm = LevelManager::Instance) {
    lm->Level = a;
    lm->newBallsCount = a - 1;
    if (lm->TxtScore) lm->TxtScore->text = std::to_string(a);
    if (lm->loseConditional) lm->loseConditional->resurrect = false;
  }
#endif
  if (BallController* bc = ballController) {
    if (bc->textBallCount) bc->textBallCount->gameObject().SetLocalPosition({0, 0, 0});
    bc->startPos = {0, 0};
    bc->arrivePos = {0, 0};
    if (bc->textBallCount) bc->textBallCount->text = std::to_string(a) + "x";
    bc->isPause = false;
    bc->allBallsVelocity.clear();
  }
  engine::Time::SetTimeScale(1);
  DestroyExtraBallsAndRows();
  if (tutorial) tutorial->ActiveTutorial(true);
}

void GameManager::ContinueSavedGaming() {
  SaveData* save = SaveData::instance;
  if (!save) return;
  const SaveGameData& r = save->LoadedData;
#ifdef BRICKSHOT_HAS_BOARD
  if (HighScore* hs = HighScore::instance) {
    if (hs->coroa_Anim) hs->coroa_Anim->Play("IddleCoroa");
    hs->highShowed = false;
  }
  if (LevelManager* lm = LevelManager::Instance) {
    lm->Level = r.level;
    if (lm->TxtScore) lm->TxtScore->text = std::to_string(r.level);
    if (lm->loseConditional) lm->loseConditional->resurrect = false;
    lm->newBallsCount = r.ballsAmount - 1;
  }
#endif
  if (BallController* bc = ballController) {
    if (bc->textBallCount) bc->textBallCount->text = std::to_string(r.ballsAmount) + "x";
    bc->startPos = {r.ballPosition.x, 0};
    bc->arrivePos = bc->startPos;
    if (bc->textBallCount) bc->textBallCount->gameObject().SetLocalPosition({bc->startPos.x, bc->startPos.y, 0});
    bc->isPause = false;
    bc->allBallsVelocity.clear();
    bc->positional = -1;
  }
  engine::Time::SetTimeScale(1);
  DestroyExtraBallsAndRows();
}

void GameManager::LeaveSavedGame() {
  BallController* bc = ballController;
  if (!bc) return;
  // The stored turn waits for a pause to end (fired while paused, the resume would put the
  // launcher back to LEAVING with no stream to run), and is dropped once the game is left.
  if (bc->isPause) {
    Invoke("LeaveSavedGame", [this] { LeaveSavedGame(); }, kLeaveSavedGameRetry);
    return;
  }
  if (StateScene != GAMING || bc->StateBall != LEAVING) return;
  bc->Leaving();
}

void GameManager::LoadSceneWithFade(const std::string& nameNext) {
  std::string prefix;
  switch (StateScene) {
    case STORE: prefix = "Store to "; break;
    case GAMING:
      if (CoinManager::Instance) CoinManager::Instance->IncrementCoin();
      prefix = "Game to ";
      break;
    case MENU: prefix = "Menu to "; break;
  }
  if (!prefix.empty()) PlayAnimationFade(prefix + nameNext);
  MusicFade::FadeOut(nameNext);
}

void GameManager::PlayAnimationFade(const std::string& name) {
  if (auto* anim = GetComponent<engine::Animator>()) anim->Play(name);
}

void GameManager::ActivationManager(const std::vector<engine::Object*>& objects, engine::Object* objectActive) {
  bool found = false;
  for (engine::Object* o : objects) found |= (o == objectActive);
  if (!found) return;
  for (engine::Object* o : objects)
    if (o) o->SetActive(o == objectActive);
}

void GameManager::ActivationManager(const std::vector<engine::Object*>& objects, int indexActive) {
  for (engine::Object* o : objects)
    if (o) o->SetActive(false);
  if (!ENGINE_CHECK(indexActive >= 0 && static_cast<std::size_t>(indexActive) < objects.size(),
                    "ActivationManager index outside the list"))
    return;
  if (engine::Object* o = objects[static_cast<std::size_t>(indexActive)]) o->SetActive(true);
}

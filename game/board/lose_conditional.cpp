#include "game/board/lose_conditional.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "game/board/board_rules.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/pause.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/save_data.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace {

BallController* Launcher() {
  if (LevelManager::Instance && LevelManager::Instance->ballController) return LevelManager::Instance->ballController;
  return GameManager::Instance ? GameManager::Instance->ballController : nullptr;
}

bool LauncherIs(EnumBallState s) {
  BallController* bc = Launcher();
  return bc && bc->StateBall == s;
}

void Play(engine::Animator* anim, const char* state) {
  if (anim) anim->Play(state);
}

// A pause taken in the moment between the loss and the offer would hand the launcher back its
// pre-pause state on resume, over whatever the offer decided; the offer resumes the game first.
void ResumeIfPaused() {
  BallController* bc = Launcher();
  GameManager* gm = GameManager::Instance;
  if (bc && bc->isPause && gm && gm->pause) gm->pause->PauseGame();
}

}  // namespace

bool LoseConditional::GameOnScreen() const {
  return isActiveAndEnabled() && GameManager::Instance && GameManager::Instance->StateScene == GAMING;
}

// A new game clears `resurrect` and puts the launcher back to WAITING (seen by Update): either
// ends what the final game over still had to do.
bool LoseConditional::StillFinalGameOver() const { return GameOnScreen() && resurrect && phase_ == Phase::Final; }

void LoseConditional::Update() {
  // Only a revival or a new game takes the launcher out of the game over (a pause keeps it).
  if (phase_ == Phase::Playing || LauncherIs(GAMEOVER) || LauncherIs(PAUSE)) return;
  phase_ = Phase::Playing;
  isTrying = false;
  lateReward_ = false;
}

bool LoseConditional::TestLose() {
  LevelManager* lm = LevelManager::Instance;
  if (!lm || static_cast<int>(lm->gridsInstances.size()) < board_rules::kLoseRows) return false;
  OnGameOver();
  return true;
}

void LoseConditional::OnGameOver() {
  if (BallController* bc = Launcher()) bc->StateBall = GAMEOVER;
  revivedByVideo_ = false;
  lateReward_ = false;
  if (resurrect) {
    phase_ = Phase::Final;
    Play(GameOverParent, "Game Over In");
    if (isActiveAndEnabled()) {
      StartCoroutine(AntiSave());
      StartCoroutine(InterstitialAdLose());
    }
    UpdateCoins();
    return;
  }
  phase_ = Phase::Offer;
  if (!AdManager::Sdk().IsRewardedVideoAvailable()) {
    NoThanks();
    return;
  }
  if (isActiveAndEnabled()) StartCoroutine(TimerResurrect());
  engine::Log::Info("Perdeu, playboy");
}

engine::Task LoseConditional::TimerResurrect() {
  timerCount = board_rules::kOfferCountdown;
  co_await engine::Wait(board_rules::kOfferPanelDelay);
  ResumeIfPaused();
  if (AdParent) {
    if (!AdParent->gameObject().activeSelf()) AdParent->gameObject().SetActive(true);
    AdParent->Play("AD In");
  }
  co_await engine::Wait(board_rules::kOfferFirstWait);
  co_await engine::Wait(board_rules::kOfferSecondWait);
  for (;;) {
    if (isTrying) timerCount += 1;
    if (resurrect) co_return;
    if (timerCount > 0) {
      co_await engine::Wait(board_rules::kOfferCheckPeriod);
      continue;
    }
    NoThanks();
    timerCount = board_rules::kOfferCountdown;
    co_return;
  }
}

void LoseConditional::TryResurrect() {
  if (resurrect) return;
  // The control only means something while the offer is up.
  if (phase_ != Phase::Offer) return;
  isTrying = true;
  lateReward_ = false;
  RewardedVideo* rv = AdManager::instance ? AdManager::instance->rewardedVideo : nullptr;
  if (!rv || !AdManager::Sdk().IsRewardedVideoAvailable()) {
    // Nothing can show: the attempt ends here and the countdown runs on.
    isTrying = false;
    engine::Log::Info("LoseConditional: no rewarded video to show");
    return;
  }
  rv->ShowRewardedVideo();
}

void LoseConditional::NoThanks() {
  if (phase_ != Phase::Offer) return;
  resurrect = true;
  isTrying = false;
  lateReward_ = false;
  Play(AdParent, "AD Out");
  OnGameOver();
}

void LoseConditional::Resurrecting() {
  if (!GameOnScreen()) return;
  const bool firstCall = (isTrying || lateReward_) && !resurrect && phase_ == Phase::Offer;
  // The close of the video that revived the game applies it once more (a no-op on the board).
  const bool secondCall = !firstCall && revivedByVideo_ && LauncherIs(WAITING);
  revivedByVideo_ = firstCall;
  if (!firstCall && !secondCall) return;

  isTrying = false;
  lateReward_ = false;
  DestroyToContinue();
  ResumeIfPaused();
  if (BallController* bc = Launcher()) bc->StateBall = WAITING;
  resurrect = true;
  phase_ = Phase::Playing;
  Play(AdParent, "AD Out");
  if (SaveData::instance) SaveData::instance->UpdateGridState();
}

void LoseConditional::DestroyToContinue() {
  LevelManager* lm = LevelManager::Instance;
  if (!lm) return;
  int limitFor = board_rules::kRemovalBound;
  while (static_cast<int>(lm->gridsInstances.size()) >= board_rules::kReviveRemoveFromRows) {
    Grids* lowest = lm->gridsInstances.front();
    lowest->PickNewBallBeforeDestroyAd();
    lm->gridsInstances.erase(lm->gridsInstances.begin());
    scene().Destroy(&lowest->gameObject());
    if (SaveData::instance) SaveData::instance->DeleteItem();
    if (--limitFor <= 0) {
      engine::Log::Error("Deu errado, limitFor < 0");
      break;
    }
  }
  lm->NewBalls();
}

engine::Task LoseConditional::AntiSave() {
  co_await engine::Wait(board_rules::kAntiSaveDelay);
  if (!StillFinalGameOver()) co_return;
  if (BallController* bc = Launcher()) {
    while (bc->allBalls.size() > 1) {
      Ball* b = bc->allBalls[1];
      bc->allBalls.erase(bc->allBalls.begin() + 1);
      scene().Destroy(&b->gameObject());
    }
  }
  if (LevelManager* lm = LevelManager::Instance) {
    while (!lm->gridsInstances.empty()) {
      Grids* g = lm->gridsInstances.front();
      lm->gridsInstances.erase(lm->gridsInstances.begin());
      scene().Destroy(&g->gameObject());
    }
  }
  // The erase repeats while the lost game is what the screen shows; it ends with it, so the first
  // save of the next game is never erased.
  while (StillFinalGameOver()) {
    if (SaveData::instance) SaveData::instance->ResetLevel();
    co_await engine::Wait(board_rules::kAntiSavePeriod);
  }
}

engine::Task LoseConditional::InterstitialAdLose() {
  co_await engine::Wait(board_rules::kInterstitialDelay);
  if (!StillFinalGameOver()) co_return;
  if (AdManager::instance && AdManager::instance->interstitialVideo) AdManager::instance->interstitialVideo->ShowInterstitial();
}

void LoseConditional::UpdateCoins() {
  if (CoinManager::Instance) CoinManager::Instance->IncrementCoin();
  if (Coins) Coins->text = std::to_string(PlayerSaves::GetInt("Coins", 0));
}

void LoseConditional::OnRewardedVideoClosed() {
  if (!isTrying) return;
  isTrying = false;
  lateReward_ = true;
}

void LoseConditional::OnDisable() {
  // Leaving the game screen ends the offer and any attempt: a reward arriving later pays nothing.
  isTrying = false;
  lateReward_ = false;
  revivedByVideo_ = false;
  if (phase_ == Phase::Offer) phase_ = Phase::Playing;
}

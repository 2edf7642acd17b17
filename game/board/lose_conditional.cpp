#include "game/board/lose_conditional.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/timer_ad.h"
#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/board/board_rules.h"
#include "game/board/grids.h"
#include "game/board/level_manager.h"
#include "game/persistence/coin_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/saved_game.h"
#include "game/shared/game_flow_state.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

namespace {

BallController* Launcher() {
  GameFlowState* gm = GameFlowState::Instance;
  ENGINE_CHECK(gm && gm->ballController, "LoseConditional without the launcher");
  return gm ? gm->ballController : nullptr;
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
  if (bc && bc->isPause) LoseConditional::PauseMustEnd.Raise();
}

}  // namespace

void LoseConditional::Transition(Event e) {
  using S = State;
  switch (e) {
    case Event::Lost:
      // With the revival used up the loss is final; an attempt under way stays one.
      if (RevivalUsed(state_)) state_ = S::Final;
      else if (state_ != S::Trying) state_ = S::Offer;
      break;
    case Event::Watch:
      if (OfferUp()) state_ = S::Trying;
      break;
    case Event::NothingToShow:
      if (state_ == S::Trying) state_ = S::Offer;
      break;
    case Event::Declined:
      if (OfferUp()) state_ = S::Final;
      break;
    case Event::ReviveCall:
      // The reward (or a late one) revives; the next call is the close of that video, and any
      // call after it belongs to no video.
      if (state_ == S::Trying || state_ == S::LateReward) state_ = S::RevivedCloseDue;
      else if (state_ == S::RevivedCloseDue) state_ = S::Used;
      break;
    case Event::VideoClosed:
      if (state_ == S::Trying) state_ = S::LateReward;
      break;
    case Event::LeftScreen:
      // The offer and any attempt end with the screen: a reward arriving later pays nothing.
      if (OfferUp()) state_ = S::Available;
      else if (state_ == S::RevivedCloseDue) state_ = S::Used;
      break;
    case Event::LauncherFreed:
      if (OfferUp()) state_ = S::Available;
      else if (state_ == S::Final) state_ = S::Used;
      break;
    case Event::GameStarted: state_ = S::Available; break;
  }
  isTrying = state_ == S::Trying;
  resurrect = RevivalUsed(state_);
}

bool LoseConditional::GameOnScreen() const {
  return isActiveAndEnabled() && GameFlowState::Instance && GameFlowState::Instance->StateScene == GAMING;
}

bool LoseConditional::StillFinalGameOver() const { return GameOnScreen() && state_ == State::Final; }

engine::Event<> LoseConditional::PauseMustEnd;

void LoseConditional::Awake() {
  listens_.Add(RewardedVideo::Revived, [this] { Resurrecting(); });
  listens_.Add(RewardedVideo::RevivalClosed, [this] { OnRewardedVideoClosed(); });
  listens_.Add(RewardedVideo::RevivalShowFailed, [this] { OnRewardedVideoShowFailed(); });
  listens_.Add(TimerAD::Ticked, [this] { CountDown(); });
}

void LoseConditional::OnDestroy() { listens_.DropAll(); }

void LoseConditional::CountDown() {
  timerCount -= 1;
  if (Timer)
    if (auto* t = Timer->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(timerCount);
}

void LoseConditional::Update() {
  // Only a revival or a new game takes the launcher out of the game over (a pause keeps it).
  if (!OfferUp() && state_ != State::Final) return;
  if (LauncherIs(GAMEOVER) || LauncherIs(PAUSE)) return;
  Transition(Event::LauncherFreed);
}

void LoseConditional::NewGame() { Transition(Event::GameStarted); }

bool LoseConditional::TestLose() {
  LevelManager* lm = LevelManager::Instance;
  if (!ENGINE_CHECK(lm != nullptr, "TestLose without a board")) return false;
  if (static_cast<int>(lm->gridsInstances.size()) < board_rules::kLoseRows) return false;
  OnGameOver();
  return true;
}

void LoseConditional::OnGameOver() {
  if (BallController* bc = Launcher()) bc->StateBall = GAMEOVER;
  Transition(Event::Lost);
  if (state_ == State::Final) {
    Play(GameOverParent, "Game Over In");
    SoundManager::PlayEffect(effects::kGameOver);
    if (isActiveAndEnabled()) {
      StartCoroutine(AntiSave());
      StartCoroutine(InterstitialAdLose());
    }
    UpdateCoins();
    return;
  }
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
  // The control only means something while the offer is up and the revival unused.
  if (!OfferUp()) return;
  Transition(Event::Watch);
  AdManager* ads = AdManager::instance;
  RewardedVideo* rv =
      ENGINE_CHECK(ads && ads->rewardedVideo, "TryResurrect without the rewarded video") ? ads->rewardedVideo : nullptr;
  if (!rv || !AdManager::Sdk().IsRewardedVideoAvailable()) {
    // Nothing can show: the attempt ends here and the countdown runs on.
    Transition(Event::NothingToShow);
    engine::Log::Info("LoseConditional: no rewarded video to show");
    return;
  }
  rv->ShowRewardedVideo();
}

void LoseConditional::NoThanks() {
  if (!OfferUp()) return;
  Transition(Event::Declined);
  Play(AdParent, "AD Out");
  OnGameOver();
}

void LoseConditional::Resurrecting() {
  if (!GameOnScreen()) return;
  const bool firstCall = state_ == State::Trying || state_ == State::LateReward;
  // The close of the video that revived the game applies it once more (a no-op on the board).
  const bool secondCall = state_ == State::RevivedCloseDue && LauncherIs(WAITING);
  Transition(Event::ReviveCall);
  if (!firstCall && !secondCall) return;

  DestroyToContinue();
  ResumeIfPaused();
  if (BallController* bc = Launcher()) bc->StateBall = WAITING;
  Play(AdParent, "AD Out");
  if (ENGINE_CHECK(SavedGame::instance != nullptr, "Resurrecting without the saved game")) SavedGame::instance->UpdateGridState();
}

void LoseConditional::DestroyToContinue() {
  LevelManager* lm = LevelManager::Instance;
  SavedGame* save = SavedGame::instance;
  if (!ENGINE_CHECK(lm && save, "DestroyToContinue without the board or the saved game")) return;
  int limitFor = board_rules::kRemovalBound;
  while (static_cast<int>(lm->gridsInstances.size()) >= board_rules::kReviveRemoveFromRows) {
    Grids* lowest = lm->gridsInstances.front();
    lowest->PickNewBallBeforeDestroyAd();
    lm->gridsInstances.erase(lm->gridsInstances.begin());
    scene().Destroy(&lowest->gameObject());
    save->DeleteItem();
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
  if (LevelManager* lm = LevelManager::Instance; ENGINE_CHECK(lm != nullptr, "AntiSave without a board")) lm->ClearBoard();
  // The erase repeats while the lost game is what the screen shows; it ends with it, so the first
  // save of the next game is never erased.
  while (StillFinalGameOver()) {
    if (ENGINE_CHECK(SavedGame::instance != nullptr, "AntiSave without the saved game")) SavedGame::instance->ResetLevel();
    co_await engine::Wait(board_rules::kAntiSavePeriod);
  }
}

engine::Task LoseConditional::InterstitialAdLose() {
  co_await engine::Wait(board_rules::kInterstitialDelay);
  if (!StillFinalGameOver()) co_return;
  AdManager* ads = AdManager::instance;
  if (ENGINE_CHECK(ads && ads->interstitialVideo, "InterstitialAdLose without the interstitial"))
    ads->interstitialVideo->ShowInterstitial();
}

void LoseConditional::UpdateCoins() {
  if (ENGINE_CHECK(CoinManager::Instance != nullptr, "UpdateCoins without the coin counter"))
    CoinManager::Instance->IncrementCoin();
  if (Coins) Coins->text = std::to_string(PlayerSaves::GetInt("Coins", 0));
}

void LoseConditional::OnRewardedVideoClosed() { Transition(Event::VideoClosed); }

void LoseConditional::OnRewardedVideoShowFailed() { Transition(Event::NothingToShow); }

void LoseConditional::OnDisable() { Transition(Event::LeftScreen); }

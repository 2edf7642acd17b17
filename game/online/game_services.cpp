/*
 * Signs the player in to the platform's game services, then to the cloud, and connects the
 * platform's leaderboard to the game's own screen. Start activates the platform and logs in; a
 * successful login leads to the cloud sign-in, which stores uid and then calls the sync entry.
 * Answers arrive through callbacks holding a checked reference, so one that comes after the
 * component is gone does nothing. Failed cloud sign-ins are repeated with a growing delay.
 */
#include "game/online/game_services.h"

#include <algorithm>

#include "game/online/api_manager.h"
#include "game/online/leaderboard_screen.h"
#include "game/online/online_tuning.h"
#include "game/shared/board_state.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/settings.h"
#include "platform/core/single_instance.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/game_services/game_services_service.h"
#include "platform/services/game_services/game_services_settings.h"
#include "platform/ui/text.h"

namespace Log = engine::Log;

GameServices* GameServices::Instance = nullptr;
std::string GameServices::uid;

void GameServices::Awake() {
  // A refused newcomer leaves here with platform_ still null, which is why Start compares Instance
  // and OnDestroy tests platform_ before using it.
  if (!engine::RegisterInstance(Instance, this, engine::InstanceRule::DestroyNewcomer)) return;
  uid.clear();  // a new scene is a new run
  leaderboard_maior_fase = engine::Settings::GetOr(engine::game_services_settings::kLeaderboardId,
                                                   engine::game_services_settings::kDefaultLeaderboardId);
  // Cached so that OnDestroy can tell whether the platform subscribed to below is still the
  // installed one.
  platform_ = &engine::GameServicesService::Get();
  engine::Ref<GameServices> self(this);
  shownToken_ = platform_->leaderboardShown.Subscribe([self](const engine::LeaderboardView& view) {
    if (self) self->ShowRows(view);
  });
  if (debugLog) debugLog->gameObject().SetActive(debugLogShown);
}

void GameServices::OnDestroy() {
  // The platform may have been replaced since; only the installed one is still alive.
  if (platform_ && shownToken_ && engine::GameServicesService::Installed() == platform_)
    platform_->leaderboardShown.Unsubscribe(shownToken_);
  engine::UnregisterInstance(Instance, this);
}

void GameServices::Start() {
  // Without this check a refused newcomer would call Activate through a null platform_.
  if (Instance != this) return;
  platform_->Activate();
  Login();
}

// The words are collected even when there is no on-screen text to append to.
void GameServices::Debug(const std::string& word) {
  debugWords += word;
  if (debugLog) debugLog->text += word;
}

void GameServices::Login() {
  Debug("Login ");
  if (platform_->IsAuthenticated()) {
    Debug("Já autenticado? ");
    return;
  }
  engine::Ref<GameServices> self(this);
  platform_->Authenticate([self](bool success) {
    if (!self) return;
    if (success) {
      Log::Info("Autenticou!");
      self->SignInToCloud();
      self->Debug("Autenticou! ");
    } else {
      self->Debug("TENTOU LOGAR\n");
    }
  });
}

// Ends in one of three ways: cancelled, which is not tried again; failed, which schedules another
// attempt; or signed in, which sets uid and starts the sync. The server code is requested anew on
// each attempt.
void GameServices::SignInToCloud() {
  // Off is the player's choice: nothing to sign in to, and nothing went wrong.
  if (engine::CloudService::IsOff()) {
    Log::Info("Cloud sign-in skipped: the cloud is turned off");
    return;
  }
  // The code is a credential: it goes to the back-end and nowhere else.
  const std::string code = platform_->GetServerAuthCode();
  engine::Ref<GameServices> self(this);
  engine::CloudService::Get().SignInWithGameServicesCode(code, [self](const engine::CloudSignInResult& r) {
    if (!self) return;
    if (r.status == engine::CloudStatus::Cancelled) {
      Log::Error("Cloud sign-in was cancelled.");
      return;
    }
    if (r.status != engine::CloudStatus::Ok) {
      // A server down at start comes back some time: ask again, less often each time.
      const float wait = self->signInRetryDelay_;
      // The current wait is used for this retry and the doubled one is saved for the next, giving
      // 5, 10, 20, 40, then 60 seconds from there on.
      self->signInRetryDelay_ = std::min(wait * 2, online_tuning::kSignInRetryLongest);
      Log::Error("Cloud sign-in failed: " + r.error + "; trying again in " + std::to_string(static_cast<int>(wait)) + " s");
      // The named timer keeps a second failure from queuing another attempt while one is already
      // pending.
      if (!self->IsInvoking(kSignInRetry)) self->Invoke(kSignInRetry, [raw = self.get()] { raw->SignInToCloud(); }, wait);
      return;
    }
    // A success resets the delay, so a later failure starts again from the shortest wait.
    self->signInRetryDelay_ = online_tuning::kSignInRetryFirst;
    uid = r.user.uid;
    Log::Info("User signed in successfully: " + r.user.displayName + " " + r.user.uid);
    // Must come after uid is set: the sync counts the player as signed in by it and uses it as the
    // document id. With no APIManager in the scene, the sign-in still stands.
    if (APIManager::Instance) APIManager::Instance->OnUploadData();
  });
}

void GameServices::OnShowLeaderBoard() {
  if (platform_->IsAuthenticated()) {
    platform_->ShowLeaderboardUI(leaderboard_maior_fase);
    Debug("Mostra Leaderboard?\n");
  } else {
    Debug("Login para Leaderboard\n");
    // The screen does not open by itself once this login succeeds; the player has to use the
    // control again.
    Login();
  }
}

void GameServices::ShowRows(const engine::LeaderboardView& view) {
  if (!leaderboardScreen) return;
  // Before the cloud sign-in has succeeded uid is empty, so the platform's own id is used to find
  // the player's row.
  leaderboardScreen->Show(view, uid.empty() ? platform_->LocalUserId() : uid);
}

void GameServices::OnAddScoreToLeaderBoard() {
  if (!platform_->IsAuthenticated() || !platform_->HasLeaderboard()) return;
  Debug("Update ");
  // With no board present the score posted is 0.
  const std::int64_t score = BoardState::Instance ? static_cast<std::int64_t>(BoardState::Instance->Level) : 0;
  engine::Ref<GameServices> self(this);
  platform_->ReportScore(score, leaderboard_maior_fase, [self](bool success) {
    if (!self) return;  // an answer for a run that has ended
    Log::Info(success ? "Update Score Success" : "Update Score Fail");
    self->Debug(success ? "Leaderboard\n" : "Fail Leaderboard\n");
  });
}

void GameServices::UpdateAchievements() {}

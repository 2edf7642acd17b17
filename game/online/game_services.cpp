#include "game/online/game_services.h"

#include "game/board/level_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

GameServices* GameServices::Instance = nullptr;
std::string GameServices::uid;

void GameServices::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::DestroyNewcomer);
}

void GameServices::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}

// No game-services platform on this build: the player stays signed out.
void GameServices::Login() {}

void GameServices::OnShowLeaderBoard() {
  if (!authenticated) Login();
}

void GameServices::OnAddScoreToLeaderBoard() {
  if (!authenticated) return;
  lastPostedScore = LevelManager::Instance ? static_cast<std::int64_t>(LevelManager::Instance->Level) : 0;
  engine::Log::Info("Update Score Success");
}

void GameServices::UpdateAchievements() {}

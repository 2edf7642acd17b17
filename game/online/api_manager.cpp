#include "game/online/api_manager.h"

#include "game/persistence/player_saves.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/storage/preference_store.h"

APIManager* APIManager::Instance = nullptr;

void APIManager::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::DestroyNewcomer);
}

void APIManager::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}

void APIManager::TestNeedUpload(const std::string& key) {
  auto& store = PlayerSaves::Store();
  if (store.HasKey("NeedUpload")) return;
  for (const auto& k : allKeysDownload) {
    if (k == key) {
      store.SetInt("NeedUpload", 1);
      return;
    }
  }
}

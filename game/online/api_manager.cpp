#include "game/online/api_manager.h"

#include "game/persistence/player_saves.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/storage/preference_store.h"

APIManager* APIManager::Instance = nullptr;

void APIManager::Awake() {
  if (Instance && Instance != this) {
    scene().Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void APIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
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

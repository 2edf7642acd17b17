#include "game/online/api_manager.h"

#include "game/online/cloud_document.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/online/online_tuning.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"
#include "platform/services/cloud/cloud_service.h"
#include "platform/services/game_services/game_services_service.h"
#include "platform/storage/preference_store.h"

namespace Log = engine::Log;

APIManager* APIManager::Instance = nullptr;
engine::Event<TierFourUnlock*> APIManager::InventoryDownloaded;

namespace {
constexpr const char* kMalformed = "cloud: the progress document lacks a field or holds one of another type";

void ShowResult(int success) {
  if (Feedback::Instance) Feedback::Instance->ChangeDownloadConfigStats(success);
}

}  // namespace

void APIManager::Awake() {
  if (!engine::RegisterInstance(Instance, this, engine::InstanceRule::DestroyNewcomer)) return;
  db = &engine::CloudService::Get();
  listens_.Add(PlayerSaves::BeforeGuardedWrite, [this](const std::string& key) { TestNeedUpload(key); });
}

void APIManager::OnDestroy() {
  listens_.DropAll();
  engine::UnregisterInstance(Instance, this);
}

void APIManager::OnApplicationPause(bool) { OnUploadData(); }
void APIManager::OnApplicationQuit() { OnUploadData(); }

bool APIManager::SignedIn() { return engine::GameServicesService::Get().IsAuthenticated() && !GameServices::uid.empty(); }

void APIManager::OnUploadData() {
  Log::Info("OnUploadData");
  if (!canUpload) {
    Log::Info("Can't Upload");
    OnDownloadUpdateID();
    return;
  }
  if (!NeedsUpload()) {
    Log::Info("UPLOAD DESNECESSARIO");
    return;
  }
  if (!SignedIn() || !db) return;
  Log::Info("Starting Upload");
  auto& services = engine::GameServicesService::Get();
  const CloudDocument doc = CloudDocument::FromPreferences(services.LocalUserId(), services.LocalUserName());
  engine::Ref<APIManager> self(this);
  const std::uint64_t marks = mirroredWrites_;
  db->WriteDocument(collection, GameServices::uid, doc.ToJson(), [self, marks](const engine::CloudWriteResult& r) {
    if (!self) return;
    if (r.status != engine::CloudStatus::Ok) {
      Log::Error("Algo deu ruim");
      return;
    }
    self->Uploaded(marks);
  });
}

void APIManager::Uploaded(std::uint64_t marksAtStart) {
  PlayerSaves::SetInt("UpdateID", PlayerSaves::GetInt("UpdateID", 0) + 1);
  // A mirrored value written while the document was on its way is not in it: keep the mark so
  // the next tick sends it.
  if (mirroredWrites_ == marksAtStart) {
    PlayerSaves::DeleteKey("NeedUpload");
    markRefused_ = false;
  }
  Log::Info("Added data to the document in the users collection");
}

void APIManager::OnDownloadUpdateID() {
  Log::Info("OnDownloadUpdateID");
  if (!SignedIn() || !db) {
    Log::Info("OnDownloadUpdateID: Not Authenticated");
    // One retry chain, however many calls come while signed out.
    if (!IsInvoking(kRetryTimer))
      Invoke(
          kRetryTimer, [this] { OnUploadData(); }, online_tuning::kSignedOutRetryDelay);
    return;
  }
  Log::Info("OnDownloadUpdateID: Authenticated");
  engine::Ref<APIManager> self(this);
  db->ReadDocument(collection, GameServices::uid, [self](const engine::CloudReadResult& r) {
    if (!self) return;
    int cloud = 0;
    if (r.status == engine::CloudStatus::Ok) {
      const std::optional<CloudDocument> doc = CloudDocument::FromJson(r.document);
      if (!doc) {
        Log::Error(kMalformed);
        return;
      }
      cloud = doc->UpdateID;
    } else if (r.status != engine::CloudStatus::NotFound) {
      return;  // a failed read changes nothing; the next pause, resume or sign-in checks again
    }
    const int local = PlayerSaves::GetInt("UpdateID");
    if (local < cloud) {
      if (Feedback::Instance) Feedback::Instance->ActiveDownloadWarning();
      self->updateIDcloud = cloud;
      return;
    }
    self->canUpload = true;
    // One repeating timer, however many checks pass.
    if (!self->IsInvoking(kUploadTimer)) {
      APIManager* api = self.get();
      api->InvokeRepeating(
          kUploadTimer, [api] { api->OnUploadData(); }, online_tuning::kUploadFirstDelay, online_tuning::kUploadRepeatRate);
    }
  });
}

void APIManager::OnDownloadData() {
  Log::Info("OnDownloadData");
  if (GameServices::uid.empty() || !db) return;
  engine::Ref<APIManager> self(this);
  db->ReadDocument(collection, GameServices::uid, [self](const engine::CloudReadResult& r) {
    if (!self || r.status != engine::CloudStatus::Ok) return;  // no document, or a failed read: nothing
    Log::Info("Getting Values");
    const std::optional<CloudDocument> doc = CloudDocument::FromJson(r.document);
    if (!doc) {
      Log::Error(kMalformed);
      ShowResult(0);
      return;
    }
    if (PlayerSaves::GetInt("UpdateID") >= doc->UpdateID) {
      Log::Info("NO DOWNLOAD");
      ShowResult(2);
      return;
    }
    Log::Info("Setting Values");
    PlayerSaves::SetInt("UpdateID", doc->UpdateID + 1);
    PlayerSaves::SetInt("HighScore", doc->HighScore);
    PlayerSaves::SetInt("Chests", doc->Chests);
    PlayerSaves::SetInt("Coins", doc->Coins);
    PlayerSaves::SetString("JsonInventory", doc->JsonInventory);
    InventoryDownloaded.Raise(self->tierFourUnlock);
    ShowResult(1);
  });
}

void APIManager::OnIgnoreData() { PlayerSaves::SetInt("UpdateID", updateIDcloud); }

void APIManager::TestNeedUpload(const std::string& key) {
  for (const auto& k : allKeysDownload) {
    if (k != key) continue;
    ++mirroredWrites_;
    if (!PlayerSaves::Store().HasKey("NeedUpload")) WriteMark();
    return;
  }
}

bool APIManager::NeedsUpload() {
  if (PlayerSaves::HasKey("NeedUpload")) return true;
  if (!markRefused_) return false;
  // A store that works again keeps the mark for a later run, should this one not upload.
  WriteMark();
  return true;
}

bool APIManager::WriteMark() {
  auto& store = PlayerSaves::Store();
  if (store.SetInt("NeedUpload", 1)) {
    markRefused_ = false;
    return true;
  }
  if (!markRefused_)
    Log::Error("APIManager: \"NeedUpload\" could not be saved (" + store.LastError() +
               "); the change is uploaded in this run, and the mark is written again once the store takes it");
  markRefused_ = true;
  return false;
}

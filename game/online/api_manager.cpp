#include "game/online/api_manager.h"

#include "game/online/cloud_document.h"
#include "game/online/feedback.h"
#include "game/online/game_services.h"
#include "game/online/online_tuning.h"
#include "game/online/progress_version.h"
#include "game/persistence/player_saves.h"
#include "platform/core/log.h"
#include "platform/core/main_thread.h"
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
constexpr const char* kUnreadable = "cloud: the progress document cannot be read";

// Result codes passed to the feedback: 0 for a malformed document, 1 for progress applied, 2 when
// the local version is already as high as the cloud's.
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

void APIManager::OnApplicationQuit() {
  OnUploadData();
  // The cloud is torn down right after the quit: let the upload land (and the one coalesced
  // behind it), for a while. One still on its way then keeps the mark for the next run.
  if (uploading_) engine::MainThread::RunUntil([this] { return !uploading_; }, online_tuning::kQuitUploadWait);
}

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
  // Every document carries the version before its own upload's increment, so a second one sent
  // before the first lands would carry a stale one: it is built when the first completes.
  if (uploading_) {
    uploadAgain_ = true;
    Log::Info("Upload already on its way: the next one is sent when it lands");
    return;
  }
  Log::Info("Starting Upload");
  // From its first upload on, the device counts as one that has synced.
  if (!progress_version::Stored()) progress_version::StoreLocal(0);
  auto& services = engine::GameServicesService::Get();
  const CloudDocument doc = CloudDocument::FromPreferences(services.LocalUserId(), services.LocalUserName());
  engine::Ref<APIManager> self(this);
  const std::uint64_t marks = mirroredWrites_;
  uploading_ = true;
  db->WriteDocument(collection, GameServices::uid, doc.ToJson(), [self, marks](const engine::CloudWriteResult& r) {
    if (!self) return;
    self->uploading_ = false;
    if (r.status != engine::CloudStatus::Ok) Log::Error("Algo deu ruim");
    else self->Uploaded(marks);
    if (self->uploadAgain_) {
      self->uploadAgain_ = false;
      self->OnUploadData();
    }
  });
}

void APIManager::Uploaded(std::uint64_t marksAtStart) {
  progress_version::StoreLocal(std::int64_t{progress_version::Local()} + 1);
  // A mirrored value written while the document was on its way is not in it: keep the mark so
  // the next upload sends it.
  if (mirroredWrites_ == marksAtStart) {
    PlayerSaves::DeleteKey("NeedUpload");
    markRefused_ = false;
  }
  Log::Info("Added data to the document in the users collection");
}

SaveSummary APIManager::LocalSave() {
  return {PlayerSaves::GetInt("HighScore", 1), PlayerSaves::GetInt("Coins", 0), PlayerSaves::GetInt("Chests", 0)};
}

void APIManager::Warn(const std::optional<CloudDocument>& cloud) {
  CloudWarning w;
  w.thisDevice = LocalSave();
  if (cloud) w.cloud = SaveSummary{cloud->HighScore, cloud->Coins, cloud->Chests};
  warnedUnreadable_ = !cloud;
  updateIDcloud = cloud ? cloud->UpdateID : progress_version::Local();
  if (Feedback::Instance) Feedback::Instance->ActiveDownloadWarning(w);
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
    std::optional<CloudDocument> doc;
    std::string why;
    if (r.status == engine::CloudStatus::Ok) doc = CloudDocument::FromJson(r.document, &why);
    else if (r.status == engine::CloudStatus::Unreadable) why = r.error;
    else if (r.status != engine::CloudStatus::NotFound) return;  // a failed read changes nothing; the next pause, resume or sign-in checks again
    const bool found = r.status != engine::CloudStatus::NotFound;
    if (found && !doc && !self->replaceUnreadable_) {
      // Nothing in it can be taken; the player may replace it with this device's progress.
      Log::Error(std::string(kUnreadable) + " (" + why + "); keeping this device's progress replaces it");
      self->Warn(std::nullopt);
      return;
    }
    // A fresh device level with the cloud has not seen that progress: it would upload its own
    // over it.
    if (doc && (progress_version::Local() < doc->UpdateID || !progress_version::Stored())) {
      self->Warn(doc);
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
    if (!self) return;
    if (r.status == engine::CloudStatus::Unreadable) {
      Log::Error(std::string(kUnreadable) + " (" + r.error + ")");
      ShowResult(0);
      return;
    }
    if (r.status != engine::CloudStatus::Ok) return;  // no document, or a failed read: nothing
    Log::Info("Getting Values");
    std::string why;
    const std::optional<CloudDocument> doc = CloudDocument::FromJson(r.document, &why);
    if (!doc) {
      Log::Error(std::string(kUnreadable) + " (" + why + ")");
      ShowResult(0);
      return;
    }
    // A fresh device takes what it is given even level with it.
    if (progress_version::Local() >= doc->UpdateID && progress_version::Stored()) {
      Log::Info("NO DOWNLOAD");
      ShowResult(2);
      return;
    }
    Log::Info("Setting Values");
    progress_version::StoreLocal(std::int64_t{doc->UpdateID} + 1);
    PlayerSaves::SetInt("HighScore", doc->HighScore);
    PlayerSaves::SetInt("Chests", doc->Chests);
    PlayerSaves::SetInt("Coins", doc->Coins);
    PlayerSaves::SetString("JsonInventory", doc->JsonInventory);
    InventoryDownloaded.Raise(self->tierFourUnlock);
    ShowResult(1);
  });
}

void APIManager::OnIgnoreData() {
  progress_version::StoreLocal(updateIDcloud);
  if (!warnedUnreadable_) return;
  // Keeping this device's progress over a document that cannot be read replaces it: the next
  // check lets uploads through, and the upload is marked so it happens.
  replaceUnreadable_ = true;
  if (!PlayerSaves::Store().HasKey("NeedUpload")) WriteMark();
}

void APIManager::TestNeedUpload(const std::string& key) {
  for (const auto& k : allKeysDownload) {
    if (k != key) continue;
    // Counted even when the mark already exists, because an upload may be under way and must learn
    // of this write. Returning at the first match counts a key listed twice only once.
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
  // True even if the store refused again: the change is still waiting, whether or not its mark
  // could be saved.
  return true;
}

bool APIManager::WriteMark() {
  auto& store = PlayerSaves::Store();
  if (store.SetInt("NeedUpload", 1)) {
    markRefused_ = false;
    return true;
  }
  // Only the first refusal in a row is logged; the flag silences repeats until a mark is stored or
  // an upload clears it.
  if (!markRefused_)
    Log::Error("APIManager: \"NeedUpload\" could not be saved (" + store.LastError() +
               "); the change is uploaded in this run, and the mark is written again once the store takes it");
  markRefused_ = true;
  return false;
}

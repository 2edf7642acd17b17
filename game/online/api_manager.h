// APIManager: cloud save sync. The best level, coins, chests and inventory are mirrored to one
// document per player in the cloud collection "users" (id GameServices::uid). A version number,
// "UpdateID", kept locally and in the document, decides the direction: a device behind the cloud
// warns and lets the player take the cloud progress or keep the local one; otherwise uploads are
// allowed and the whole document is rewritten whenever a mirrored value has changed.
//
// Requests go to the installed cloud back-end; their completions run on the main thread and do
// nothing once this component is gone. At most one signed-out retry and one repeating upload
// timer are ever pending, and one upload in flight, however often the sync entry is called.
//
// A fresh device (no version stored) that finds a cloud document is always warned, even level
// with it; a document it cannot read is shown too, and keeping this device's progress replaces
// it. The warning shows both saves.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/online/cloud_document.h"
#include "game/online/feedback.h"

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class CloudBackend;
}
class TierFourUnlock;

class APIManager : public engine::Component {
 public:
  /// The one instance; a second APIManager destroys its own object at creation.
  static APIManager* Instance;

  /// Timed-call names of the repeating upload and of the signed-out retry.
  static constexpr const char* kUploadTimer = "OnUploadData";
  static constexpr const char* kRetryTimer = "OnUploadDataRetry";

  /// The cloud document database, taken at creation.
  engine::CloudBackend* db = nullptr;
  /// Preference keys whose writes mark the progress for upload (authored; empty by default).
  std::vector<std::string> allKeysDownload;
  /// Cloud collection of the progress documents.
  std::string collection = "users";
  /// Uploads allowed; false at start, set by the version check.
  bool canUpload = false;
  /// Cloud version seen by the last version check that found the device behind.
  int updateIDcloud = 0;
  /// Owns the tier-4 kinds again after a download (authored).
  TierFourUnlock* tierFourUnlock = nullptr;

  /// The sync entry: the version check while uploads are blocked, else an upload when marked.
  void OnUploadData();
  /// The version check.
  void OnDownloadUpdateID();
  /// The warning's "take the cloud progress" answer.
  void OnDownloadData();
  /// The warning's "keep the local progress" answer; over an unreadable document it also lets
  /// the next check pass and marks the progress for upload, so the document is replaced.
  void OnIgnoreData();
  /// Called before every guarded write: when "NeedUpload" is absent and `key` is one of
  /// allKeysDownload, writes "NeedUpload" = 1 straight into the store (no tag). A store that
  /// refuses the mark gets one error line; the need to upload is then kept in memory, so this run
  /// still uploads, and the mark is written again at the next sync entry or mirrored write.
  void TestNeedUpload(const std::string& key);

  /// Signed in: the game-services user is authenticated and uid is set.
  static bool SignedIn();

  /// Raised when a download has written the cloud's values into the store, with the authored
  /// tier-4 unlock: the selection screen makes the downloaded inventory the live one, then the
  /// unlock runs, then the kind buttons are refreshed (the collection sits above the cloud).
  static engine::Event<TierFourUnlock*> InventoryDownloaded;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  /// Starts the last upload and waits for it, bounded (online_tuning::kQuitUploadWait).
  void OnApplicationQuit() override;

  /// An upload is on its way.
  bool Uploading() const { return uploading_; }

 private:
  void Uploaded(std::uint64_t marksAtStart);
  static SaveSummary LocalSave();
  // Shows the warning with this device's save and the cloud's (none: unreadable).
  void Warn(const std::optional<CloudDocument>& cloud);
  bool uploading_ = false;
  // A sync entry came while the upload was on its way: it runs again when that lands.
  bool uploadAgain_ = false;
  // The last warning was about a document that cannot be read.
  bool warnedUnreadable_ = false;
  // The player chose to replace the unreadable document with this device's progress.
  bool replaceUnreadable_ = false;
  // The mark is in the store, or wanted there and refused by it (then retried).
  bool NeedsUpload();
  bool WriteMark();
  // Writes of mirrored keys so far; an upload clears the mark only when none came while it ran.
  std::uint64_t mirroredWrites_ = 0;
  // A mirrored value changed but the store refused the mark.
  bool markRefused_ = false;
  engine::Subscriptions listens_;
};

// APIManager: cloud save sync: the upload mark set when a mirrored key is written, and the switch
// that allows uploads. A stand-in until cloud sync is built: nothing is uploaded.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

class APIManager : public engine::Component {
 public:
  /// The one instance; a second APIManager destroys its own object at creation.
  static APIManager* Instance;

  /// Preference keys whose writes mark the progress for upload (authored; empty by default).
  std::vector<std::string> allKeysDownload;
  /// Cloud collection of the progress documents.
  std::string collection = "users";
  /// Uploads allowed; false at start, set by the version check.
  bool canUpload = false;
  /// Cloud version seen by the last version check that found the device behind.
  int updateIDcloud = 0;

  /// Called before every guarded write: when "NeedUpload" is absent and `key` is one of
  /// allKeysDownload, writes "NeedUpload" = 1 straight into the store (no tag).
  void TestNeedUpload(const std::string& key);

  void Awake() override;
  void OnDestroy() override;
};

// The page's cloud: CouchDB through the browser's fetch, or off. The embedded store is a desktop
// back-end (SQLite underneath), so "local", the desktop's default, is off here. A page has no
// files: the password comes from the cloud-password setting only.
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/cloud/off_cloud.h"
#include "platform/services/cloud/open_cloud.h"

namespace engine {

namespace cs = cloud_settings;

std::filesystem::path DefaultCloudDir() { return Settings::GetOr(cs::kCloudDir, "brickshot-cloud"); }

std::optional<std::string> CloudPasswordText() { return Settings::Get(cs::kPassword); }

std::optional<std::string> CloudPassword(std::string* refused) {
  if (auto file = Settings::Get(cs::kPasswordFile); file && !file->empty()) {
    *refused = "cloud: a page reads no files, so cloud-password-file cannot be used (set cloud-password)";
    return std::nullopt;
  }
  return Settings::GetOr(cs::kPassword, "");
}

std::unique_ptr<CloudBackend> OpenCloud(const CloudUser&, bool, bool) {
  const std::string kind = Settings::GetOr(cs::kCloud, "local");
  if (kind == "off") return std::make_unique<OffCloud>();
  if (kind == "local") {
    Log::Info("cloud: the embedded store is not offered in the browser; the cloud is off");
    return std::make_unique<OffCloud>();
  }
  if (kind == "couchdb") {
    // The client waits for each exchange on a worker thread, and the page is built without threads.
    Log::Error("cloud: this page was built without threads, which the CouchDB client needs; the cloud is off");
    return std::make_unique<OffCloud>();
  }
  Log::Error("cloud: unknown cloud setting \"" + kind + "\" (couchdb or off); the cloud is off");
  return std::make_unique<OffCloud>();
}

}  // namespace engine

/*
 * Turns the settings into one ready cloud back-end. OpenCloud picks the kind and asks
 * DefaultCloudDir for the embedded store's folder or CloudPassword for the CouchDB login. Bad
 * configuration ends in an OffCloud rather than in null or an exception, so the game can run on
 * without a cloud.
 */
#include "platform/services/cloud/open_cloud.h"

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/cloud/cloud_settings.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/embedded_cloud.h"
#include "platform/services/cloud/off_cloud.h"
#include "platform/storage/data_dir.h"

namespace engine {

namespace cs = cloud_settings;

std::filesystem::path DefaultCloudDir() {
  if (auto dir = Settings::Get(cs::kCloudDir); dir && !dir->empty()) return *dir;
  // Beside the data folder, not in it: with data in /home/data the store goes to
  // /home/brickshot-cloud.
  return DefaultDataDir().parent_path() / "brickshot-cloud";
}

std::optional<std::string> CloudPassword() {
  if (auto file = Settings::Get(cs::kPasswordFile); file && !file->empty()) {
    std::ifstream in(*file);
    std::string line;
    // An empty file also fails here, since getline finds no line; a file with a blank first line
    // gives an empty password instead.
    if (!in || !std::getline(in, line)) return std::nullopt;
    // getline strips only the newline, so a file with Windows line ends would otherwise add a
    // carriage return to the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  return Settings::GetOr(cs::kPassword, "");
}

std::unique_ptr<CloudBackend> OpenCloud(const CloudUser& profile, bool inMemory, bool inlineRequests) {
  const std::string kind = Settings::GetOr(cs::kCloud, "local");
  if (kind == "off") return std::make_unique<OffCloud>();
  if (kind == "local") {
    const bool dirSet = Settings::Get(cs::kCloudDir).has_value();
    const auto threading = inlineRequests ? EmbeddedCloud::Threading::Inline : EmbeddedCloud::Threading::Worker;
    if (inMemory && !dirSet) return std::make_unique<EmbeddedCloud>(std::nullopt, profile, threading);
    return std::make_unique<EmbeddedCloud>(DefaultCloudDir(), profile, threading);
  }
  if (kind == "couchdb") {
    CouchDbConfig c;
    c.url = Settings::GetOr(cs::kUrl, "");
    c.user = Settings::GetOr(cs::kUser, "");
    std::optional<std::string> password = CloudPassword();
    // Null means a named file could not be read. An unset password is an empty string and goes on
    // to CouchDB.
    if (!password) {
      Log::Error("cloud: cannot read the file named by cloud-password-file; the cloud is off");
      return std::make_unique<OffCloud>();
    }
    c.password = std::move(*password);
    c.http.caFile = Settings::GetOr(cs::kCaFile, "");
    c.http.connectTimeoutMs = Settings::GetInt(cs::kConnectTimeoutMs, cs::kDefaultConnectTimeoutMs);
    c.http.timeoutMs = Settings::GetInt(cs::kTimeoutMs, cs::kDefaultTimeoutMs);
    return std::make_unique<CouchDbCloud>(std::move(c));
  }
  Log::Error("cloud: unknown cloud setting \"" + kind + "\" (local, couchdb or off); the cloud is off");
  return std::make_unique<OffCloud>();
}

}  // namespace engine

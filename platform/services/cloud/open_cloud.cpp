/*
 * Turns the cloud settings into a back-end object. OpenCloud picks the kind and, for couchdb, gets
 * the password through CloudPassword, which checks the permissions of the file holding it. Bad
 * settings do not give a null pointer: an unknown kind or a refused password is logged and ends in
 * OffCloud. CloudPasswordText reads the same sources without the permission check.
 */
#include "platform/services/cloud/open_cloud.h"

#include <sys/stat.h>

#include <cstdio>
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
  // An empty setting counts as unset. With a default data folder of /d/game the fallback is
  // /d/brickshot-cloud.
  if (auto dir = Settings::Get(cs::kCloudDir); dir && !dir->empty()) return *dir;
  return DefaultDataDir().parent_path() / "brickshot-cloud";
}

namespace {

std::optional<std::string> FirstLine(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  // An empty file gives nothing, while a file with a blank first line gives an empty string.
  if (!in || !std::getline(in, line)) return std::nullopt;
  // getline removes only the newline, so a file with Windows line ends would leave a carriage
  // return in the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// Why `file` is too open to hold a password, or empty: any access for the group or others.
std::string TooOpen(const std::string& file) {
  struct stat st {};
  // 0600 passes, while 0640 is refused for its group read bit. A failed stat also returns empty,
  // so an unreadable file must be caught by the caller.
  if (::stat(file.c_str(), &st) != 0 || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return {};
  char mode[8];
  // The mask drops the file-type bits, leaving at most four octal digits, which fit the buffer
  // with their null.
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  return std::string("cloud: permissions ") + mode + " for '" + file +
         "' are too open: others on this machine can read the password in it, so it is ignored (chmod 600 it)";
}

// The settings file a value came from ("FILE:LINE"), or empty for the command line and the
// environment.
std::string SettingsFileOf(const std::string& key) {
  const std::optional<std::string> origin = Settings::Origin(key);
  if (!origin || *origin == "the command line" || origin->rfind("BRICKSHOT_", 0) == 0) return {};
  // Searched from the end, so a path may itself contain a colon: "a:b.conf:12" gives "a:b.conf".
  const std::size_t colon = origin->rfind(':');
  return colon == std::string::npos ? *origin : origin->substr(0, colon);
}

}  // namespace

std::optional<std::string> CloudPasswordText() {
  // Once a password file is named, an unreadable one gives nothing; there is no fallback to
  // cloud-password.
  if (auto file = Settings::Get(cs::kPasswordFile); file && !file->empty()) return FirstLine(*file);
  return Settings::Get(cs::kPassword);
}

// `refused` must not be null. No password set at all is not a refusal: that gives an empty string,
// while nullopt means the caller must not go on.
std::optional<std::string> CloudPassword(std::string* refused) {
  if (auto file = Settings::Get(cs::kPasswordFile); file && !file->empty()) {
    std::optional<std::string> line = FirstLine(*file);
    if (!line) *refused = "cloud: cannot read the file named by cloud-password-file";
    else *refused = TooOpen(*file);
    if (!refused->empty()) return std::nullopt;
    return line;
  }
  // Only a value from a settings file has a file to check; the command line and the environment
  // give an empty name here.
  if (const std::string file = SettingsFileOf(cs::kPassword); !file.empty()) {
    *refused = TooOpen(file);
    if (!refused->empty()) return std::nullopt;
  }
  return Settings::GetOr(cs::kPassword, "");
}

std::unique_ptr<CloudBackend> OpenCloud(const CloudUser& profile, bool inMemory, bool inlineRequests) {
  const std::string kind = Settings::GetOr(cs::kCloud, "local");
  if (kind == "off") return std::make_unique<OffCloud>();
  if (kind == "local") {
    const bool dirSet = Settings::Get(cs::kCloudDir).has_value();
    const auto threading = inlineRequests ? EmbeddedCloud::Threading::Inline : EmbeddedCloud::Threading::Worker;
    // A cloud-dir that is set wins over inMemory, so such a run still uses the file.
    if (inMemory && !dirSet) return std::make_unique<EmbeddedCloud>(std::nullopt, profile, threading);
    return std::make_unique<EmbeddedCloud>(DefaultCloudDir(), profile, threading);
  }
  if (kind == "couchdb") {
    CouchDbConfig c;
    c.url = Settings::GetOr(cs::kUrl, "");
    c.user = Settings::GetOr(cs::kUser, "");
    std::string refused;
    std::optional<std::string> password = CloudPassword(&refused);
    // Refusal turns the cloud off instead of trying the server with an empty password.
    if (!password) {
      Log::Error(refused + "; the cloud is off");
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

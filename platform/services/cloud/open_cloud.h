// The cloud back-end the settings choose (cloud = local | couchdb | off).
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/cloud/cloud_backend.h"

namespace engine {

/// The embedded store's folder: the cloud-dir setting, else brickshot-cloud beside the default
/// data folder.
std::filesystem::path DefaultCloudDir();

/// The CouchDB password: the first line of the file named by cloud-password-file when that is set,
/// else the cloud-password setting. Nothing, with why in `refused`, when the file cannot be read,
/// or when others on this machine could read the file the password is in (the password file, or
/// the settings file that holds cloud-password), as ssh refuses a private key such a file holds.
std::optional<std::string> CloudPassword(std::string* refused);
/// The password's text wherever it is written, readable by others or not: what error reports
/// must blank.
std::optional<std::string> CloudPasswordText();

/// `profile`: who the embedded store signs in as. `inMemory`: with no cloud-dir set, the embedded
/// store lives in memory (runs that keep their preferences in memory share nothing either).
/// `inlineRequests`: the embedded store answers on the next frame without a worker thread.
/// An unknown cloud setting or an unreadable password file logs one error line and turns the
/// cloud off.
std::unique_ptr<CloudBackend> OpenCloud(const CloudUser& profile, bool inMemory, bool inlineRequests);

}  // namespace engine

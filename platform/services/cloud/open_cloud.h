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

/// The CouchDB password: the first line of the file named by cloud-password-file when that is set
/// (nothing when it cannot be read), else the cloud-password setting.
std::optional<std::string> CloudPassword();

/// `profile`: who the embedded store signs in as. `inMemory`: with no cloud-dir set, the embedded
/// store lives in memory (runs that keep their preferences in memory share nothing either).
/// `inlineRequests`: the embedded store answers on the next frame without a worker thread.
/// An unknown cloud setting or an unreadable password file logs one error line and turns the
/// cloud off.
std::unique_ptr<CloudBackend> OpenCloud(const CloudUser& profile, bool inMemory, bool inlineRequests);

}  // namespace engine

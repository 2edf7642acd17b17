// The process-wide cloud back-end. The program's services scope installs the one the settings
// choose; until one is installed, Get() hands out a back-end that refuses every request.
#pragma once
#include <memory>

#include "platform/services/cloud/cloud_backend.h"

namespace engine::CloudService {
/// The installed back-end (never null).
CloudBackend& Get();
/// The `cloud` setting turned the cloud off (or none is installed): a choice, not a failure, so
/// callers skip the cloud rather than report its refusals as errors.
bool IsOff();
/// The installed back-end, or null when none is installed yet.
CloudBackend* Installed();
/// Installs `backend` (null: the refusing one). Returns the previous one.
std::unique_ptr<CloudBackend> Install(std::unique_ptr<CloudBackend> backend);
}  // namespace engine::CloudService

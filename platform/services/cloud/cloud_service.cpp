/*
 * Keeps the process's one cloud back-end in a function-local static and swaps it on request. Get
 * fills an empty slot with an OffCloud, so callers need no null check, while Installed reports the
 * slot as it stands.
 */
#include "platform/services/cloud/cloud_service.h"

#include <string_view>

#include "platform/services/cloud/off_cloud.h"

namespace engine {

const char* CloudStatusName(CloudStatus status) {
  switch (status) {
    case CloudStatus::Ok: return "ok";
    case CloudStatus::NotFound: return "not found";
    case CloudStatus::Failed: return "failed";
    case CloudStatus::Cancelled: return "cancelled";
    case CloudStatus::Unreadable: return "unreadable";
  }
  return "?";
}

namespace CloudService {
namespace {
std::unique_ptr<CloudBackend>& Slot() {
  static std::unique_ptr<CloudBackend> backend;
  return backend;
}
}  // namespace

bool IsOff() { return std::string_view(Get().Kind()) == "off"; }

CloudBackend& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<OffCloud>();
  return *s;
}

CloudBackend* Installed() { return Slot().get(); }

// A reference from an earlier Get stays valid only while the caller keeps the returned pointer.
std::unique_ptr<CloudBackend> Install(std::unique_ptr<CloudBackend> backend) {
  std::unique_ptr<CloudBackend> old = std::move(Slot());
  Slot() = std::move(backend);
  return old;
}
}  // namespace CloudService

}  // namespace engine

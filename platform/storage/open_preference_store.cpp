#include "platform/storage/open_preference_store.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"

namespace engine {

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    Log::Error("data folder " + dataDir.string() + " cannot be created: " + ec.message() +
               "; preferences are kept in memory only");
    return std::make_unique<InMemoryPreferenceStore>();
  }
  if (auto store = SqlitePreferenceStore::Open(dataDir / SqlitePreferenceStore::kFileName)) return store;
  Log::Error("preferences are kept in memory only and will be lost on exit");
  return std::make_unique<InMemoryPreferenceStore>();
}

}  // namespace engine

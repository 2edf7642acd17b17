#include "platform/storage/open_preference_store.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/overlay_preference_store.h"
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
  const std::filesystem::path file = dataDir / SqlitePreferenceStore::kFileName;
  if (auto store = SqlitePreferenceStore::Open(file)) {
    if (!store->ReadOnly()) return store;
    // The player's progress is shown as it is; the file is never written, so it is whole for
    // when it takes writes again.
    Log::Error("preferences file " + file.string() + " cannot be written (" + store->ReadOnlyReason() +
               "); the game shows what it holds, and changes made now will not be kept");
    return std::make_unique<OverlayPreferenceStore>(std::move(store));
  }
  Log::Error("preferences are kept in memory only and will be lost on exit");
  return std::make_unique<InMemoryPreferenceStore>();
}

}  // namespace engine

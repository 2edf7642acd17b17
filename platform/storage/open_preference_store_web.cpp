// The game's preference store in the browser: IndexedDB, else memory.
#include "platform/core/log.h"
#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/indexeddb_preference_store.h"
#include "platform/storage/open_preference_store.h"

namespace engine {

// The page has no data folder: the database is the page's (indexeddb_preference_store.h).
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path&) {
  std::string why;
  if (auto store = IndexedDbPreferenceStore::Open(&why)) return store;
  Log::Error("this browser keeps no preferences (" + why +
             "); they are kept in memory only and will be lost when the page closes");
  return std::make_unique<InMemoryPreferenceStore>();
}

}  // namespace engine

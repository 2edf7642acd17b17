#include "app/web/web_store.h"

#include <filesystem>

#include "platform/storage/indexeddb_preference_store.h"
#include "platform/storage/open_preference_store.h"

namespace web {
namespace {
bool lasts = false;
}

std::unique_ptr<engine::PreferenceStore> OpenPlayerStore() {
  // The page has no data folder; the store falls back to memory, and says so, without IndexedDB.
  std::unique_ptr<engine::PreferenceStore> store = engine::OpenPreferenceStore(std::filesystem::path());
  lasts = dynamic_cast<engine::IndexedDbPreferenceStore*>(store.get()) != nullptr;
  return store;
}

bool PlayerStoreLasts() { return lasts; }

}  // namespace web

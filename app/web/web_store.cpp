#include "app/web/web_store.h"

#include "platform/storage/in_memory_preference_store.h"

namespace web {

std::unique_ptr<engine::PreferenceStore> OpenPlayerStore() { return std::make_unique<engine::InMemoryPreferenceStore>(); }
bool PlayerStoreLasts() { return false; }

}  // namespace web

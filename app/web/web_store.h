// The one place the page chooses its preference store.
#pragma once
#include <memory>

#include "platform/storage/preference_store.h"

namespace web {

/// The player's store in this browser: IndexedDB, or memory where the browser gives no database.
std::unique_ptr<engine::PreferenceStore> OpenPlayerStore();
/// Whether what the last OpenPlayerStore's store holds is there again after a reload.
bool PlayerStoreLasts();

}  // namespace web

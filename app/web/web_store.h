// The one place the page chooses its preference store.
#pragma once
#include <memory>

#include "platform/storage/preference_store.h"

namespace web {

/// The player's store in this browser. For now in memory: the page keeps nothing after the tab
/// closes until the store on IndexedDB is here.
std::unique_ptr<engine::PreferenceStore> OpenPlayerStore();
/// Whether what OpenPlayerStore's store holds is there again after a reload.
bool PlayerStoreLasts();

}  // namespace web

// The game's preference store on this desktop.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/storage/preference_store.h"

namespace engine {

/// Creates `dataDir` if needed and opens `dataDir`/prefs.sqlite3 (SqlitePreferenceStore::Open).
/// A file that takes no writes (read-only, in a read-only folder, on a full disk) is read as it
/// is under an OverlayPreferenceStore, with one error line saying changes will not be kept; the
/// file is never written. When no file can be read at all, one error line and an in-memory
/// store, so the game still runs; nothing is kept after exit in either case.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace engine

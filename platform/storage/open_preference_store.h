// The game's preference store on this desktop.
#pragma once
#include <filesystem>
#include <memory>

#include "platform/storage/preference_store.h"

namespace engine {

/// Creates `dataDir` if needed and opens `dataDir`/prefs.sqlite3 (SqlitePreferenceStore::Open).
/// When no file can be used at all, or the file is read-only, logs an error line and returns an
/// in-memory store so the game still runs; nothing is kept after exit in that case.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace engine

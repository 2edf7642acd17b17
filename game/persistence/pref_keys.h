// Every preference key of the game, its type, whether it is guarded, and its default on read.
// Game code writes the keys as literals where it uses them; this table is what the preference
// tool and the tests read.
#pragma once
#include <array>
#include <string_view>

#include "platform/storage/preference_store.h"

struct PrefKeyInfo {
  std::string_view key;          ///< the preference key
  engine::PrefKind kind;         ///< type of its value
  bool guarded;                  ///< true: written through PlayerSaves with a tag under "Hash" + key
  std::string_view defaultText;  ///< default on read, as text ("" for none / presence only)
};

inline constexpr std::array<PrefKeyInfo, 12> kPrefKeys = {{
    {"Coins", engine::PrefKind::Int, true, "0"},
    {"Chests", engine::PrefKind::Int, true, "0"},
    {"HighScore", engine::PrefKind::Int, true, "0"},  // 1 where the best level is shown or uploaded
    {"JsonInventory", engine::PrefKind::String, true, ""},
    {"Json", engine::PrefKind::String, true, ""},
    {"CheckPoint", engine::PrefKind::Int, true, "1"},
    {"UpdateID", engine::PrefKind::Int, true, "0"},
    {"NeedUpload", engine::PrefKind::Int, false, ""},  // presence only; written as 1 untagged
    {"MuteMusic", engine::PrefKind::Int, true, "0"},
    {"MuteSFX", engine::PrefKind::Int, true, "0"},
    {"AppleUserIdKey", engine::PrefKind::String, false, ""},
    {"JsonInventoryUnread", engine::PrefKind::String, false, ""},  // an inventory text a load could not read whole
}};

/// The table row of `key`, or null for a key the game does not use.
const PrefKeyInfo* FindPrefKey(std::string_view key);

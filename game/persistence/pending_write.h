// The note a guarded write commits before it touches the value and its tag, so that a process
// killed between the two can be finished on the next start. Internal to PlayerSaves.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/preference_store.h"

struct PendingWrite {
  engine::PrefKind kind;  ///< type of the value being written
  std::string key;        ///< the guarded key
  std::string valueText;  ///< decimal integer, CriptPrefs::FloatText(), or the string itself
  bool operator==(const PendingWrite&) const = default;
};

/// "<kind> <key length> <key><value>": any bytes in key and value survive.
std::string EncodePendingWrite(const PendingWrite& w);
/// nullopt for text not made by EncodePendingWrite, or a value that does not read as its kind.
std::optional<PendingWrite> DecodePendingWrite(std::string_view text);

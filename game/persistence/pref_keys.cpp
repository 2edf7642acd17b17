/*
 * Scans the constant key table, so returned rows stay valid forever.
 */
#include "game/persistence/pref_keys.h"

const PrefKeyInfo* FindPrefKey(std::string_view key) {
  for (const auto& k : kPrefKeys)
    if (k.key == key) return &k;
  return nullptr;
}

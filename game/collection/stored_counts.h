// The player's coins and unopened chests as the store and the chest use them.
#pragma once
#include "game/persistence/player_saves.h"

namespace stored_counts {

/// The guarded read of `key` with the value it leaves in force: a value changed outside the game
/// is reset by the first read, and the second gives what now stands, so a forged count is never
/// spent, paid out or written back with a fresh tag.
inline int Verified(const char* key) {
  PlayerSaves::GetInt(key);
  return PlayerSaves::GetInt(key);
}

inline int Coins() { return Verified("Coins"); }
inline int Chests() { return Verified("Chests"); }

}  // namespace stored_counts

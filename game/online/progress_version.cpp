/*
 * Keeps the progress version as a guarded PlayerSaves integer, clamped on read as well as on
 * write.
 */
#include "game/online/progress_version.h"

#include <algorithm>
#include <string>

#include "game/persistence/player_saves.h"
#include "platform/core/log.h"

namespace progress_version {

namespace {
constexpr const char* kKey = "UpdateID";
}

int Local() { return std::clamp(PlayerSaves::GetInt(kKey, 0), 0, kTop); }

bool Stored() { return PlayerSaves::HasKey(kKey); }

void StoreLocal(std::int64_t v) {
  const std::int64_t bounded = std::clamp<std::int64_t>(v, 0, kTop);
  // Local() has to be read before SetInt below: afterwards it would already be kTop and the line
  // would never appear.
  if (v >= kTop && Local() < kTop)
    engine::Log::Error("cloud: the progress version reached its top, " + std::to_string(kTop) +
                       ", and stays there: devices at the top count as level with each other");
  PlayerSaves::SetInt(kKey, static_cast<int>(bounded));
}

}  // namespace progress_version

// The designer's view of the chest economy: N chests opened from the first-run inventory with the
// game's own draw code, printed as one JSON line.
#pragma once
#include <cstdint>
#include <string>

namespace sim {

/// The report of `chests` chests from seed `seed` (the format: README, "brickshot-sim --chests").
std::string ChestReport(long long chests, std::uint64_t seed);

}  // namespace sim

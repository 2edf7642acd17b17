// The shared uniform generator every game draw goes through. Seedable so tests, bots and bug
// reports replay the same game; the algorithm and the range mappings are fixed here so a seed
// means the same game on every machine.
#pragma once
#include <cstdint>

namespace engine::Random {
void Seed(std::uint64_t seed);
/// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float Value();
std::uint64_t NextU64();

/// The generator's whole state, so a scope can put back the sequence it interrupted.
struct State {
  std::uint64_t s[4] = {};
  bool seeded = false;
};
State SaveState();
void RestoreState(const State& state);
}  // namespace engine::Random

/*
 * Produces the shared random numbers: NextU64 advances four words of global state, and the range
 * functions map its output. All callers draw from this one sequence, so an extra draw anywhere
 * shifts every later result.
 */
#include "platform/core/random.h"

namespace engine::Random {
namespace {
// xoshiro256** seeded through splitmix64.
std::uint64_t s[4];
bool seeded = false;
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Seed(std::uint64_t seed) {
  for (auto& v : s) v = SplitMix(seed);
  seeded = true;
}

std::uint64_t NextU64() {
  // Without a seed the first draw uses a fixed one, so unseeded runs repeat too.
  if (!seeded) Seed(0x5EEDull);
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

State SaveState() {
  State st;
  for (int i = 0; i < 4; ++i) st.s[i] = s[i];
  st.seeded = seeded;
  return st;
}

void RestoreState(const State& st) {
  for (int i = 0; i < 4; ++i) s[i] = st.s[i];
  seeded = st.seeded;
}

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because the distance between two ints can exceed an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps the draw unbiased.
  const std::uint64_t limit = ~0ull - (~0ull % span);
  // limit is a multiple of span, so every remainder is equally likely. With span 10, only the top
  // six 64-bit values are drawn again.
  std::uint64_t v;
  do v = NextU64();
  while (v >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(v % span));
}

float Value() {
  // 24 random bits over 2^24 - 1 so both ends are reachable.
  return static_cast<float>(NextU64() >> 40) / 16777215.f;
}

float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }
}  // namespace engine::Random

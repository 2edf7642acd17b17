// std::bit_cast, also where the standard library lacks it (the browser build's libc++): the
// compiler's own builtin is what std::bit_cast is made of.
#pragma once
#include <bit>
#include <cstdint>
#include <type_traits>

namespace engine {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

/// Equal bits, not equal values: +0 and -0 differ, and a NaN is the same as itself. What tells
/// whether setting a float again changes anything stored or drawn.
constexpr bool SameBits(float a, float b) noexcept { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); }

}  // namespace engine

// std::bit_cast, also where the standard library lacks it (the browser build's libc++): the
// compiler's own builtin is what std::bit_cast is made of.
#pragma once
#include <bit>
#include <type_traits>

namespace engine {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace engine

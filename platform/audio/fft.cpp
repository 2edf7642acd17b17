/*
 * Reorders the input by bit-reversed index, then merges transforms of length 2, 4, 8 and so on up
 * to the full size. The result is not scaled by n.
 */
#include "platform/audio/fft.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/core/check.h"

namespace engine::fft {

void Forward(std::span<std::complex<double>> a) {
  const std::size_t n = a.size();
  if (!ENGINE_CHECK(n > 0 && (n & (n - 1)) == 0, "fft size must be a power of two")) return;
  // With n = 8, index 1 (001) trades places with 4 (100); the i < j test keeps a pair from being
  // swapped back.
  for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit-reversed order
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace engine::fft

// A small in-place radix-2 FFT for the sound measurements (chroma, spectrum). Not for the
// audio thread: it is plain and allocation-free, not tuned.
#pragma once
#include <complex>
#include <span>

namespace engine::fft {

/// Forward transform of `data` in place; its size must be a power of two.
void Forward(std::span<std::complex<double>> data);

}  // namespace engine::fft

// Biquad: a second-order filter section (the RBJ cookbook designs), for the music's mix and the
// sound measurements. Double precision, so long renders stay exact to the last bit of a float.
#pragma once
#include <cmath>
#include <numbers>

namespace engine {

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;  // normalised by a0
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
  void Clear() { x1 = x2 = y1 = y2 = 0; }

  static Biquad LowPass(double hz, double rate, double q = std::numbers::sqrt2 / 2) {
    const double w = 2 * std::numbers::pi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return {(1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  static Biquad HighPass(double hz, double rate, double q = std::numbers::sqrt2 / 2) {
    const double w = 2 * std::numbers::pi * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
  }
  /// A bell around `hz`, `gainDb` up (or down).
  static Biquad Peak(double hz, double rate, double gainDb, double q) {
    const double A = std::pow(10.0, gainDb / 40), w = 2 * std::numbers::pi * hz / rate, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha / A;
    return {(1 + alpha * A) / a0, -2 * c / a0, (1 - alpha * A) / a0, -2 * c / a0, (1 - alpha / A) / a0};
  }
  /// Everything above about `hz` lifted by `gainDb`.
  static Biquad HighShelf(double hz, double rate, double gainDb, double q = std::numbers::sqrt2 / 2) {
    const double A = std::pow(10.0, gainDb / 40), w = 2 * std::numbers::pi * hz / rate, c = std::cos(w);
    const double alpha = std::sin(w) / (2 * q), sa = 2 * std::sqrt(A) * alpha;
    const double a0 = (A + 1) - (A - 1) * c + sa;
    return {A * ((A + 1) + (A - 1) * c + sa) / a0, -2 * A * ((A - 1) + (A + 1) * c) / a0, A * ((A + 1) + (A - 1) * c - sa) / a0,
            2 * ((A - 1) - (A + 1) * c) / a0, ((A + 1) - (A - 1) * c - sa) / a0};
  }
};

}  // namespace engine

// The progress version "UpdateID", bounded to what both sides can count: 0 up to kTop, the
// highest the server stores. A version at the top stays there (one line says so), so adding one
// never runs past 32 bits and a stored value out of range is read as its nearest bound.
#pragma once
#include <cstdint>

namespace progress_version {

inline constexpr std::int32_t kTop = 2147483646;

/// Whether `v` is a version a document may carry.
constexpr bool InRange(std::int64_t v) { return v >= 0 && v <= kTop; }
/// The local version: 0 when none is stored, a stored value out of range bounded.
int Local();
/// This device has taken part in a sync (a version is stored): it uploaded, took the cloud's
/// progress or kept its own over it. A device without one is fresh.
bool Stored();
/// Stores `v` (computed in 64 bits, so one past the top does not overflow), bounded to
/// 0..kTop; reaching the top logs one line.
void StoreLocal(std::int64_t v);

}  // namespace progress_version

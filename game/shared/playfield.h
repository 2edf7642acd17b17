// The playfield's measures that the stored numbers are bounded by as well as the scene and the
// launcher: the width between the side walls and the flattest aim. Canvas units.
#pragma once

namespace playfield {

/// Board columns of square cells between the side walls.
inline constexpr int kColumns = 6;
inline constexpr float kCellSize = 170;                ///< canvas units, one cell
inline constexpr float kWidth = kColumns * kCellSize;  ///< 1020, inside the walls
/// A shot's aim, normalised, rises at least this much: a flatter one is raised to it.
inline constexpr float kMinAimY = 0.1f;

}  // namespace playfield

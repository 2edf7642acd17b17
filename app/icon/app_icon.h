// The application icon (menus, docks, the package): a corner of the board drawn with the game's
// own pictures and colours, a ball fired along its aim line at a row of bricks.
#pragma once
#include <cstdint>
#include <vector>

namespace app_icon {

/// RGBA8 rows of a size x size icon, drawn at that size (every size is drawn, none scaled).
std::vector<std::uint8_t> Paint(int size);

}  // namespace app_icon

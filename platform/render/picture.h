// Picture: what a game hands the atlas builder. The renderer knows its pictures only by name;
// what they show and at which sizes is the game's business.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/render/art_canvas.h"

namespace engine {

/// A square picture drawn by code, once for each of its levels.
struct Picture {
  std::string name;         ///< the sprite name images ask for
  std::vector<int> levels;  ///< sides in texels, smallest first (the drawer picks one per size on screen)
  /// Paints one level; the canvas is that level's size and starts transparent. Levels are painted
  /// on several threads at once, so it must not touch shared state.
  std::function<void(art::ArtCanvas&)> paint;
};

/// A second name for a picture of the list.
struct PictureAlias {
  std::string alias;
  std::string name;  ///< a picture of the same list
};

struct PictureList {
  std::vector<Picture> pictures;
  std::vector<PictureAlias> aliases;
};

}  // namespace engine

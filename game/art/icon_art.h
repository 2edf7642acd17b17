// Interface icons, by name.
#pragma once
#include <string_view>
#include <vector>

#include "platform/render/art_canvas.h"

namespace game_art {

/// Names PaintIcon knows (sprites::kIcon...).
const std::vector<std::string_view>& IconNames();
/// Paints the icon `name`, white with a faint shadow; false for a name not in IconNames().
bool PaintIcon(engine::art::ArtCanvas& c, std::string_view name);

}  // namespace game_art

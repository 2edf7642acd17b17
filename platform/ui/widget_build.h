// One call per widget: attach an image or a text to an object with its look set. Scene builders
// and demo boards build their interface with these.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

class Object;

/// An image that takes no presses (decorations; a button's own image is its hit area anyway).
Image* AddImage(Object* o, Vec2 size, Color32 color, Image::Shape shape = Image::Shape::Rect, const std::string& sprite = "",
                float cornerRadius = 0);
Text* AddText(Object* o, Vec2 size, const std::string& text, float fontSize, Color32 color, bool bold = false,
              Text::Align align = Text::Align::Center);

}  // namespace engine

// Small builders for the authored interface: one call per widget with the look the game uses.
#pragma once
#include <string>

#include "game/scene/button_style.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ButtonVolume;

namespace engine {
class Button;
class Object;
class Scene;
}  // namespace engine

namespace scene {

/// An object at `pos` (parent's units) under `parent`.
engine::Object* MakeObject(engine::Object* parent, const std::string& name, engine::Vec2 pos);
engine::Image* MakeImage(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                         engine::Color32 color, engine::Image::Shape shape = engine::Image::Shape::Rect, float cornerRadius = 0);
engine::Image* MakeSprite(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                          const std::string& sprite, engine::Color32 color = {255, 255, 255, 255});
/// The type rule of every screen: `bold` is the display face, for titles, numbers, captions and
/// buttons, and such a text is written in capitals (numbers and "x4" style counts aside); a
/// sentence (a hint, a notice) is in the regular face, written as a sentence.
engine::Text* MakeText(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& text, float fontSize, engine::Color32 color, bool bold = false,
                       engine::Text::Align align = engine::Text::Align::Center);
/// Gives `text` the soft drop shadow of a label on colour (a button's caption, a title over the
/// board); returns it.
engine::Text* Lifted(engine::Text* text);
/// A rounded interface button with an icon sprite and a caption at the size of its role, laid out
/// by the one button style (button_style.h): the icon beside the label on a wide button, above it
/// on a narrow one. An Icon role button has no caption. The Button is on the returned object,
/// whose Image is the hit area.
engine::Button* MakeButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, button_style::Role role,
                           engine::Color32 color, const std::string& icon, const std::string& caption = "");

/// An icon (a coin, a chest) beside a number that may change, centred together on `pos`; the
/// icon is `size` square and the number's glyphs 0.85 of it. Returns the number's text.
engine::Text* MakeIconAmount(engine::Object* parent, const std::string& name, engine::Vec2 pos, const std::string& icon,
                             float size, engine::Color32 iconColor, engine::Color32 textColor, const std::string& text = "0");

/// The on/off pill in the top right corner of a mute control of `size`: "ON" on green, "OFF" on
/// grey, kept in step by `volume`.
void AddMuteState(engine::Object* control, engine::Vec2 size, ButtonVolume* volume);

}  // namespace scene

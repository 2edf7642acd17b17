#include "game/scene/ui_build.h"

#include <algorithm>
#include <cassert>

#include "game/scene/button_style.h"
#include "game/scene/palette.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_build.h"

namespace scene {

engine::Object* MakeObject(engine::Object* parent, const std::string& name, engine::Vec2 pos) {
  engine::Scene& s = parent ? parent->scene() : *engine::Scene::Current();
  engine::Object* o = s.CreateObject(name, parent);
  o->SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

engine::Image* MakeImage(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                         engine::Color32 color, engine::Image::Shape shape, float cornerRadius) {
  return engine::AddImage(MakeObject(parent, name, pos), size, color, shape, "", cornerRadius);
}

engine::Image* MakeSprite(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                          const std::string& sprite, engine::Color32 color) {
  return engine::AddImage(MakeObject(parent, name, pos), size, color, engine::Image::Shape::Rect, sprite);
}

engine::Text* MakeText(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                       const std::string& text, float fontSize, engine::Color32 color, bool bold, engine::Text::Align align) {
  return engine::AddText(MakeObject(parent, name, pos), size, text, fontSize, color, bold, align);
}

namespace {

// Controls are sized by their role only, so this stays out of the header.
engine::Button* IconButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color32 color, const std::string& icon, const std::string& caption) {
  namespace bs = button_style;
  engine::Image* bg =
      MakeImage(parent, name, pos, size, color, engine::Image::Shape::RoundedRect, std::min(size.x, size.y) * bs::kCornerShare);
  bg->raycastTarget = true;
  engine::Object* o = &bg->gameObject();
  if (caption.empty()) {
    const float iconSize = std::min(size.x, size.y) * 0.6f;
    MakeSprite(o, "Icon", {0, 0}, {iconSize, iconSize}, icon, palette::kIcon);
    return o->AddComponent<engine::Button>();
  }
  // The label's height comes from the role the height gives; a label that does not fit its
  // place shrinks to it.
  const float label = size.y >= bs::kPrimarySize.y ? bs::kPrimaryLabel : bs::kMinLabel;
  const float iconSize = label * 1.1f;
  engine::Text* text = nullptr;
  if (size.x >= bs::kBesideAspect * size.y) {
    // Beside: the icon inside the left edge, the label centred in the rest.
    const float iconX = -size.x / 2 + bs::kPadding + iconSize / 2;
    MakeSprite(o, "Icon", {iconX, 0}, {iconSize, iconSize}, icon, palette::kIcon);
    const float left = iconX + iconSize / 2 + bs::kGap, right = size.x / 2 - bs::kPadding;
    text = MakeText(o, "Caption", {(left + right) / 2, 0}, {right - left, label * 1.2f}, caption, label, palette::kIcon, true);
  } else {
    // Above: icon and label stacked, the pair centred.
    const float stack = iconSize * 0.8f + bs::kGap / 2 + label;
    const float top = stack / 2;
    MakeSprite(o, "Icon", {0, top - iconSize * 0.4f}, {iconSize * 0.8f, iconSize * 0.8f}, icon, palette::kIcon);
    text = MakeText(o, "Caption", {0, top - iconSize * 0.8f - bs::kGap / 2 - label / 2}, {size.x - bs::kPadding, label * 1.2f},
                    caption, label, palette::kIcon, true);
  }
  text->fit = engine::Text::Fit::Rect;
  return o->AddComponent<engine::Button>();
}

}  // namespace

engine::Button* MakeButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, button_style::Role role,
                           engine::Color32 color, const std::string& icon, const std::string& caption) {
  // An offer card carries its own picture and price; every other role is built here, and only
  // the icon role goes without a label.
  assert(role != button_style::Role::Offer);
  assert((role == button_style::Role::Icon) == caption.empty());
  return IconButton(parent, name, pos, button_style::SizeOf(role), color, icon, caption);
}

}  // namespace scene

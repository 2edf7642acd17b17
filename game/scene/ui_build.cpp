/*
 * Builds interface objects in code, in layers: a bare object, then one image, sprite or text on
 * it, then composed controls made from those. MakeButton looks up the size of a role and hands it
 * to IconButton, which picks the layout from that size and the caption alone. Where an icon stands
 * beside a label, an IconLabelRow on the parent is given both, so their common centring is left to
 * it. The pointers handed back or stored are plain references to components living on the created
 * objects.
 */
#include "game/scene/ui_build.h"

#include <algorithm>
#include <cassert>

#include "game/audio/button_volume.h"
#include "game/scene/button_style.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_build.h"

namespace scene {

// A null parent is allowed and puts the object into the current scene, so a scene must be current
// then. With a parent, the object joins the parent's scene, whichever is current.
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

// The shadow falls straight down by 7% of the font size: a size of 100 gives 7 units. It is worked
// out once here, so a font size changed afterwards leaves the old offset.
engine::Text* Lifted(engine::Text* text) {
  text->shadowColor = palette::kTextShadow;
  text->shadowOffset = {0, -text->fontSize * 0.07f};
  return text;
}

namespace {

// Controls are sized by their role only, so this stays out of the header.
engine::Button* IconButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                           engine::Color32 color, const std::string& icon, const std::string& caption) {
  namespace bs = button_style;
  // The corner radius is a share of the shorter side, so wide and square buttons of one height are
  // rounded alike.
  engine::Image* bg =
      MakeImage(parent, name, pos, size, color, engine::Image::Shape::RoundedRect, std::min(size.x, size.y) * bs::kCornerShare);
  bg->raycastTarget = true;
  engine::Object* o = &bg->gameObject();
  if (caption.empty()) {
    // The shorter side decides, so the icon stays inside a button of either proportion: 100 by 140
    // gives an icon of 60.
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
    // Beside: icon and label centred together, whatever the label's width; the label's box is
    // what is left inside the edges, so a long one shrinks rather than running out.
    const float iconX = -size.x / 2 + bs::kPadding + iconSize / 2;
    engine::Image* ic = MakeSprite(o, "Icon", {iconX, 0}, {iconSize, iconSize}, icon, palette::kIcon);
    // Positions count from the button's centre. Were the button 400 wide, the padding 20, the gap
    // 10 and the icon 44, the icon would sit at -158 and the label's box run from -126 to 180: 306
    // wide, centred on 27.
    const float left = iconX + iconSize / 2 + bs::kGap, right = size.x / 2 - bs::kPadding;
    text = MakeText(o, "Caption", {(left + right) / 2, 0}, {right - left, label * 1.2f}, caption, label, palette::kIcon, true);
    text->fit = engine::Text::Fit::Rect;
    // The row needs the width the icon was really made with, so iconWidth must change together
    // with the sprite's size above.
    auto* row = o->AddComponent<IconLabelRow>();
    row->icon = &ic->gameObject();
    row->iconWidth = iconSize;
    row->label = text;
    row->gap = bs::kGap;
  } else {
    // Above: icon and label stacked, the pair centred.
    const float stack = iconSize * 0.8f + bs::kGap / 2 + label;
    // The stack is measured from its top edge down. With a label of 40 and a gap of 10 the icon is
    // 35.2 high and the stack 80.2, so the icon's centre lies at 22.5 and the label's at -20.1,
    // and the pair ends at -40.1.
    const float top = stack / 2;
    MakeSprite(o, "Icon", {0, top - iconSize * 0.4f}, {iconSize * 0.8f, iconSize * 0.8f}, icon, palette::kIcon);
    text = MakeText(o, "Caption", {0, top - iconSize * 0.8f - bs::kGap / 2 - label / 2}, {size.x - bs::kPadding, label * 1.2f},
                    caption, label, palette::kIcon, true);
  }
  text->fit = engine::Text::Fit::Rect;
  Lifted(text);
  return o->AddComponent<engine::Button>();
}

}  // namespace

engine::Button* MakeButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, button_style::Role role,
                           engine::Color32 color, const std::string& icon, const std::string& caption) {
  // An offer card carries its own picture and price; every other role is built here, and only
  // the icon role goes without a label.
  assert(role != button_style::Role::Offer);
  // IconButton takes the bare icon layout from the empty caption and does not know the role, so
  // the two have to agree here.
  assert((role == button_style::Role::Icon) == caption.empty());
  return IconButton(parent, name, pos, button_style::SizeOf(role), color, icon, caption);
}

engine::Text* MakeIconAmount(engine::Object* parent, const std::string& name, engine::Vec2 pos, const std::string& icon,
                             float size, engine::Color32 iconColor, engine::Color32 textColor, const std::string& text) {
  engine::Object* row = MakeObject(parent, name, pos);
  engine::Image* ic = MakeSprite(row, "Icon", {0, 0}, {size, size}, icon, iconColor);
  ic->raycastTarget = false;
  // Icon and number both start at the centre and rely on the row below to part them. For a size of
  // 50 the number is 42.5 high in a box 200 wide, and the gap is 15.
  engine::Text* t = MakeText(row, "Text", {0, 0}, {size * 4, size * 1.1f}, text, size * 0.85f, textColor, true);
  t->fit = engine::Text::Fit::Rect;
  auto* group = row->AddComponent<IconLabelRow>();
  group->icon = &ic->gameObject();
  group->iconWidth = size;
  group->label = t;
  group->gap = size * 0.3f;
  return t;
}

void AddMuteState(engine::Object* control, engine::Vec2 size, ButtonVolume* volume) {
  constexpr engine::Vec2 kPill{92, 50};
  // The pill's centre lies 0.35 of its size inside the corner, so 0.15 of it hangs over both
  // edges. On a 200 by 200 control it sits at (67.8, 82.5) and reaches 13.8 past the right edge
  // and 7.5 past the top.
  const engine::Vec2 at{size.x / 2 - kPill.x * 0.35f, size.y / 2 - kPill.y * 0.35f};
  engine::Image* pill = MakeImage(control, "MuteState", at, kPill, palette::kPlay, engine::Image::Shape::RoundedRect, kPill.y / 2);
  pill->raycastTarget = false;
  engine::Text* text = MakeText(&pill->gameObject(), "Text", {0, 0}, {kPill.x - 14, kPill.y - 8}, "ON", 34, palette::kIcon, true);
  text->fit = engine::Text::Fit::Rect;
  // The pill is built in its "ON" look; `volume` must not be null and receives what it needs to
  // switch the look later.
  volume->stateLabel = text;
  volume->plate = pill;
  volume->onColor = palette::kPlay;
  volume->offColor = palette::kMuted;
}

}  // namespace scene

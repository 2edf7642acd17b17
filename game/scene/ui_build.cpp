#include "game/scene/ui_build.h"

#include <algorithm>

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
                       const std::string& text, float fontSize, engine::Color32 color, bool bold,
                       engine::Text::Align align) {
  return engine::AddText(MakeObject(parent, name, pos), size, text, fontSize, color, bold, align);
}

engine::Button* MakeIconButton(engine::Object* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                               engine::Color32 color, const std::string& icon, const std::string& caption) {
  engine::Image* bg = MakeImage(parent, name, pos, size, color, engine::Image::Shape::RoundedRect,
                                std::min(size.x, size.y) * 0.3f);
  bg->raycastTarget = true;
  engine::Object* o = &bg->gameObject();
  const float iconSize = std::min(size.x, size.y) * (caption.empty() ? 0.6f : 0.5f);
  const float iconY = caption.empty() ? 0.f : size.y * 0.12f;
  MakeSprite(o, "Icon", {0, iconY}, {iconSize, iconSize}, icon, palette::kIcon);
  if (!caption.empty())
    MakeText(o, "Caption", {0, -size.y * 0.3f}, {size.x, size.y * 0.3f}, caption, size.y * 0.18f, palette::kIcon, true);
  return o->AddComponent<engine::Button>();
}

}  // namespace scene

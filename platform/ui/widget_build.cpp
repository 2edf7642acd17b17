/*
 * Attaches a new component to the caller's object, copies the look into its public fields and
 * returns it for further changes.
 */
#include "platform/ui/widget_build.h"

#include "platform/core/object.h"

namespace engine {

Image* AddImage(Object* o, Vec2 size, Color32 color, Image::Shape shape, const std::string& sprite, float cornerRadius) {
  auto* img = o->AddComponent<Image>();
  img->size = size;
  img->color = color;
  img->shape = shape;
  img->sprite = sprite;
  img->cornerRadius = cornerRadius;
  // An active Button on the same object still makes this image a hit candidate, so turning the
  // flag off does not disable buttons.
  img->raycastTarget = false;
  return img;
}

Text* AddText(Object* o, Vec2 size, const std::string& text, float fontSize, Color32 color, bool bold, Text::Align align) {
  auto* t = o->AddComponent<Text>();
  t->size = size;
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->align = align;
  return t;
}

}  // namespace engine

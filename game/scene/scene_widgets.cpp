/*
 * Refreshes a stored number when its component is enabled, and corrects positions in LateUpdate,
 * after the frame's ordinary updates have moved objects or changed texts.
 */
#include "game/scene/scene_widgets.h"

#include <algorithm>

#include "game/persistence/player_saves.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_measure.h"

namespace scene {

void StoredNumberLabel::OnEnable() {
  if (label) label->text = prefix + std::to_string(PlayerSaves::GetInt(key, defaultValue));
}

void KeepChildInside::LateUpdate() {
  if (!child) return;
  const float x = child->localPosition().x;
  engine::Object& self = gameObject();
  const engine::Vec3 p = self.localPosition();
  // With limits of -400 and 400, a child at x = 500 moves this object to -100, so the child's
  // centre appears at 400. Within the limits the shift is 0.
  self.SetLocalPosition({std::clamp(x, minX, maxX) - x, p.y, p.z});
}

void IconLabelRow::LateUpdate() {
  if (label && (label->text != placed_ || label->fontSize != placedSize_)) Place();
}

void IconLabelRow::Place() {
  if (!label || !icon) return;
  placed_ = label->text;
  placedSize_ = label->fontSize;
  const float textWidth = engine::MeasureTextWidth(*label);
  // Icon 70, gap 18 and text 212 make 300: the group starts at -150, with the icon centred at -115
  // and the text at 44.
  const float left = -(iconWidth + gap + textWidth) / 2;
  const engine::Vec3 ip = icon->localPosition();
  icon->SetLocalPosition({left + iconWidth / 2, ip.y, ip.z});
  // The label keeps its box; its text is centred in it, so the box's centre goes to the text's.
  engine::Object& t = label->gameObject();
  const engine::Vec3 tp = t.localPosition();
  label->align = engine::Text::Align::Center;
  t.SetLocalPosition({left + iconWidth + gap + textWidth / 2, tp.y, tp.z});
}

}  // namespace scene

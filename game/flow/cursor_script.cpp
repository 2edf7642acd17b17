#include "game/flow/cursor_script.h"

#include "game/flow/developer_tuning.h"
#include "game/persistence/player_saves.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/input/system_pointer.h"
#include "platform/ui/image.h"

void CursorScript::Start() {
  if (!isCursorActive) {
    // Inactive, the object does nothing at all, its keys included.
    gameObject().SetActive(false);
    return;
  }
  engine::SystemPointer::SetVisible(false);
  hidPointer_ = true;
  cursor = GetComponentInChildren<engine::Image>();
}

void CursorScript::Update() {
  if (!isCursorActive) return;
  if (engine::Camera* cam = engine::Camera::main()) {
    const engine::Vec3 p = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    gameObject().SetPosition({p.x, p.y, 0});
  }
  if (cursor && ThemeConfiguration::Instance) cursor->color = ThemeConfiguration::Instance->actualColor;
  if (engine::Input::GetDevKeyDown(engine::Key::Y)) PlayerSaves::SetInt("CheckPoint", developer_tuning::kCheckPointDeep);
  if (engine::Input::GetDevKeyDown(engine::Key::T)) PlayerSaves::SetInt("CheckPoint", developer_tuning::kCheckPointFirst);
}

// The pointer comes back with the scene's end (the next scene may not draw one).
void CursorScript::OnDestroy() {
  if (hidPointer_) engine::SystemPointer::SetVisible(true);
}

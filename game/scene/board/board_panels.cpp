#include "game/scene/board/board_panels.h"

#include "platform/core/object.h"
#include "platform/ui/animator.h"

namespace scene {

void BoardPanels::OnEnable() {
  if (gameOver) {
    gameOver->Play("Game Over Idle");
    if (engine::Object* panel = gameOver->gameObject().FindChild("Panel")) panel->SetActive(false);
  }
  if (offer) offer->gameObject().SetActive(false);
}

}  // namespace scene

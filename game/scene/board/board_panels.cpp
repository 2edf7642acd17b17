/*
 * Resets the panels on entry, then works out each frame what to dim or hide from which panels are
 * active, so no panel has to report opening or closing.
 */
#include "game/scene/board/board_panels.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/animator.h"

namespace scene {

void BoardPanels::OnEnable() {
  if (gameOver) {
    gameOver->Play("Game Over Idle");
    if (engine::Object* panel = gameOver->gameObject().FindChild("Panel")) panel->SetActive(false);
  }
  if (offer) offer->gameObject().SetActive(false);
  if (dim) dim->alpha = 0;
}

void BoardPanels::LateUpdate() {
  if (gameOverPanel && hiddenByGameOver) {
    const bool over = gameOverPanel->activeInHierarchy();
    // Equal flags mean the object is in the wrong state, so SetActive runs only on a change.
    if (hiddenByGameOver->activeSelf() == over) hiddenByGameOver->SetActive(!over);
  }
  auto shown = [](const engine::Object* p) { return p && p->activeInHierarchy(); };
  const bool up = std::any_of(panels.begin(), panels.end(), shown);
  if (hiddenUnderDialogs) {
    const float a = up || std::any_of(dialogs.begin(), dialogs.end(), shown) ? 0.f : 1.f;
    if (hiddenUnderDialogs->alpha != a) hiddenUnderDialogs->alpha = a;
  }
  if (!dim) return;
  // With dimFade 0.25 a 0.05 s frame moves alpha by 0.2, five frames in all; zero or less switches
  // at once.
  const float step = dimFade > 0 ? engine::Time::deltaTime() / dimFade : 1.f;
  dim->alpha = std::clamp(dim->alpha + (up ? step : -step), 0.f, 1.f);
}

}  // namespace scene

// Hands ThemeConfiguration the game and menu elements its colour tints, once every screen is
// built. (The store builds hand it theirs as they make them.)
#include "game/scene/screens.h"
#include "game/shooting/ball_controller.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace scene::detail {

namespace {

engine::Object* FindBelow(engine::Object* root, const std::string& name) {
  if (!root) return nullptr;
  for (const auto& c : root->children()) {
    if (c->name == name) return c.get();
    if (engine::Object* found = FindBelow(c.get(), name)) return found;
  }
  return nullptr;
}

template <class T>
T* Element(engine::Object* root, const std::string& name) {
  engine::Object* o = FindBelow(root, name);
  T* w = o ? o->GetComponent<T>() : nullptr;
  ENGINE_CHECK(w != nullptr, "a themed element is missing from the scene");
  return w;
}

}  // namespace

void WireThemeElements(GameScene& g) {
  ThemeConfiguration* t = g.theme;
  t->ballMenu = Element<engine::Image>(g.menuScreen, "MenuFloorVisual");
  t->icone = Element<engine::Image>(g.menuScreen, "Crown");
  t->borda = Element<engine::Image>(g.hud, "HudBorder");
  t->walls = Element<engine::Image>(g.gameScreen, "Walls");
  t->luz = Element<engine::Image>(g.gameScreen, "FloorVisual");
  // The pause control keeps its plate; its icon takes the theme (a white plate would hide it).
  t->btnPause = Element<engine::Image>(FindBelow(g.hud, "BtnPause"), "Icon");
  t->crown = Element<engine::Image>(g.hud, "Crown");
  t->gameOverInSprite = Element<engine::Image>(g.gameScreen, "CrownFinal");
  t->score = Element<engine::Text>(g.hud, "TxtScore");
  t->highscore = Element<engine::Text>(g.hud, "HighScore2_Txt");
  if (BallController* bc = g.ballController) t->aimLines = {bc->aimLine, bc->aimLineBallGame, bc->aimLineBallMenu};
}

}  // namespace scene::detail

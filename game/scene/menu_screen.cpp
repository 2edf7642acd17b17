// The menu is played with the ball: three buttons stand where a straight shot from the resting
// ball, or a bounce off a side wall, reaches each of them.
#include "game/art/sprite_names.h"
#include "game/audio/button_volume.h"
#include "game/flow/game_manager.h"
#include "game/flow/menu_ball.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "game/scene/screens.h"
#include "game/scene/tuning.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/focus_navigator.h"

namespace scene::detail {

namespace {

using engine::Vec2;

// Canvas positions and sizes of the menu buttons.
constexpr Vec2 kPlayPos{0, 200}, kPlaySize{440, 180};
constexpr Vec2 kStorePos{-280, -330}, kStoreSize{300, 150};
constexpr Vec2 kVolumePos{280, -330}, kVolumeSize{300, 150};
// The best level's row under the title: the crown and the widest label it has room for.
constexpr float kBestCrown = 70, kBestWidth = 700;

engine::Object* SolidBox(engine::Object* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& tag) {
  engine::Object* o = MakeObject(parent, name, pos);
  o->tag = tag;
  o->layer = layout::kLayerWorld;
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->friction = 0;
  box->restitution = 1;
  return o;
}

// A button the menu ball is shot at: recognised by its tag alone, it needs no behaviour.
void ShotButton(engine::Object* parent, const std::string& tag, Vec2 pos, Vec2 size, engine::Color32 color,
                const std::string& icon, const std::string& caption, engine::Image** iconOut = nullptr) {
  engine::Object* o = SolidBox(parent, tag, pos, size, tag);
  auto* img = o->AddComponent<engine::Image>();
  img->size = size;
  img->color = color;
  img->shape = engine::Image::Shape::RoundedRect;
  img->cornerRadius = size.y * 0.3f;
  img->raycastTarget = false;  // not a tap target: presses anywhere start an aim
  const float iconSize = size.y * 0.5f;
  engine::Image* ic = MakeSprite(o, "Icon", {-size.x * 0.22f, 0}, {iconSize, iconSize}, icon, palette::kIcon);
  engine::Text* text =
      MakeText(o, "Caption", {size.x * 0.14f, 0}, {size.x * 0.6f, size.y * 0.5f}, caption, size.y * 0.24f, palette::kIcon, true);
  text->fit = engine::Text::Fit::Rect;
  auto* row = o->AddComponent<IconLabelRow>();
  row->icon = &ic->gameObject();
  row->iconWidth = iconSize;
  row->label = text;
  row->gap = size.y * 0.12f;
  if (iconOut) *iconOut = ic;
}

}  // namespace

void BuildMenuScreen(GameScene& g) {
  engine::Object* menu = MakeObject(g.canvas, "MenuScreen", {0, 0});
  g.menuScreen = menu;
  // The menu is aimed at with the arrows; Up reaches its tap controls.
  menu->AddComponent<engine::FocusScope>()->keys = engine::FocusScope::Keys::Share;

  // Title and best level.
  Lifted(MakeText(menu, "Title", {0, 760}, {1000, 170}, "BRICK", 150, palette::kText, true));
  Lifted(MakeText(menu, "Title2", {0, 620}, {1000, 150}, "SHOT", 130, palette::kAccent, true));
  engine::Object* best = MakeObject(menu, "Best", {0, 470});
  // Crown and label on one line, centred together: the label is one fitted line, so a best of
  // any length stays beside the crown instead of wrapping under it.
  engine::Image* crown = MakeSprite(best, "Crown", {0, 4}, {kBestCrown, kBestCrown}, sprites::kCrown, palette::kAccent);
  auto* bestLabel = best->AddComponent<StoredNumberLabel>();
  bestLabel->label = MakeText(best, "BestText", {0, 0}, {kBestWidth, 70}, "", 52, palette::kAccent, true);
  bestLabel->label->fit = engine::Text::Fit::Rect;
  auto* bestRow = best->AddComponent<IconLabelRow>();
  bestRow->icon = &crown->gameObject();
  bestRow->iconWidth = kBestCrown;
  bestRow->label = bestLabel->label;
  bestRow->gap = 18;
  bestLabel->key = "HighScore";
  bestLabel->defaultValue = 1;
  bestLabel->prefix = "BEST ";

  // The frame: side walls at the screen edges, a ceiling, and the floor line the ball comes
  // down on (a trigger). Walls are thick so a fast ball never crosses one in a step.
  const float T = layout::kWallThickness;
  engine::Object* frame = MakeObject(menu, "MenuFrame", {0, 0});
  SolidBox(frame, "MenuWallLeft", {layout::kScreenLeft - T / 2, 0}, {T, layout::kScreenHeight + 2 * T}, "");
  SolidBox(frame, "MenuWallRight", {layout::kScreenRight + T / 2, 0}, {T, layout::kScreenHeight + 2 * T}, "");
  SolidBox(frame, "MenuCeiling", {0, layout::kMenuTop + T / 2}, {layout::kScreenWidth + 2 * T, T}, "");
  const float restCanvasY = layout::kMenuBallParentY + tuning::kMenuBallRestY;
  const float triggerTop = restCanvasY - tuning::kMenuBallRadius - layout::kFloorTriggerGap;
  engine::Object* floor = MakeObject(frame, "MenuFloorLine", {0, triggerTop - layout::kFloorTriggerHeight / 2});
  floor->tag = "StopPlaying";
  floor->layer = layout::kLayerTrigger;
  auto* floorBox = floor->AddComponent<engine::BoxCollider2D>();
  floorBox->size = {layout::kScreenWidth + 2 * T, layout::kFloorTriggerHeight};
  floorBox->isTrigger = true;
  // The line runs from wall to wall: the ball may come to rest against either of them.
  MakeImage(frame, "MenuFloorVisual", {0, restCanvasY - tuning::kMenuBallRadius - 4}, {layout::kScreenWidth, 4},
            palette::kFloorLine);

  // The buttons.
  ShotButton(menu, "BtnPlay", kPlayPos, kPlaySize, palette::kPlay, sprites::kIconPlay, "PLAY");
  ShotButton(menu, "BtnStore", kStorePos, kStoreSize, palette::kStore, sprites::kIconStore, "STORE");
  engine::Image* volumeIcon = nullptr;
  ShotButton(menu, "BtnVolume", kVolumePos, kVolumeSize, palette::kVolume, sprites::kIconMusic, "MUSIC", &volumeIcon);
  auto* icon = volumeIcon->gameObject().AddComponent<ButtonVolume>();
  icon->Music = true;
  icon->unmutedSprite = sprites::kIconMusic;
  icon->mutedSprite = sprites::kIconMusicOff;
  AddMuteState(menu->FindChild("BtnVolume"), kVolumeSize, icon);

  MakeText(menu, "Hint", {0, -560}, {1000, 60}, "Pull back, aim at a button, let go", 40, palette::kTextDim);

  // The ball, resting near the bottom.
  engine::Object* ballParent = MakeObject(menu, "MenuBallParent", {0, layout::kMenuBallParentY});
  engine::Object* ball = MakeObject(ballParent, "MenuBall", {0, tuning::kMenuBallRestY});
  ball->layer = layout::kLayerBall;
  auto* rb = ball->AddComponent<engine::Rigidbody2D>();
  rb->mass = tuning::kBallMass;
  rb->gravityScale = 0;
  rb->fixedRotation = true;
  auto* col = ball->AddComponent<engine::CircleCollider2D>();
  col->radius = tuning::kMenuBallRadius;
  col->restitution = 1;
  col->friction = 0;
  col->restitutionThreshold = tuning::kBallRestitutionThreshold;
  // The picture is child 0, which the ball selection replaces with the selected ball's.
  engine::Image* img =
      MakeSprite(ball, "Look", {0, 0}, {2 * tuning::kMenuBallRadius, 2 * tuning::kMenuBallRadius}, DefaultBallSprite());
  img->shape = engine::Image::Shape::Circle;
  ball->AddComponent<MenuBall>()->inicialPosY = tuning::kMenuBallRestY;
  g.menuBall = ball;
}

}  // namespace scene::detail

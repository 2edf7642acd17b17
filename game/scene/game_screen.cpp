// The game screen: the playfield framed by two walls and a ceiling, the floor line the balls land
// on, the bottom line, the ball parent with the ball-count label under it, the top bar with the
// pause control, the tutorial hint, the feedback indicators and the pause panel.
#include <memory>
#include <string>

#include "game/art/sprite_names.h"
#include "game/audio/button_volume.h"
#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/pause.h"
#include "game/flow/tutorial.h"
#include "game/saved_game/save_data.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "game/scene/screens.h"
#include "game/scene/game_coins.h"
#include "game/scene/tint_follower.h"
#include "game/scene/tuning.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace scene::detail {

namespace {

using engine::Vec2;

// The pause panel's card, and the space between its two mutes.
constexpr Vec2 kPauseCard{0, -38};
constexpr Vec2 kPauseCardSize{820, 1016};
constexpr float kMuteGap = 40;

// A frame piece: solid (wall, ceiling) or trigger (floor line), tagged "StopPlaying".
engine::Object* FramePiece(engine::Object* parent, const std::string& name, Vec2 pos, Vec2 size, bool trigger, bool visible) {
  engine::Object* o = MakeObject(parent, name, pos);
  o->tag = "StopPlaying";
  o->layer = trigger ? layout::kLayerTrigger : layout::kLayerWorld;
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->size = size;
  box->isTrigger = trigger;
  box->friction = 0;
  box->restitution = 1;
  if (visible) {
    auto* img = o->AddComponent<engine::Image>();
    img->size = size;
    img->color = palette::kWall;
    img->raycastTarget = false;
  }
  return o;
}

// Under the bricks: faint lines between the cells, and a vignette that darkens the field towards
// its edges, so the board reads as a surface rather than a flat fill.
void BuildFieldTexture(engine::Object* field, float below) {
  const engine::Color32 line = palette::kFieldLine;
  for (int c = 1; c < layout::kColumns; ++c)
    MakeImage(field, "ColumnLine" + std::to_string(c), {layout::ColumnCenterX(c) - layout::kCellSize / 2, 0},
              {2, layout::kPlayfieldHeight}, line)
        ->raycastTarget = false;
  for (int r = 1; r <= layout::kRowSlots; ++r)
    MakeImage(field, "RowLine" + std::to_string(r), {0, layout::RowSlotCenterY(r) + layout::kCellSize / 2 - layout::kPlayfieldCenterY},
              {layout::kPlayfieldWidth, 2}, line)
        ->raycastTarget = false;
  // It reaches over the strip under the floor line too, so the field darkens evenly to its edge.
  MakeSprite(field, "Vignette", {0, -below / 2}, {layout::kPlayfieldWidth, layout::kPlayfieldHeight + below}, sprites::kVignette)
      ->raycastTarget = false;
}

// The launch area under the floor line: a framed plate the ball count sits on.
void BuildLaunchArea(engine::Object* game, float panelBottom) {
  const float top = panelBottom + tuning::kFrameCorner, bottom = layout::kScreenBottom + tuning::kLaunchMargin;
  const Vec2 size{layout::kPlayfieldWidth + 2 * tuning::kFrameRim, top - bottom};
  engine::Image* edge = MakeImage(game, "LaunchArea", {0, (top + bottom) / 2}, size, palette::kLaunchEdge,
                                  engine::Image::Shape::RoundedRect, tuning::kFrameCorner + tuning::kFrameRim);
  edge->raycastTarget = false;
  MakeImage(&edge->gameObject(), "Plate", {0, 0}, size - Vec2{8, 8}, palette::kLaunchPlate, engine::Image::Shape::RoundedRect,
            tuning::kFrameCorner + tuning::kFrameRim - 4)
      ->raycastTarget = false;
}

void BuildFrame(GameScene& g) {
  const float T = layout::kWallThickness;
  const float H = layout::kPlayfieldHeight + 2 * T;
  engine::Object* frame = MakeObject(g.gameScreen, "Frame", {0, 0});
  // The walls show as the "Walls" picture behind the playfield (one image the theme tints).
  FramePiece(frame, "WallLeft", {layout::kPlayfieldLeft - T / 2, layout::kPlayfieldCenterY}, {T, H}, false, false);
  FramePiece(frame, "WallRight", {layout::kPlayfieldRight + T / 2, layout::kPlayfieldCenterY}, {T, H}, false, false);
  FramePiece(frame, "Ceiling", {0, layout::kBoardTop + T / 2}, {layout::kPlayfieldWidth + 2 * T, T}, false, false);
  const float triggerTop = layout::kFloorY - layout::kFloorTriggerGap;
  FramePiece(frame, "FloorLine", {0, triggerTop - layout::kFloorTriggerHeight / 2},
             {layout::kPlayfieldWidth + 2 * T, layout::kFloorTriggerHeight}, true, false);
  MakeImage(frame, "FloorVisual", {0, layout::kFloorY - tuning::kBallRadius - 3}, {layout::kPlayfieldWidth, 4},
            palette::kFloorLine);
  // The bottom line: bricks that reach it end the game. Drawn only; the game-over test counts rows.
  engine::Image* lose =
      MakeImage(frame, "LoseConditional", {0, layout::kLoseLineY}, {layout::kPlayfieldWidth, 3}, palette::kLoseLine);
  lose->gameObject().tag = "LoseConditional";
}

constexpr engine::Vec2 kCoinCountAt{330, -895};
constexpr float kCoinCountIcon = 50;

void BuildBallParent(GameScene& g) {
  g.spawner = MakeObject(g.gameScreen, "Spawner", {0, layout::kFloorY});
  // The label follows the launch point in x; its row sits under the floor line.
  engine::Object* row = MakeObject(g.gameScreen, "BallCountRow", {0, layout::kFloorY - 62});
  // The label shrinks to its box rather than spill out of it, and the row keeps the box inside
  // the walls when the launch point is next to one.
  engine::Text* label = MakeText(row, "TextBallCount", {0, 0}, {layout::kBallCountWidth, 56}, "1x", 44, palette::kText, true);
  label->fit = engine::Text::Fit::Rect;
  auto* keep = row->AddComponent<KeepChildInside>();
  keep->child = &label->gameObject();
  keep->minX = layout::kPlayfieldLeft + layout::kBallCountWidth / 2;
  keep->maxX = layout::kPlayfieldRight - layout::kBallCountWidth / 2;
  g.ballController->textBallCount = label;

  // The coins, in the launch area's corner, out of the count's way: taken coins fly here.
  engine::Text* amount =
      MakeIconAmount(g.gameScreen, "CoinCount", kCoinCountAt, sprites::kCoin, kCoinCountIcon, palette::kAccent, palette::kAccent);
  engine::Object* coins = amount->gameObject().parent();
  coins->AddComponent<GameCoins>()->text = amount;
}

void BuildTutorial(GameScene& g) {
  engine::Object* holder = MakeObject(g.gameScreen, "Tutorial", {0, 0});
  engine::Object* hint = MakeObject(holder, "TutorialHint", {0, -300});
  MakeText(hint, "Line1", {0, 0}, {700, 64}, "Pull back to aim", 52, palette::kText);
  MakeText(hint, "Line2", {0, -64}, {700, 56}, "let go to shoot", 44, palette::kTextDim);
  // A dotted trail that runs down from the text: the way to pull.
  engine::AnimationClip clip{"Tutorial Pulse", 1.2f, true};
  clip.Key("", engine::Prop::Alpha, {{0, 1}, {0.6f, 0.6f}, {1.2f, 1}});
  for (int i = 0; i < 3; ++i) {
    const std::string dot = "Dot" + std::to_string(i);
    MakeImage(hint, dot, {0, -130.f - 45.f * static_cast<float>(i)}, {22, 22}, palette::kAccent, engine::Image::Shape::Circle);
    const float t = 0.3f * static_cast<float>(i);
    clip.Key(dot, engine::Prop::LocalScale, {{t, 0.6f}, {t + 0.3f, 1.2f}, {t + 0.6f, 0.6f}});
  }
  auto pulse = std::make_shared<engine::AnimatorController>();
  pulse->State(std::move(clip));
  auto* anim = hint->AddComponent<engine::Animator>();
  anim->controller = pulse;
  hint->SetActive(false);
  holder->AddComponent<Tutorial>()->tutorial = hint;
  g.tutorialHint = hint;
}

void BuildHud(GameScene& g) {
  engine::Image* bar =
      MakeImage(g.gameScreen, "HUD", {0, layout::kHudCenterY}, {layout::kScreenWidth, layout::kHudHeight}, palette::kHudBar);
  g.hud = &bar->gameObject();
  MakeButton(g.hud, "BtnPause", {-440, 0}, button_style::Role::Icon, palette::kNeutralButton, sprites::kIconPause);
  // The aim has the arrows in a game; Up reaches the bar's controls.
  g.hud->AddComponent<engine::FocusScope>()->keys = engine::FocusScope::Keys::Share;
  MakeImage(g.hud, "HudBorder", {0, -layout::kHudHeight / 2 + 3}, {layout::kScreenWidth, 6}, palette::kWall);
}

void BuildFeedback(GameScene& g) {
  // The speed-up badge sits in the top bar between the pause control and the level, where it
  // covers no brick.
  engine::Image* pill = MakeImage(g.hud, "FeedBack2x", {layout::kSpeedUpBadgeX, 0}, {layout::kSpeedUpBadgeWidth, 76},
                                  palette::kAccent, engine::Image::Shape::RoundedRect, 38);
  pill->raycastTarget = false;
  MakeText(&pill->gameObject(), "Text", {0, 0}, {layout::kSpeedUpBadgeWidth, 70}, "x4", 48, palette::kHudBar, true);
  g.feedBack2x = &pill->gameObject();

  engine::Text* clear = Lifted(MakeText(g.gameScreen, "FeedBackClear", {0, 150}, {900, 200}, "CLEAR!", 150, palette::kAccent, true));
  engine::Object* cleared = &clear->gameObject();
  g.feedBackClear = cleared;
  cleared->alpha = 0;
  auto ctrl = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip idle{"Clear Idle", 0, false};
  idle.Key("", engine::Prop::Alpha, {{0, 0}});
  engine::AnimationClip pop{"Clear_Feedback", 1.4f, false};
  pop.Key("", engine::Prop::Alpha, {{0, 0}, {0.15f, 1}, {1.0f, 1}, {1.4f, 0}});
  pop.Key("", engine::Prop::LocalScale, {{0, 0.5f}, {0.2f, 1.1f}, {0.35f, 1}});
  ctrl->State(std::move(idle)).State(std::move(pop)).Exit("Clear_Feedback", "Clear Idle");
  ctrl->defaultState = "Clear Idle";
  cleared->AddComponent<engine::Animator>()->controller = ctrl;
}

// The music and effects mutes, side by side under the panel's menu control.
void BuildMuteButtons(engine::Object* panel, float y) {
  struct Mute {
    const char* name;
    float x;
    bool music;
    const char *on, *off, *caption;
  };
  const float x = (button_style::kTileSize.x + kMuteGap) / 2;
  for (const Mute& m : {Mute{"BtnMuteMusic", -x, true, sprites::kIconMusic, sprites::kIconMusicOff, "MUSIC"},
                        Mute{"BtnMuteSFX", x, false, sprites::kIconVolume, sprites::kIconVolumeOff, "SOUND"}}) {
    engine::Button* btn = MakeButton(panel, m.name, {m.x, y}, button_style::Role::Tile, palette::kNeutralButton, m.on, m.caption);
    const bool music = m.music;
    btn->AddListener([music] {
      if (!SoundManager::Instance) return;
      if (music) SoundManager::Instance->MuteMusic();
      else SoundManager::Instance->MuteSFX();
    });
    auto* icon = btn->gameObject().FindChild("Icon")->AddComponent<ButtonVolume>();
    icon->Music = m.music;
    icon->unmutedSprite = m.on;
    icon->mutedSprite = m.off;
    AddMuteState(&btn->gameObject(), button_style::kTileSize, icon);
  }
}

void BuildPausePanel(GameScene& g) {
  engine::Image* dim = MakeImage(g.overlay, "PausePanel", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, palette::kDim);
  dim->raycastTarget = true;  // blocks the controls under it
  engine::Object* panel = &dim->gameObject();
  panel->AddComponent<engine::FocusScope>();
  g.pausePanel = panel;
  // The controls lie on an opaque card: the dim alone lets the tutorial hint and its dots read
  // through between them. The card reaches below the hint's last dot.
  MakeImage(panel, "Card", kPauseCard, kPauseCardSize, palette::kPanel, engine::Image::Shape::RoundedRect, 60);
  MakeText(panel, "Title", {0, 330}, {900, 140}, "PAUSED", 120, palette::kText, true);
  Pause* pause = g.pause;
  if (pause) pause->pausePanel = panel;
  BallController* bc = g.ballController;
  engine::Button* resume =
      MakeButton(panel, "BtnResume", {0, 100}, button_style::Role::Primary, palette::kPlay, sprites::kIconPlay, "RESUME");
  resume->AddListener([pause, bc, panel] {
    if (pause && bc && bc->isPause) pause->PauseGame();
    panel->SetActive(false);
  });
  engine::Button* home =
      MakeButton(panel, "BtnHome", {0, -130}, button_style::Role::Secondary, palette::kNeutralButton, sprites::kIconHome, "MENU");
  home->AddListener([panel] {
    // The turn stays paused while the transition runs: nothing lands and nothing is stored
    // behind the fade. The stored game keeps the shot in flight, and the next game replays it.
    panel->SetActive(false);
    if (SaveData::instance) SaveData::instance->Home();
    if (GameManager::Instance) GameManager::Instance->LoadSceneWithFade("Menu");
  });
  BuildMuteButtons(panel, -375);
  panel->SetActive(false);
  // The pause control on the top bar opens this panel.
  if (engine::Object* btn = g.hud->FindChild("BtnPause")) {
    btn->GetComponent<engine::Button>()->AddListener([pause, bc, panel] {
      if (!pause || !bc || bc->isPause) return;
      pause->PauseGame();
      panel->SetActive(true);
    });
  }
}

}  // namespace

void BuildGameScreen(GameScene& g) {
  engine::Object* game = MakeObject(g.canvas, "GameScreen", {0, 0});
  g.gameScreen = game;
  // The panel reaches down to the drawn floor line, under the resting balls.
  const float panelBottom = layout::kFloorY - tuning::kBallRadius - 3;
  BuildLaunchArea(game, panelBottom);
  // The walls are one rounded rim round the field in the theme's colour (the theme tints
  // "Walls"), with a soft glow of the same colour round it.
  const float rim = tuning::kFrameRim;
  const Vec2 wallSize{layout::kPlayfieldWidth + 2 * rim, layout::kBoardTop - panelBottom + 2 * rim};
  engine::Image* walls = MakeImage(game, "Walls", {0, (layout::kBoardTop + panelBottom) / 2}, wallSize, palette::kWall,
                                   engine::Image::Shape::RoundedRect, tuning::kFrameCorner + rim);
  // The glow: strips along the sides and the bottom, the nearer the stronger (strips rather than
  // whole rounded plates, which would each fill the field again under it).
  const Vec2 wallCenter = walls->gameObject().localPosition().xy();
  for (int i = 0; i < 2; ++i) {
    const float g = tuning::kFrameGlow * static_cast<float>(i + 1) / 2.f;
    const Vec2 strips[3][2] = {{{-(wallSize.x + g) / 2, 0}, {g, wallSize.y + 2 * g}},
                               {{(wallSize.x + g) / 2, 0}, {g, wallSize.y + 2 * g}},
                               {{0, -(wallSize.y + g) / 2}, {wallSize.x, g}}};
    for (int k = 0; k < 3; ++k) {
      engine::Image* glow = MakeImage(game, "WallGlow" + std::to_string(i * 3 + k), wallCenter + strips[k][0], strips[k][1],
                                      palette::kWall, engine::Image::Shape::RoundedRect, g / 2);
      glow->raycastTarget = false;
      const float opacity = tuning::kFrameGlowOpacity / static_cast<float>(i + 1);
      glow->color.a = static_cast<std::uint8_t>(255.f * opacity);
      auto* follow = glow->gameObject().AddComponent<TintFollower>();
      follow->source = walls;
      follow->opacity = opacity;
    }
  }
  // The field: under the floor line a strip of it reaches below the resting balls.
  MakeImage(game, "PlayfieldBase", {0, (layout::kFloorY + tuning::kFrameCorner + panelBottom) / 2},
            {layout::kPlayfieldWidth, layout::kFloorY + tuning::kFrameCorner - panelBottom}, palette::kPlayfield,
            engine::Image::Shape::RoundedRect, tuning::kFrameCorner);
  engine::Image* field = MakeImage(game, "Playfield", {0, layout::kPlayfieldCenterY},
                                   {layout::kPlayfieldWidth, layout::kPlayfieldHeight}, palette::kPlayfield,
                                   engine::Image::Shape::RoundedRect, tuning::kFrameCorner);
  g.playfield = &field->gameObject();
  BuildFieldTexture(g.playfield, layout::kFloorY - panelBottom);
  BuildFrame(g);
  BuildBallParent(g);
  BuildTutorial(g);
  BuildHud(g);
  BuildFeedback(g);
  g.overlay = MakeObject(game, "Overlay", {0, 0});
  BuildPausePanel(g);
}

}  // namespace scene::detail

// The board's authored content: cell, row, pickup and break-effect templates, the rows container
// with its slide, the turn advance and game over on the game screen's root, the revival offer and
// the final game-over screen on the overlay, the level, best level and crown on the top bar, the
// ad objects and the simulated video panel.
#include "game/scene/board/board_scene.h"

#include <memory>
#include <numbers>
#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/interstitial_video.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/timer_ad.h"
#include "game/art/sprite_names.h"
#include "game/board/board_rules.h"
#include "game/board/brick.h"
#include "game/board/coin.h"
#include "game/board/grids.h"
#include "game/board/high_score.h"
#include "game/board/level_generator.h"
#include "game/board/level_manager.h"
#include "game/board/lose_conditional.h"
#include "game/board/new_ball.h"
#include "game/flow/game_manager.h"
#include "game/saved_game/save_data.h"
#include "game/scene/board/ad_video_panel.h"
#include "game/scene/board/board_layout.h"
#include "game/scene/board/board_panels.h"
#include "game/scene/board/board_shake.h"
#include "game/scene/board/board_tuning.h"
#include "game/scene/board/break_burst.h"
#include "game/scene/board/countdown_ring.h"
#include "game/scene/board/fly_to.h"
#include "game/scene/board/lose_line_pulse.h"
#include "game/scene/board/pop_in.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/ui_build.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace scene {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Object;
using engine::Prop;
using engine::Vec2;
namespace bt = board_tuning;

constexpr engine::Color32 kBrickWhite{255, 255, 255, 255};
constexpr engine::Color32 kLifeText{24, 27, 44, 255};
constexpr engine::Color32 kNewBallColor{255, 255, 255, 255};
constexpr engine::Color32 kCrownColor{255, 196, 40, 255};
constexpr engine::Color32 kClear{0, 0, 0, 0};
constexpr engine::Color32 kRingTrack{255, 255, 255, 40};
// The top bar's two columns: captions on one line, numbers centred on another.
constexpr float kHudCaptionY = 50, kHudNumberY = -14, kHudBestX = 360;

// Clip paths are resolved from the object that carries the animator: an empty path is that object
// itself, and "Image/Flash" is a grandchild. Moving an animator to another object therefore means
// rewriting the paths of its clips.
engine::Animator* AddAnimator(Object* o, std::shared_ptr<AnimatorController> ctrl) {
  auto* anim = o->AddComponent<engine::Animator>();
  anim->controller = std::move(ctrl);
  return anim;
}

// ---- templates ------------------------------------------------------------------------------------

void BuildEmptyCell(Object& root) { root.tag = "Empty"; }

// A hit: the brick squashes and springs back past its size while its flash (a bright rim with a
// glow round it, which shows on a white brick too) fades.
std::shared_ptr<AnimatorController> BrickHit() {
  static std::weak_ptr<AnimatorController> shared;
  if (auto c = shared.lock()) return c;
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip idle{"Brick Idle", 0, false};
  const float L = bt::kHitLength;
  AnimationClip hit{board_rules::kBrickHitState, L, false};
  hit.Key("Image", Prop::LocalScale, {{0, bt::kHitSquash}, {L * 0.5f, bt::kHitSpring}, {L, 1}});
  hit.Key("Image/Flash", Prop::Alpha, {{0, bt::kHitFlash}, {L, 0}});
  ctrl->State(std::move(idle)).State(std::move(hit));
  ctrl->defaultState = "Brick Idle";
  shared = ctrl;
  return ctrl;
}

// Brick cell `code`: the brick is the cell's first child; triangles are one right triangle turned
// by 90 degrees per code, its number kept upright near the right angle.
void BuildBrickCell(Object& root, int code) {
  engine::Scene& s = root.scene();
  Object* brickObj = MakeObject(&root, "Brick", {0, 0});
  brickObj->layer = layout::kLayerWorld;
  const float h = bt::kBrickSize / 2;
  engine::Image* img = nullptr;
  engine::Text* life = nullptr;
  const engine::Vec2 picture{bt::kBrickPictureSize, bt::kBrickPictureSize};
  if (code == kCellSquare) {
    img = MakeImage(brickObj, "Image", {0, 0}, picture, kBrickWhite, engine::Image::Shape::RoundedRect, bt::kBrickCorner);
    img->sprite = board_rules::kSquareSprite;
    auto* box = brickObj->AddComponent<engine::BoxCollider2D>();
    box->size = {bt::kBrickSize, bt::kBrickSize};
    box->friction = 0;
    box->restitution = 1;
    const float inner = bt::kBrickSize - 2 * bt::kLifeInset;
    life = MakeText(brickObj, "Life", {0, 0}, {inner, inner}, "", bt::kLifeFontSize, kLifeText, true);
    life->fit = engine::Text::Fit::Rect;
  } else {
    const float turn = 90.f * static_cast<float>(code - kCellTriangleFirst);
    brickObj->SetLocalRotation(turn);
    img = MakeImage(brickObj, "Image", {0, 0}, picture, kBrickWhite, engine::Image::Shape::TriangleBL);
    img->sprite = bt::kTriangleSprite;
    auto* poly = brickObj->AddComponent<engine::PolygonCollider2D>();
    poly->points = {{-h, -h}, {h, -h}, {-h, h}};
    poly->friction = 0;
    poly->restitution = 1;
    // The number's box is the triangle moved in by the inset from all three edges, kept upright,
    // so its right angle lies at the corner the brick's right angle turned to.
    const float m = bt::kTriangleLifeInset;
    const float leg = bt::kBrickSize - m * (2 + std::numbers::sqrt2_v<float>);
    const float c = -h + m + leg / 2;
    life = MakeText(brickObj, "Life", {c, c}, {leg, leg}, "", bt::kTriangleLifeFontSize, kLifeText, true);
    life->gameObject().SetLocalRotation(-turn);
    constexpr engine::Text::Fit kUprightCorner[] = {engine::Text::Fit::TriangleBL, engine::Text::Fit::TriangleBR,
                                                    engine::Text::Fit::TriangleTR, engine::Text::Fit::TriangleTL};
    life->fit = kUprightCorner[code - kCellTriangleFirst];
  }
  // The hit flash over the brick's colour, under its number.
  engine::Image* flash = MakeImage(&img->gameObject(), "Flash", {0, 0}, picture, kBrickWhite, img->shape, img->cornerRadius);
  flash->sprite = code == kCellSquare ? bt::kSquareFlashSprite : bt::kTriangleFlashSprite;
  flash->raycastTarget = false;
  flash->gameObject().alpha = 0;
  // A new row's bricks pop in as the board slides (their pictures only: the collider keeps its size).
  for (engine::Object* part : {&img->gameObject(), &life->gameObject()}) {
    auto* pop = brickObj->AddComponent<PopIn>();
    pop->target = part;
    pop->length = bt::kPopInLength;
  }
  auto* brick = brickObj->AddComponent<Brick>();
  brick->thisImage = img;
  brick->hitFeedback = AddAnimator(brickObj, BrickHit());
  brick->destroyObj = s.FindTemplate(bt::kBreakSquareTemplate);
  brick->destroyObjTrign = s.FindTemplate(bt::kBreakTriangleTemplate);
}

// Shared between pickups in the same way as the brick's controller. The first and last keys are
// both 1, so the loop repeats without a jump in size.
std::shared_ptr<AnimatorController> PickupPulse() {
  static std::weak_ptr<AnimatorController> shared;
  if (auto c = shared.lock()) return c;
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip pulse{"Pickup Pulse", bt::kPickupPulse, true};
  pulse.Key("Image", Prop::LocalScale, {{0, 1}, {bt::kPickupPulse / 2, 0.85f}, {bt::kPickupPulse, 1}});
  ctrl->State(std::move(pulse));
  shared = ctrl;
  return ctrl;
}

// A pickup cell: every object of it carries the pickup's tag until it is taken (the turn advance
// reads anything else as something that keeps the row), and the pickup is a trigger, so balls
// pass through it.
template <class Pickup>
void BuildPickupCell(Object& root, const char* tag, const char* sprite, engine::Color32 color, engine::Image::Shape shape,
                     const char* popTemplate) {
  root.tag = tag;
  Object* pickup = MakeObject(&root, tag, {0, 0});
  pickup->tag = tag;
  pickup->layer = layout::kLayerTrigger;
  auto* trigger = pickup->AddComponent<engine::CircleCollider2D>();
  trigger->radius = bt::kPickupRadius;
  trigger->isTrigger = true;
  engine::Image* img = MakeImage(pickup, "Image", {0, 0}, {bt::kPickupSize, bt::kPickupSize}, color, shape);
  img->sprite = sprite;
  img->gameObject().tag = tag;
  auto* taken = pickup->AddComponent<Pickup>();
  taken->takenEffect = root.scene().FindTemplate(popTemplate);
  taken->takenEffectLife = bt::kPopLength;
  AddAnimator(pickup, PickupPulse());
  auto* pop = pickup->AddComponent<PopIn>();
  pop->target = &img->gameObject();
  pop->length = bt::kPopInLength;
}

// A row starts without cells. BoardLayout treats each direct child of a row as a cell, in child
// order, so any helper object added here would take up a column.
void BuildRow(Object& root) { root.AddComponent<Grids>(); }

// "+1" from where a pickup was taken: it rises, and flies to its counter when it has one.
void BuildPop(Object& root, engine::Color32 color, const char* counter) {
  Lifted(MakeText(&root, "Text", {0, 0}, {200, 80}, "+1", bt::kPopFontSize, color, true));
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip rise{"Pop", bt::kPopLength, false};
  if (counter) {
    auto* fly = root.AddComponent<FlyTo>();
    fly->targetPath = counter;
    fly->length = bt::kPopLength;
    rise.Key("Text", Prop::Alpha, {{0, 1}, {bt::kPopLength * 0.8f, 1}, {bt::kPopLength, 0}});
  } else {
    rise.Key("Text", Prop::LocalPositionY, {{0, 0}, {bt::kPopLength, bt::kPopRise}});
    rise.Key("Text", Prop::Alpha, {{0, 1}, {bt::kPopLength * 0.5f, 1}, {bt::kPopLength, 0}});
  }
  rise.Key("Text", Prop::LocalScale, {{0, 0.6f}, {bt::kPopLength * 0.2f, 1.1f}, {bt::kPopLength * 0.35f, 1}});
  ctrl->State(std::move(rise));
  AddAnimator(&root, ctrl);
}

// The shards of a break, children of the effect's root beside the ring, thrown by BreakBurst.
void AddShards(Object& root) {
  auto* burst = root.AddComponent<BreakBurst>();
  burst->length = bt::kShardLength;
  burst->reach = bt::kShardReach;
  burst->drop = bt::kShardDrop;
  burst->shardSize = bt::kShardSize;
  for (int i = 0; i < bt::kShards; ++i) {
    engine::Image* shard =
        MakeSprite(&root, "Shard" + std::to_string(i), {0, 0}, {bt::kShardSize, bt::kShardSize}, bt::kShardSprite, kBrickWhite);
    shard->raycastTarget = false;
    burst->shards.push_back(shard);
  }
}

// The ring of a break: the brick's flash swelling out and fading where the brick was.
std::shared_ptr<AnimatorController> BreakClip(const char* state, const char* ring) {
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip burst{state, bt::kBreakLength, false};
  burst.Key(ring, Prop::LocalScale, {{0, 1}, {bt::kBreakLength, bt::kBreakScale}});
  burst.Key(ring, Prop::Alpha, {{0, 0.7f}, {bt::kBreakLength, 0}});
  AnimationClip idle{std::string(state) + " Idle", 0, false};
  ctrl->State(std::move(idle)).State(std::move(burst));
  return ctrl;
}

void BuildBreakSquare(Object& root, const std::shared_ptr<AnimatorController>& ctrl) {
  // The clip runs on the root and swells only the ring, so the shards beside it keep their size.
  engine::Image* ring = MakeSprite(&root, "Ring", {0, 0}, {bt::kBrickPictureSize, bt::kBrickPictureSize}, bt::kSquareFlashSprite);
  ring->raycastTarget = false;
  AddAnimator(&root, ctrl);
  AddShards(root);
}

void BuildBreakTriangle(Object& root, const std::shared_ptr<AnimatorController>& ctrl) {
  engine::Image* img =
      MakeSprite(&root, "Shard", {0, 0}, {bt::kBrickPictureSize, bt::kBrickPictureSize}, bt::kTriangleFlashSprite);
  img->raycastTarget = false;
  AddAnimator(&img->gameObject(), ctrl);
  AddShards(root);
}

// ---- the board ---------------------------------------------------------------------------------------

// A point given in canvas units, as a world point.
engine::Vec3 CanvasPoint(const BoardSlots& slots, Vec2 p) { return slots.canvas->TransformPoint({p.x, p.y, 0}); }

void BuildRows(const BoardSlots& slots) {
  engine::Scene& s = slots.canvas->scene();
  Object* board = MakeObject(slots.playfield, "Board", {0, 0});
  // Placed by world point because the parent is the playfield: the board lands on the canvas
  // origin even if the playfield has an offset of its own.
  board->SetPosition(CanvasPoint(slots, {0, 0}));
  Object* rows = MakeObject(board, "GridsParent", {0, 0});
  rows->SetPosition(CanvasPoint(slots, {0, layout::kBoardTop}));
  auto* stack = rows->AddComponent<BoardLayout>();
  // Rows hang below this object and cells are centred on it. With a pitch of 170 and six columns
  // the first row sits at y -85 and the second at -255, while the cells run from x -425 to 425.
  stack->rowPitch = bt::kCellPitch;
  stack->columnPitch = bt::kCellPitch;
  stack->columns = layout::kColumns;

  auto* gen = board->AddComponent<LevelGenerator>();
  // Keeps the order of kBrickTemplates, so an index into ObstaclesPrefabs is the same brick code
  // that RegisterBoardTemplates used for that name. All these lookups run now, so the templates
  // have to be registered before the board is built.
  for (const char* name : bt::kBrickTemplates) gen->ObstaclesPrefabs.push_back(s.FindTemplate(name));
  gen->NewBallPrefab = s.FindTemplate(bt::kNewBallTemplate);
  gen->EmptyPrefab = s.FindTemplate(bt::kEmptyTemplate);
  gen->CoinPrefab = s.FindTemplate(bt::kCoinTemplate);
  gen->GridPrefabs = s.FindTemplate(bt::kRowTemplate);
  gen->GridsParent = rows;

  // "Grid to Down": the rows start one row higher and slide into their slots.
  const float base = rows->localPosition().y;
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip idle{"Grid Idle", 0, false};
  idle.Key("GridsParent", Prop::LocalPositionY, {{0, base}});
  AnimationClip down{"Grid to Down", bt::kGridDownLength, false};
  // A new first row makes BoardLayout move the others down by one slot at once. Starting one pitch
  // higher cancels that jump, and the slide then carries all rows down together: with a base of
  // 400 and a pitch of 170, from 570 to 400. The keys are local, which is why base is read after
  // the rows were placed.
  down.Key("GridsParent", Prop::LocalPositionY, {{0, base + bt::kCellPitch}, {bt::kGridDownLength, base}});
  ctrl->State(std::move(idle)).State(std::move(down));
  ctrl->defaultState = "Grid Idle";
  // The animator goes on the board and not on the rows, since the clips address "GridsParent" as a
  // child.
  AddAnimator(board, ctrl);
}

// The bottom line swells and glows three times when a row reaches it.
void BuildLoseLinePulse(const BoardSlots& slots) {
  Object* line = slots.gameScreen->FindPath("Frame/LoseConditional");
  // The line belongs to the game screen's frame, which must exist before the board is built.
  // Without it there is nothing to animate, so the function leaves before adding the watcher.
  if (!ENGINE_CHECK(line != nullptr, "the board built before the game screen's frame")) return;
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip idle{"Lose Line Idle", 0, false};
  idle.Key("", Prop::LocalScaleY, {{0, 1}});
  const float P = bt::kLosePulse;
  AnimationClip pulse{"Lose Line Pulse", 3 * P, false};
  // Each pulse lasts P, swells by 40% of it and is back to 1 at its end. With P at 0.5 the peaks
  // fall at 0.2, 0.7 and 1.2 seconds and the clip ends at 1.5.
  pulse.Key("", Prop::LocalScaleY,
            {{0, 1},
             {P * 0.4f, bt::kLosePulseSwell},
             {P, 1},
             {P * 1.4f, bt::kLosePulseSwell},
             {2 * P, 1},
             {P * 2.4f, bt::kLosePulseSwell},
             {3 * P, 1}});
  ctrl->State(std::move(idle)).State(std::move(pulse));
  ctrl->defaultState = "Lose Line Idle";
  auto* watch = line->AddComponent<LoseLinePulse>();
  watch->pulse = AddAnimator(line, ctrl);
  // Uses the constant from the board rules, so the warning and the rule cannot drift apart.
  watch->rowsToReach = board_rules::kLoseRows;
}

// The top bar: the level in the middle, the best level on the right, their captions on one line.
// When the level reaches the best, the best's number leaves and the crown comes in its place,
// under the same caption: the player is on their best.
HighScore* BuildHud(const BoardSlots& slots, LevelManager* lm) {
  Object* hud = slots.hud;
  MakeText(hud, "LevelCaption", {0, kHudCaptionY}, {300, 40}, "LEVEL", 32, palette::kTextDim, true);
  lm->TxtScore = Lifted(MakeText(hud, "TxtScore", {0, kHudNumberY}, {300, 100}, "1", 88, palette::kText, true));
  lm->TxtScore->fit = engine::Text::Fit::Rect;
  auto* bump = lm->TxtScore->gameObject().AddComponent<NumberBump>();
  bump->text = lm->TxtScore;
  bump->length = bt::kLevelBumpLength;
  bump->peak = bt::kLevelBumpPeak;

  MakeText(hud, "BestCaption", {kHudBestX, kHudCaptionY}, {240, 40}, "BEST", 32, palette::kTextDim, true);
  engine::Image* crown = MakeSprite(hud, "Crown", {kHudBestX, kHudNumberY}, {80, 64}, bt::kCrownSprite, kCrownColor);
  crown->shape = engine::Image::Shape::TriangleTL;
  Object* crownObj = &crown->gameObject();
  crownObj->alpha = 0;
  auto crownCtrl = std::make_shared<AnimatorController>();
  AnimationClip crownIdle{"IddleCoroa", 0, false};
  crownIdle.Key("", Prop::Alpha, {{0, 0}}).Key("", Prop::LocalScale, {{0, 1}});
  AnimationClip crownPop{"CoroaSpriteSheet", bt::kCrownPop, false};
  crownPop.Key("", Prop::Alpha, {{0, 0}, {bt::kCrownPop * 0.3f, 1}})
      .Key("", Prop::LocalScale, {{0, 0.2f}, {bt::kCrownPop * 0.5f, 1.35f}, {bt::kCrownPop, 1}});
  crownCtrl->State(std::move(crownIdle)).State(std::move(crownPop));
  crownCtrl->defaultState = "IddleCoroa";

  Object* best = MakeObject(hud, "HighScoreDisplay", {kHudBestX, 0});
  engine::Text* bestText = MakeText(best, "HighScore2_Txt", {0, kHudNumberY}, {240, 80}, "1", 64, palette::kAccent, true);
  bestText->fit = engine::Text::Fit::Rect;
  auto bestCtrl = std::make_shared<AnimatorController>();
  AnimationClip bestIdle{"Highscore Idle", 0, false};
  bestIdle.Key("", Prop::Alpha, {{0, 1}}).Key("", Prop::LocalPositionY, {{0, 0}});
  AnimationClip bestOut{"Highscore Out", bt::kHighscoreOut, false};
  bestOut.Key("", Prop::Alpha, {{0, 1}, {bt::kHighscoreOut, 0}})
      .Key("", Prop::LocalPositionY, {{0, 0}, {bt::kHighscoreOut, bt::kHighscoreOutRise}});
  bestCtrl->State(std::move(bestIdle)).State(std::move(bestOut));
  bestCtrl->defaultState = "Highscore Idle";

  Object* holder = MakeObject(hud, "HighScore", {0, 0});
  auto* hs = holder->AddComponent<HighScore>();
  hs->coroa_Anim = AddAnimator(crownObj, crownCtrl);
  hs->highScore = AddAnimator(best, bestCtrl);
  hs->highScore2_Txt = bestText;
  return hs;
}

// The revival offer: a dimmed screen with the countdown, "watch" and "no thanks". "AD In" slides
// it in and hands over to the countdown loop, whose event ticks TimerAD once a second.
void BuildOfferPanel(const BoardSlots& slots, LoseConditional* lc) {
  // The dark overlay is the board panels' own; this full-screen target only keeps presses off
  // the board.
  engine::Image* blocker = MakeImage(slots.overlay, "AdPanel", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, kClear);
  blocker->raycastTarget = true;
  Object* panel = &blocker->gameObject();
  panel->AddComponent<engine::FocusScope>();
  engine::Image* card = MakeImage(panel, "Card", {0, 40}, {820, 960}, palette::kHudBar, engine::Image::Shape::RoundedRect, 60);
  Object* cardObj = &card->gameObject();
  MakeText(cardObj, "Title", {0, 330}, {760, 110}, "CONTINUE?", 96, palette::kText, true);
  MakeText(cardObj, "Subtitle", {0, 230}, {760, 60}, "Watch a video to clear the board", 40, palette::kTextDim);
  // The countdown: a ring of segments that drains as the seconds go, the count inside it.
  engine::Image* ring = MakeSprite(cardObj, "Timer", {0, 40}, {bt::kRingSize, bt::kRingSize}, sprites::kRing, kRingTrack);
  ring->raycastTarget = false;
  engine::Text* count = MakeText(&ring->gameObject(), "Count", {0, 0}, {150, 130}, "6", 120, palette::kText, true);
  count->fit = engine::Text::Fit::Rect;
  auto* drain = ring->gameObject().AddComponent<CountdownRing>();
  drain->game = lc;
  drain->count = count;
  drain->fullCount = board_rules::kOfferCountdown;
  const float radius = bt::kRingSize * 0.44f;
  for (int i = 0; i < bt::kRingSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(bt::kRingSegments);
    engine::Image* seg = MakeImage(&ring->gameObject(), "Segment" + std::to_string(i),
                                   {radius * std::sin(a), radius * std::cos(a)}, {bt::kRingSegmentWidth, bt::kRingSize * 0.09f},
                                   palette::kAccent, engine::Image::Shape::RoundedRect, bt::kRingSegmentWidth / 2);
    seg->raycastTarget = false;
    seg->gameObject().SetLocalRotation(-360.f * static_cast<float>(i) / static_cast<float>(bt::kRingSegments));
    drain->segments.push_back(&seg->gameObject());
  }
  engine::Button* watch = MakeButton(cardObj, "BtnWatchVideo", {0, -200}, button_style::Role::Primary, palette::kPlay,
                                     sprites::kIconVideo, "WATCH VIDEO");
  engine::Button* no = MakeButton(cardObj, "BtnNoThanks", {0, -375}, button_style::Role::Secondary, palette::kNeutralButton,
                                  sprites::kIconClose, "NO THANKS");
  watch->AddListener([lc] { lc->TryResurrect(); });
  no->AddListener([lc] { lc->NoThanks(); });

  auto* timerAd = panel->AddComponent<TimerAD>();
  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip in{"AD In", bt::kAdInLength, false};
  in.Key("", Prop::Alpha, {{0, 0}, {bt::kAdInLength * 0.6f, 1}})
      .Key("Card", Prop::LocalScale, {{0, 0.6f}, {bt::kAdInLength * 0.7f, 1.05f}, {bt::kAdInLength, 1}});
  // The countdown shows where it starts each time the panel comes in.
  in.Event(0, "ShowCountdown", [lc, count] { count->text = std::to_string(lc->timerCount); });
  AnimationClip tick{"AD Countdown", bt::kCountdownStep, true};
  tick.Key("Card/Timer", Prop::LocalScale, {{0, 1.08f}, {bt::kCountdownStep * 0.25f, 1}});
  tick.Event(bt::kCountdownStep, "TimerAD.ChangeTime", [timerAd] { timerAd->ChangeTime(); });
  AnimationClip out{"AD Out", bt::kAdOutLength, false};
  out.Key("", Prop::Alpha, {{0, 1}, {bt::kAdOutLength, 0}}).Key("", Prop::Active, {{0, 1}, {bt::kAdOutLength, 0}});
  AnimationClip hidden{"AD Hidden", 0, false};
  hidden.Key("", Prop::Active, {{0, 0}});
  ctrl->State(std::move(hidden)).State(std::move(in)).State(std::move(tick)).State(std::move(out));
  ctrl->Exit("AD In", "AD Countdown");
  ctrl->defaultState = "AD Hidden";
  lc->AdParent = AddAnimator(panel, ctrl);
  lc->Timer = &ring->gameObject();
  panel->SetActive(false);
}

// The final game-over screen: the level reached, the best level with its count-up and crown, the
// stored coins, and the ways on. Its controls come after the lost game's record is erased.
void BuildGameOverScreen(const BoardSlots& slots, LoseConditional* lc, HighScore* hs) {
  Object* host = MakeObject(slots.overlay, "GameOverScreen", {0, 0});
  engine::Image* blocker = MakeImage(host, "Panel", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, kClear);
  blocker->raycastTarget = true;
  Object* panel = &blocker->gameObject();
  panel->AddComponent<engine::FocusScope>();
  MakeImage(panel, "Card", {0, 40}, {860, 1300}, palette::kHudBar, engine::Image::Shape::RoundedRect, 60);
  MakeText(panel, "Title", {0, 580}, {800, 150}, "GAME OVER", 120, palette::kText, true)->fit = engine::Text::Fit::Rect;
  MakeText(panel, "LevelCaption", {0, 450}, {600, 50}, "LEVEL", 44, palette::kTextDim, true);
  engine::Text* level = MakeText(panel, "LevelReached", {0, 365}, {600, 130}, "1", 120, palette::kText, true);
  level->fit = engine::Text::Fit::Rect;
  // A new best: rays behind the best, the crown over it and a ribbon under it; the count-up
  // climbs to it from the best before this game.
  Object* newBest = MakeObject(panel, "NewBest", {0, 0});
  engine::Image* burst = MakeSprite(newBest, "Burst", {0, 120}, {560, 560}, sprites::kBurst, {255, 226, 140, 150});
  burst->raycastTarget = false;
  engine::Image* ribbon =
      MakeImage(newBest, "Ribbon", {0, -10}, {380, 76}, palette::kAccent, engine::Image::Shape::RoundedRect, 38);
  ribbon->raycastTarget = false;
  MakeText(&ribbon->gameObject(), "Text", {0, 0}, {340, 60}, "NEW BEST!", 48, palette::kHudBar, true)->fit =
      engine::Text::Fit::Rect;
  engine::Image* crownFinal = MakeSprite(panel, "CrownFinal", {0, 265}, {110, 86}, bt::kCrownSprite, kCrownColor);
  crownFinal->shape = engine::Image::Shape::TriangleTL;
  MakeText(panel, "BestCaption", {0, 195}, {600, 50}, "BEST", 44, palette::kTextDim, true);
  engine::Text* best = MakeText(panel, "HighScore_Txt", {0, 110}, {600, 110}, "", 100, palette::kAccent, true);
  best->fit = engine::Text::Fit::Rect;
  engine::Text* coins = MakeIconAmount(panel, "Coins", {0, -130}, bt::kCoinSprite, 80, palette::kAccent, palette::kAccent);

  Object* controls = MakeObject(panel, "Controls", {0, 0});
  engine::Button* again = MakeButton(controls, "BtnPlayAgain", {0, -330}, button_style::Role::Primary, palette::kPlay,
                                     sprites::kIconPlay, "PLAY AGAIN");
  engine::Button* menu = MakeButton(controls, "BtnGameOverMenu", {0, -520}, button_style::Role::Secondary,
                                    palette::kNeutralButton, sprites::kIconHome, "MENU");
  again->AddListener([] {
    if (GameManager::Instance) GameManager::Instance->LoadSceneWithFade("Game");
  });
  menu->AddListener([] {
    if (SaveData::instance) SaveData::instance->Home();
    if (GameManager::Instance) GameManager::Instance->LoadSceneWithFade("Menu");
  });

  auto ctrl = std::make_shared<AnimatorController>();
  AnimationClip idle{"Game Over Idle", 0, false};
  idle.Key("Panel", Prop::Active, {{0, 0}});
  AnimationClip in{"Game Over In", bt::kGameOverControlsAt, false};
  in.Key("Panel", Prop::Active, {{0, 1}})
      .Key("Panel", Prop::Alpha, {{0, 0}, {bt::kGameOverTextsAt, 0}, {bt::kGameOverTextsAt + bt::kGameOverFade, 1}})
      .Key("Panel/Controls", Prop::Active, {{0, 0}, {bt::kGameOverControlsAt, 1}});
  in.Key("Panel/NewBest/Burst", Prop::LocalScale,
         {{0, 0}, {bt::kGameOverCountUpAt, 0}, {bt::kGameOverCountUpAt + 0.5f, 1.1f}, {bt::kGameOverControlsAt, 1}})
      .Key("Panel/NewBest/Ribbon", Prop::LocalScale,
           {{0, 0},
            {bt::kGameOverCountUpAt + 0.3f, 0},
            {bt::kGameOverCountUpAt + 0.5f, 1.2f},
            {bt::kGameOverCountUpAt + 0.65f, 1}});
  in.Event(0, "ShowLevel", [level, crownFinal, newBest, hs] {
    level->text = std::to_string(LevelManager::Instance ? LevelManager::Instance->Level : 1);
    crownFinal->gameObject().SetActive(true);
    // The crown was won in this game exactly when the level reached the best.
    newBest->SetActive(hs->highShowed);
    if (!hs->highShowed) hs->DisableCrown();
  });
  in.Event(bt::kGameOverCountUpAt, "AnimationEvents.NumberAnimation",
           [hs] { hs->ShowHighScore(LevelManager::Instance ? LevelManager::Instance->Level : 1); });
  ctrl->State(std::move(idle)).State(std::move(in));
  ctrl->defaultState = "Game Over Idle";
  lc->GameOverParent = AddAnimator(host, ctrl);
  lc->Coins = coins;
  hs->HighScore_Txt = best;
  hs->crown_final = &crownFinal->gameObject();
  panel->SetActive(false);
}

// The simulated SDK's full-screen video, above everything on every screen.
void BuildVideoPanel(const BoardSlots& slots) {
  Object* host = MakeObject(slots.canvas, "AdVideo", {0, 0});
  engine::Image* screen = MakeImage(host, "VideoPanel", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, {0, 0, 0, 255});
  screen->raycastTarget = true;
  Object* panel = &screen->gameObject();
  panel->AddComponent<engine::FocusScope>();
  engine::Text* title = MakeText(panel, "Title", {0, 300}, {1000, 100}, "", 72, palette::kText, true);
  MakeText(panel, "Note", {0, 200}, {1000, 60}, "simulated ad", 40, palette::kTextDim);
  engine::Text* countdown = MakeText(panel, "Countdown", {0, -20}, {400, 220}, "", 200, palette::kAccent, true);
  engine::Button* close =
      MakeButton(panel, "BtnCloseAd", {430, 850}, button_style::Role::Icon, palette::kNeutralButton, sprites::kIconClose);
  auto* view = host->AddComponent<AdVideoPanel>();
  view->panel = panel;
  view->title = title;
  view->countdown = countdown;
  view->closeControl = &close->gameObject();
  close->AddListener([view] { view->Close(); });
  panel->AddComponent<engine::Button>()->AddListener([view] { view->Press(); });
}

// The ad SDK's owner lives beside the screens, on every screen.
void BuildServices(engine::Scene& s) {
  Object* ads = s.CreateObject("AdManager");
  ads->AddComponent<RewardedVideo>();
  ads->AddComponent<InterstitialVideo>();
  ads->AddComponent<AdManager>();
}

}  // namespace

void RegisterBoardTemplates(engine::Scene& s) {
  int id = bt::kFirstTemplateId;
  auto squareFx = BreakClip("Square", "Ring");
  auto triangleFx = BreakClip("Triangle", "");
  s.RegisterTemplate({bt::kBreakSquareTemplate, id++, [squareFx](Object& r) { BuildBreakSquare(r, squareFx); }});
  s.RegisterTemplate({bt::kBreakTriangleTemplate, id++, [triangleFx](Object& r) { BuildBreakTriangle(r, triangleFx); }});
  s.RegisterTemplate({bt::kRowTemplate, id++, BuildRow});
  s.RegisterTemplate({bt::kEmptyTemplate, id++, BuildEmptyCell});
  for (int code = kCellSquare; code < kBrickCodes; ++code)
    s.RegisterTemplate({bt::kBrickTemplates[code], id++, [code](Object& r) { BuildBrickCell(r, code); }});
  s.RegisterTemplate({bt::kNewBallTemplate, id++, [](Object& r) {
                        BuildPickupCell<NewBall>(r, "NewBall", bt::kNewBallSprite, kNewBallColor, engine::Image::Shape::Circle,
                                                 bt::kBallPopTemplate);
                      }});
  s.RegisterTemplate({bt::kCoinTemplate, id++, [](Object& r) {
                        BuildPickupCell<Coin>(r, "Coin", bt::kCoinSprite, palette::kAccent, engine::Image::Shape::Circle,
                                              bt::kCoinPopTemplate);
                      }});
  // Added after the others, so the ids above stay what they were.
  s.RegisterTemplate({bt::kBallPopTemplate, id++, [](Object& r) { BuildPop(r, palette::kText, bt::kBallCounterPath); }});
  s.RegisterTemplate({bt::kCoinPopTemplate, id++, [](Object& r) { BuildPop(r, palette::kAccent, bt::kCoinCounterPath); }});
}

LoseConditional* BuildBoard(const BoardSlots& slots) {
  engine::Scene& s = slots.canvas->scene();
  engine::Scene::BuildScope scope(s);

  BuildRows(slots);
  MakeObject(slots.playfield, "Effects", {0, 0});
  auto* shake = slots.playfield->AddComponent<BoardShake>();
  shake->breaksToShake = bt::kShakeBreaks;
  shake->window = bt::kShakeWindow;
  shake->length = bt::kShakeLength;
  shake->amplitude = bt::kShakeAmplitude;
  BuildLoseLinePulse(slots);
  // The game screen's root carries the turn advance and the game over, so both stop with it.
  auto* lm = slots.gameScreen->AddComponent<LevelManager>();
  auto* lc = slots.gameScreen->AddComponent<LoseConditional>();
  HighScore* hs = BuildHud(slots, lm);

  Object* panels = MakeObject(slots.overlay, "BoardPanels", {0, 0});
  engine::Image* dim = MakeImage(panels, "Dim", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, palette::kDim);
  dim->raycastTarget = false;
  BuildOfferPanel({slots.gameScreen, slots.canvas, slots.playfield, slots.hud, panels}, lc);
  BuildGameOverScreen({slots.gameScreen, slots.canvas, slots.playfield, slots.hud, panels}, lc, hs);
  auto* reset = panels->AddComponent<BoardPanels>();
  reset->gameOver = lc->GameOverParent;
  reset->offer = lc->AdParent;
  reset->dim = &dim->gameObject();
  reset->dimFade = bt::kOverlayDimFade;
  reset->gameOverPanel = lc->GameOverParent->gameObject().FindChild("Panel");
  reset->panels = {&lc->AdParent->gameObject(), reset->gameOverPanel};
  reset->hiddenByGameOver = slots.gameScreen->FindChild("BallCountRow");
  // The bottom line is never drawn through a dialog: the offer, the game over or the pause.
  reset->hiddenUnderDialogs = slots.gameScreen->FindPath("Frame/LoseConditional");
  if (Object* pause = slots.overlay->FindChild("PausePanel")) reset->dialogs.push_back(pause);
  dim->gameObject().alpha = 0;

  BuildServices(s);
  BuildVideoPanel(slots);
  return lc;
}

}  // namespace scene

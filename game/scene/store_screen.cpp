// The store screen: the selected ball on top with its skin arrows and evolve progress, the chest
// with the "get balls" panel, the kind buttons of the four tiers, the coins, and the ways to the
// menu and into a game.
#include <memory>
#include <string>

#include "game/art/sprite_names.h"
#include "game/collection/select_item.h"
#include "game/collection/store.h"
#include "game/collection/tier_four_unlock.h"
#include "game/flow/game_manager.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "game/scene/screens.h"
#include "game/scene/store_layout.h"
#include "game/scene/store_looks.h"
#include "game/scene/tuning.h"
#include "game/scene/ui_build.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/object.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"

namespace scene::detail {

namespace {

namespace sl = store_layout;
using engine::Object;
using engine::Vec2;

constexpr engine::Color32 kButtonPlate{30, 33, 54, 255};
constexpr engine::Color32 kMarkLevel1{120, 130, 190, 255};
constexpr engine::Color32 kMarkLevel2{255, 196, 40, 255};
// These are times on the clip, not durations: the notice is fully in at 0.25, holds until 2.2 and
// is gone at 2.6, so the fade out takes 0.4 seconds.
constexpr float kStoreCashIn = 0.25f, kStoreCashHold = 2.2f, kStoreCashOut = 2.6f;
constexpr float kCoinPop = 0.12f;  // seconds: the coins grow and settle back

// The manager is looked up at each press rather than captured when the screen is built; with no
// instance the press does nothing.
void GoTo(const char* screen) {
  if (GameManager::Instance) GameManager::Instance->LoadSceneWithFade(screen);
}

// Both level marks of a button go to the same spot, kMarkAt, so they are meant to be seen one at a
// time. Each is created inactive, and its digit is a child that hides and shows with it.
Object* LevelMark(Object* cover, const char* name, const char* digit, engine::Color32 color) {
  engine::Image* mark = MakeImage(cover, name, sl::kMarkAt, {sl::kMarkSize, sl::kMarkSize}, color, engine::Image::Shape::Circle);
  MakeText(&mark->gameObject(), "Digit", {0, 0}, {sl::kMarkSize, sl::kMarkSize}, digit, sl::kMarkSize * 0.8f, palette::kHudBar,
           true);
  mark->gameObject().SetActive(false);
  return &mark->gameObject();
}

// A kind button: child 0 the selection ring, child 1 its "tier,index" text, child 2 the lock cover
// holding the ball picture and the two level marks. Tier-4 buttons have no cover image: their
// locked and unlocked pictures are TierFourUnlock's.
Object* KindButton(Object* row, const BallKind& kind, int tier, int index, Vec2 pos, SelectItem* select, TierFourUnlock* unlock) {
  // The tier counts from 1 and the index from 0, so the first kind of tier 2 gets "2,0".
  const std::string tierSkin = std::to_string(tier) + "," + std::to_string(index);
  engine::Image* plate = MakeImage(row, "BtnBall_" + std::to_string(tier) + "_" + std::to_string(index), pos,
                                   {sl::kButtonSize, sl::kButtonSize}, kButtonPlate, engine::Image::Shape::Circle);
  // The plate takes the press for the whole button. The cover, ball picture, lock picture and pill
  // laid over it switch their own raycastTarget off so that they do not catch it instead.
  plate->raycastTarget = true;
  Object* button = &plate->gameObject();
  MakeSprite(button, "Ring", {0, 0}, {sl::kRingSize, sl::kRingSize}, sprites::kRingThin);
  engine::Text* label = MakeText(button, "TierSkin", {0, 0}, {60, 30}, tierSkin, 20, palette::kTextDim);
  // The label is data, not a caption: it stays hidden, and the click listener below reads its text
  // to tell SelectItem which kind was pressed.
  label->gameObject().SetActive(false);
  Object* cover = MakeObject(button, "Lock", {0, 0});
  const bool tierFour = tier == 4;
  if (!tierFour) {
    auto* img = cover->AddComponent<engine::Image>();
    img->size = {sl::kButtonSize * 0.9f, sl::kButtonSize * 0.9f};
    img->sprite = sprites::kLockCover;
    img->shape = engine::Image::Shape::Circle;
    img->raycastTarget = false;
  }
  engine::Image* ball = MakeSprite(cover, "Ball", {0, 0}, {sl::kButtonBallSize, sl::kButtonBallSize}, SkinSpriteName(kind, 1));
  ball->shape = engine::Image::Shape::Circle;
  ball->raycastTarget = false;
  // While locked the picture is drawn at 96 * 0.5 = 48 units. Tier 4 keeps full size, since it
  // swaps whole pictures instead of scaling one.
  if (!tierFour) ball->gameObject().SetLocalScale({sl::kLockedBallScale, sl::kLockedBallScale});
  LevelMark(cover, "Level1", "1", kMarkLevel1);
  LevelMark(cover, "Level2", "2", kMarkLevel2);
  // Tier 4 starts with the lock picture showing and the ball hidden. Each button adds one entry to
  // both lists in the same pass, so the two pictures of a button sit at matching positions.
  if (tierFour) {
    engine::Image* locked =
        MakeSprite(cover, "Blocked", {0, 0}, {sl::kButtonSize * 0.9f, sl::kButtonSize * 0.9f}, sprites::kLockCover);
    locked->raycastTarget = false;
    ball->gameObject().SetActive(false);
    unlock->SpriteUnBlocked.push_back(&ball->gameObject());
    unlock->SpriteBlocked.push_back(&locked->gameObject());
  }
  // KindCopies finds the pill by the names "Copies" and "Text" and quietly skips a button without
  // them, so a rename here would freeze the count without any error. It only visits tiers 1 to 3,
  // which is why tier 4 gets no pill.
  if (!tierFour) {
    // Copies towards evolving, under the picture; KindCopies keeps it in step.
    engine::Image* pill = MakeImage(button, "Copies", sl::kCopiesAt, sl::kCopiesSize, palette::kHudBar,
                                    engine::Image::Shape::RoundedRect, sl::kCopiesSize.y / 2);
    pill->raycastTarget = false;
    MakeText(&pill->gameObject(), "Text", {0, 0}, sl::kCopiesSize - Vec2{12, 4}, "0/5", sl::kCopiesSize.y * 0.7f, palette::kText,
             true)
        ->fit = engine::Text::Fit::Rect;
    // Hidden until KindCopies finds the kind owned; the "0/5" above is a placeholder it overwrites
    // with the real amounts.
    pill->gameObject().SetActive(false);
  }
  // The listener keeps raw pointers. The label is a child of this button, so it lasts as long as
  // the button does; select has to outlive the screen's buttons.
  button->AddComponent<engine::Button>()->AddListener([select, label] { select->SetStringClickSetBall(label->text); });
  return button;
}

// Lays out one centred row per tier and fills SelectItem's button lists from the catalogue.
// Position i in a list must stay the kind's catalogue index, because the "tier,index" text carries
// the same number and KindCopies pairs button i with inventory entry i.
void BuildTierRows(Object* store, const BallCatalogue& catalogue, SelectItem* select, TierFourUnlock* unlock) {
  Object* rows = MakeObject(store, "Kinds", {0, 0});
  rows->AddComponent<scene::KindCopies>()->select = select;
  for (int tier = 1; tier <= kTierCount; ++tier) {
    const auto& kinds = catalogue.tiers[static_cast<std::size_t>(tier - 1)];
    // Tier 1 sits at y = 20 and each later tier 228 lower, so tier 4 lands at 20 - 3 * 228 = -664,
    // above the play control at -850.
    const float y = sl::kFirstRowY - sl::kRowStep * static_cast<float>(tier - 1);
    Object* row = MakeObject(rows, "Tier" + std::to_string(tier), {0, y});
    MakeText(row, "Label", {0, sl::kTierLabelAbove}, {600, 44}, "TIER " + std::to_string(tier), 36, palette::kTextDim, true);
    // Centres the row on x = 0: five kinds start at -140 * 4 / 2 = -280 and end at 280.
    const float first = -sl::kButtonStep * static_cast<float>(kinds.size() - 1) / 2;
    // A reference to SelectItem's own list, not a copy. It is cleared first so that building again
    // does not leave earlier buttons in front and shift the indexes.
    std::vector<Object*>& buttons = select->SelectButtons(tier);
    buttons.clear();
    for (std::size_t i = 0; i < kinds.size(); ++i)
      buttons.push_back(KindButton(row, kinds[i], tier, static_cast<int>(i), {first + sl::kButtonStep * static_cast<float>(i), 0},
                                   select, unlock));
  }
}

// Builds the selected-ball area and hands its parts to SelectItem, the theme and the scene, so all
// three must exist already. Glow, frame and ball holder are created in that order, back to front.
void BuildTopBall(GameScene& g, Object* store, SelectItem* select, ThemeConfiguration* theme) {
  Object* top = MakeObject(store, "Selected", sl::kTopBall);
  theme->circle = MakeSprite(top, "Glow", {0, 0}, {sl::kTopFrameSize * 1.3f, sl::kTopFrameSize * 1.3f}, sprites::kGlow);
  theme->circle->color.a = 90;
  theme->bordaStore = MakeSprite(top, "Frame", {0, 0}, {sl::kTopFrameSize, sl::kTopFrameSize}, sprites::kRing);
  Object* holder = MakeObject(top, "TopBall", {0, 0});
  // Converts from the ball's own units to canvas units so that its diameter comes out at 220. A
  // radius of 20, for instance, would give 220 / 40 = 5.5.
  const float scale = sl::kTopBallSize / (2 * tuning::kBallRadius);
  holder->SetLocalScale({scale, scale});
  select->topBall = holder;
  g.topBall = holder;

  // The visible arrow switches the selected kind to its other skin level: a chevron, so it does
  // not read as the play control.
  engine::Button* left = MakeButton(top, "BtnArrowLeft", {-sl::kArrowOffsetX, 0}, button_style::Role::Icon,
                                    palette::kNeutralButton, sprites::kIconChevron);
  // Both arrows use the same chevron sprite; only the icon child is turned, so the plate and its
  // press area stay as they are.
  left->gameObject().FindChild("Icon")->SetLocalRotation(180);
  // Both arrows make the same two calls in the same order, first with the direction flag and then
  // without arguments. Only the flag differs: true here, false on the right arrow.
  left->AddListener([select] {
    select->SelectLevelBall(true);
    select->SelectLevelBall();
  });
  engine::Button* right = MakeButton(top, "BtnArrowRight", {sl::kArrowOffsetX, 0}, button_style::Role::Icon,
                                     palette::kNeutralButton, sprites::kIconChevron);
  right->AddListener([select] {
    select->SelectLevelBall(false);
    select->SelectLevelBall();
  });
  select->Left_Btn = &left->gameObject();
  select->Right_Btn = &right->gameObject();
  // Neither arrow shows at first. SelectItem gets the whole button objects, so deactivating one
  // removes its plate and press area along with the icon.
  select->Left_Btn->SetActive(false);
  select->Right_Btn->SetActive(false);

  BuildEvolveProgress(store, theme, g.evolve);

  // Back to the default ball; the ring stays on the kind chosen last.
  engine::Button* def = MakeButton(store, "BtnDefault", sl::kDefaultButton, button_style::Role::Tile, palette::kNeutralButton,
                                   sprites::kIconRestart, "DEFAULT");
  // SetDefaut runs first because the top picture is taken from inventory.prefabSelected
  // afterwards. That pointer is only borrowed; the inventory keeps the ball. Without a theme the
  // recolouring is skipped, but the balls are still restarted.
  def->AddListener([select] {
    select->SetDefaut();
    select->ArrowBtn();
    select->SetImageInTopBall(select->inventory.prefabSelected.get());
    if (ThemeConfiguration* t = ThemeConfiguration::Instance) {
      t->SetGradientColorWhiteDefaut();
      t->SetColorStore();
    }
    select->RestartBalls();
  });
}

// The notice stays active and is hidden by alpha alone, because its animator sits on the same
// object and has to be able to run while nothing shows.
void BuildStoreCash(Object* store, SelectItem* select) {
  engine::Image* panel =
      MakeImage(store, "StoreCash", sl::kStoreCash, sl::kStoreCashSize, palette::kHudBar, engine::Image::Shape::RoundedRect, 40);
  Object* o = &panel->gameObject();
  // Over the chest it points to, between the shop and the coins video, which stay in reach.
  const float lineWidth = sl::kStoreCashSize.x - 40;
  MakeText(o, "Line1", {0, 30}, {lineWidth, 60}, "Not yours yet", 52, palette::kAccent)->fit = engine::Text::Fit::Rect;
  MakeText(o, "Line2", {0, -36}, {lineWidth, 50}, "Open a chest to get it", 38, palette::kText)->fit = engine::Text::Fit::Rect;
  o->alpha = 0;
  auto ctrl = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip idle{"Idle", 0, false};
  // The empty path addresses the object that carries the animator, so one alpha key covers the
  // plate and both lines.
  idle.Key("", engine::Prop::Alpha, {{0, 0}});
  engine::AnimationClip in{"To Get Balls In", kStoreCashOut, false};
  in.Key("", engine::Prop::Alpha, {{0, 0}, {kStoreCashIn, 1}, {kStoreCashHold, 1}, {kStoreCashOut, 0}})
      .Key("", engine::Prop::LocalScale, {{0, 0.85f}, {kStoreCashIn, 1}});
  // The exit refers to the states by name, so these strings must match the clip names above
  // exactly. After the fade the controller returns to "Idle", which holds alpha at 0.
  ctrl->State(std::move(idle)).State(std::move(in)).Exit("To Get Balls In", "Idle");
  ctrl->defaultState = "Idle";
  auto* anim = o->AddComponent<engine::Animator>();
  anim->controller = ctrl;
  select->storeCash = anim;
}

}  // namespace

// Expects g.canvas, selectItem, theme, evolve and tierFourUnlock to be set, as the helpers use
// them directly. Creation order matters: later children of the store lie over earlier ones, and
// the focus scope at the end looks up a button made on the way.
void BuildStoreScreen(GameScene& g) {
  Object* store = MakeObject(g.canvas, "StoreScreen", {0, 0});
  g.storeScreen = store;
  SelectItem* select = g.selectItem;
  ThemeConfiguration* theme = g.theme;
  const BallCatalogue& catalogue = AuthoredCatalogue();

  MakeImage(store, "TopBar", {0, layout::kHudCenterY}, {layout::kScreenWidth, layout::kHudHeight}, palette::kHudBar);
  MakeText(store, "Title", {0, layout::kHudCenterY}, {600, 120}, "BALLS", 88, palette::kText, true);
  Object* coins = MakeObject(store, "Coins", {300, layout::kHudCenterY});
  MakeSprite(coins, "CoinIcon", {-70, 0}, {70, 70}, sprites::kCoin, palette::kAccent);
  // The store counts it up; a duplicate's coins make it pop.
  g.store = store->AddComponent<Store>();
  g.store->coin_Player =
      MakeText(coins, "CoinsText", {80, 0}, {200, 80}, "0", 60, palette::kAccent, true, engine::Text::Align::Left);
  // The animator sits on "Coins", so icon and count scale together: up to 1.3 at 0.12 seconds,
  // back to 1 at 0.36. "Idle" also keys the scale to 1.
  auto coinCtrl = std::make_shared<engine::AnimatorController>();
  engine::AnimationClip coinIdle{"Idle", 0, false};
  coinIdle.Key("", engine::Prop::LocalScale, {{0, 1}});
  engine::AnimationClip erned{"Coin_Erned", kCoinPop * 3, false};
  erned.Key("", engine::Prop::LocalScale, {{0, 1}, {kCoinPop, 1.3f}, {kCoinPop * 3, 1}});
  coinCtrl->State(std::move(coinIdle)).State(std::move(erned)).Exit("Coin_Erned", "Idle");
  coinCtrl->defaultState = "Idle";
  coins->AddComponent<engine::Animator>()->controller = coinCtrl;
  engine::Button* back = MakeButton(store, "BtnStoreBack", {-440, layout::kHudCenterY}, button_style::Role::Icon,
                                    palette::kNeutralButton, sprites::kIconHome);
  back->AddListener([] { GoTo("Menu"); });
  // The store's controls keep their plates; their icons take the store colour.
  theme->homeBtn = back->gameObject().FindChild("Icon")->GetComponent<engine::Image>();

  BuildTopBall(g, store, select, theme);
  BuildTierRows(store, catalogue, select, g.tierFourUnlock);
  // Has to make a "BtnChest" under the store: the last line of this function looks it up by name
  // and uses the result without a null check.
  BuildChestRow(g, store);
  // Comes after the chest row because the notice shares the chest's centre (0, 240) and must lie
  // over it.
  BuildStoreCash(store, select);

  // The same green as the menu's play, so "play" reads the same everywhere.
  engine::Button* play = MakeButton(store, "BtnStorePlay", sl::kPlay, button_style::Role::Primary, palette::kPlay,
                                    sprites::kIconPlay, "PLAY");
  play->AddListener([] { GoTo("Game"); });
  theme->playBtn = play->gameObject().FindChild("Icon")->GetComponent<engine::Image>();

  BuildStorePanels(g, store);
  // The keys start on the chest, the store's first thing to do.
  store->AddComponent<engine::FocusScope>()->first = store->FindChild("BtnChest")->GetComponent<engine::Button>();
}

}  // namespace scene::detail

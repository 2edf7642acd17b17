// The chest and the coin shop on the store screen: the chest button with the unopened chests,
// the shop with buy-1, buy-5, the coins video and the odds, the prompt when no chest is left,
// the opening (the chest shakes, bursts, and the won ball rises in a frame of its colour, with
// the coins of a duplicate), and the evolve button with its panel.
#include <memory>
#include <string>

#include "game/art/sprite_names.h"
#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/collection/chest.h"
#include "game/collection/evolve.h"
#include "game/collection/select_item.h"
#include "game/collection/store.h"
#include "game/scene/chest_reveal.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "game/scene/screens.h"
#include "game/scene/store_layout.h"
#include "game/scene/store_looks.h"
#include "game/scene/store_panels.h"
#include "game/scene/store_tuning.h"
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
namespace st = store_tuning;
using engine::AnimationClip;
using engine::Object;
using engine::Prop;
using engine::Vec2;

constexpr engine::Color32 kPanelPlate = palette::kPanel;
constexpr engine::Color32 kBuyButton{64, 200, 120, 255};
constexpr engine::Color32 kBuyButtonShort{74, 80, 104, 255};  // the coins do not reach the price
constexpr engine::Color32 kPricePlate{11, 12, 22, 200};         // gold digits need a dark ground
constexpr engine::Color32 kPriceShort{150, 156, 190, 255};
constexpr engine::Color32 kVideoButton{200, 100, 240, 255};
constexpr engine::Color32 kWarning{235, 70, 90, 255};
constexpr engine::Color32 kUnlit{52, 56, 84, 255};
constexpr engine::Color32 kOpeningDim{6, 7, 14, 250};  // the opening has the screen to itself

// The dim is placed at the panel's own origin, so it covers the screen only when that panel is
// centred. The "no chests" prompt sits over the chest button instead and goes without one.
engine::Image* Dim(Object* panel, engine::Color32 color = palette::kDim) {
  engine::Image* dim = MakeImage(panel, "Dim", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, color);
  dim->raycastTarget = true;  // nothing under a panel takes a press
  return dim;
}

// A coin and its amount, centred together by the measured text, so the number sits against its
// coin however many digits it has.
Object* CoinLabel(Object* parent, const std::string& name, Vec2 pos, const std::string& text, float size, engine::Text** out) {
  engine::Text* t = MakeIconAmount(parent, name, pos, sprites::kCoin, size, palette::kAccent, palette::kAccent, text);
  if (out) *out = t;
  return t->gameObject().parent();
}

// ---- the chest row ----------------------------------------------------------------------------

void BuildChestRow(Object* store, Chest* chest, Store* shop) {
  // The ball demo: a ring round the top ball that pulses when a kind is chosen.
  engine::Image* demo = MakeSprite(store, "BallDemo", sl::kTopBall, {sl::kTopFrameSize * 1.15f, sl::kTopFrameSize * 1.15f},
                                   sprites::kRing, {255, 255, 255, 0});
  // The ring lies over the top ball and is clear most of the time, so it must not catch presses
  // meant for what is under it.
  demo->raycastTarget = false;
  auto demoCtrl = std::make_shared<engine::AnimatorController>();
  // A clip of no length that holds the ring at zero alpha; Demo In exits to it, which keeps the
  // ring unseen between pulses.
  AnimationClip demoIdle{"Idle", 0, false};
  demoIdle.Key("", Prop::Alpha, {{0, 0}});
  // One pulse: the ring swells from 0.9 to 1.25 of its size while fading from 0.9 to clear. It
  // ends at zero alpha, so the scale left over at the end is not seen.
  AnimationClip demoIn{"Demo In", sl::kDemoPulse, false};
  demoIn.Key("", Prop::Alpha, {{0, 0.9f}, {sl::kDemoPulse, 0}}).Key("", Prop::LocalScale, {{0, 0.9f}, {sl::kDemoPulse, 1.25f}});
  demoCtrl->State(std::move(demoIdle)).State(std::move(demoIn)).Exit("Demo In", "Idle");
  demoCtrl->defaultState = "Idle";
  demo->gameObject().AddComponent<engine::Animator>()->controller = demoCtrl;
  chest->circleBallDemo = &demo->gameObject();

  // The chest button with the unopened chests.
  engine::Image* plate = MakeSprite(store, "BtnChest", sl::kChest, {sl::kChestSize, sl::kChestSize}, sprites::kChest);
  // The chest picture itself is the press area of the button added below, so it has to take
  // raycasts.
  plate->raycastTarget = true;
  Object* btn = &plate->gameObject();
  engine::Image* badge =
      MakeImage(btn, "Count", sl::kChestCountAt, sl::kChestCountSize, palette::kHudBar, engine::Image::Shape::RoundedRect, 24);
  // Store holds two chest counts: this one on the badge and chestsInShop in the coin shop. "X0" is
  // only the text they start with.
  shop->chests = MakeText(&badge->gameObject(), "Text", {0, 0}, sl::kChestCountSize, "X0", 40, palette::kText, true);
  btn->AddComponent<engine::Button>()->AddListener([chest] { chest->PurchaseChest(); });
  chest->chest_Btn = btn;

  engine::Button* shopBtn =
      MakeButton(store, "BtnShop", sl::kShopButton, button_style::Role::Tile, palette::kStore, sprites::kCoin, "SHOP");
  // MakeButton names the picture child "Icon". The lookup relies on this button having been given
  // a sprite.
  shopBtn->gameObject().FindChild("Icon")->GetComponent<engine::Image>()->color = palette::kAccent;
  // The shop is built later, to open over the rest.
  shopBtn->AddListener([store] {
    // The layer is looked up at press time, by the name BuildCoinShop gives it; until it exists a
    // press does nothing. Both "CoinShop" and "Shop In" must stay the same in the two places.
    if (Object* layer = store->FindChild("CoinShop"))
      if (auto* a = layer->GetComponent<engine::Animator>()) a->Play("Shop In");
  });
}

// ---- the evolve button and panel --------------------------------------------------------------

void BuildEvolveButton(Object* store, SelectItem* select) {
  engine::Button* craft =
      MakeButton(store, "BtnEvolve", sl::kEvolveButton, button_style::Role::Tile, palette::kAccent, sprites::kIconPlus, "EVOLVE");
  // Dark on the gold plate: white would not read on it.
  for (const char* part : {"Icon", "Caption"}) {
    // One of these children carries an Image and the other a Text, so both component types are
    // tried on each and whichever is there gets the dark colour.
    engine::Object* o = craft->gameObject().FindChild(part);
    if (auto* img = o->GetComponent<engine::Image>()) img->color = palette::kHudBar;
    if (auto* txt = o->GetComponent<engine::Text>()) txt->color = palette::kHudBar;
  }
  craft->AddListener([select] { select->CraftBallLevel2(); });
  // Only the progress of a chosen kind shows it.
  craft->gameObject().SetActive(false);
  // SelectItem gets the whole button object, not the Button component, so that it can switch the
  // button on and off.
  select->Craft_Btn = &craft->gameObject();
}

void BuildEvolvePanel(Object* store, SelectItem* select) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip in = PanelIn("Evolve Panel In");
  in.length = st::kShowEvolution;
  in.Key("Panel/After", Prop::LocalScale,
         {{0, 0}, {st::kEvolvePanelIn, 0}, {st::kEvolvePanelIn + 0.25f, 1.2f}, {st::kShowEvolution, 1}})
      // Rays burst out behind the new skin as it pops.
      .Key("Panel/Burst", Prop::Alpha, {{0, 0}, {st::kEvolvePanelIn, 0}, {st::kEvolvePanelIn + 0.1f, 1}, {st::kShowEvolution, 0.8f}})
      .Key("Panel/Burst", Prop::LocalScale,
           {{0, 0.2f}, {st::kEvolvePanelIn, 0.2f}, {st::kEvolvePanelIn + 0.3f, 1.15f}, {st::kShowEvolution, 1}})
      .Event(st::kEvolvePanelIn, "EvolveSound", [] { SoundManager::PlayEffect(effects::kEvolve); })  // the new skin pops
      .Event(st::kShowEvolution, "ShowTheEvolution", [] { AnimationEvents::ShowTheEvolution(); });
  ctrl->State(PanelIdle()).State(std::move(in));
  ctrl->defaultState = "Idle";
  PanelLayer p = MakePanelLayer(store, "EvolvePanel", {0, 0}, ctrl);
  p.panel->AddComponent<engine::FocusScope>();
  Dim(p.panel);
  MakeImage(p.panel, "Plate", {0, 0}, sl::kEvolvePanelSize, kPanelPlate, engine::Image::Shape::RoundedRect, 48);
  MakeText(p.panel, "Title", {0, sl::kEvolveTitleY}, {800, 100}, "EVOLVED!", 84, palette::kAccent, true);
  engine::Text* name = MakeText(p.panel, "Name", {0, sl::kEvolveNameY}, {800, 60}, "", 48, palette::kText, true);
  name->fit = engine::Text::Fit::Rect;
  auto* naming = p.panel->AddComponent<scene::EvolveName>();
  naming->select = select;
  naming->name = name;
  engine::Image* burst = MakeSprite(p.panel, "Burst", {sl::kEvolveOffsetX, sl::kEvolveBallsY},
                                    {sl::kEvolveBurstSize, sl::kEvolveBurstSize}, sprites::kBurst, {255, 226, 140, 220});
  burst->raycastTarget = false;
  burst->gameObject().alpha = 0;
  const float scale = sl::kEvolveBallSize / (2 * tuning::kBallRadius);
  engine::Image* frame = nullptr;
  auto holder = [&](const char* name, Vec2 at, bool framed) {
    Object* group = MakeObject(p.panel, name, at);
    if (framed)
      frame = MakeSprite(group, "Frame", {0, 0}, {sl::kEvolveBallSize * 1.4f, sl::kEvolveBallSize * 1.4f}, sprites::kRing);
    Object* h = MakeObject(group, "Ball", {0, 0});
    h->SetLocalScale({scale, scale});
    // The holder always has a picture; evolving puts the new one after it and removes this one.
    MakeObject(h, "Placeholder", {0, 0});
    return std::pair{group, h};
  };
  auto [before, beforeBall] = holder("Before", {-sl::kEvolveOffsetX, sl::kEvolveBallsY}, false);
  auto [after, afterBall] = holder("After", {sl::kEvolveOffsetX, sl::kEvolveBallsY}, true);
  MakeText(before, "Caption", {0, -170}, {300, 50}, "LEVEL 1", 36, palette::kTextDim, true);
  MakeText(after, "Caption", {0, -170}, {300, 50}, "LEVEL 2", 36, palette::kAccent, true);
  engine::Image* arrow = MakeSprite(p.panel, "Arrow", {0, sl::kEvolveBallsY}, {110, 110}, sprites::kIconChevron, palette::kText);
  arrow->raycastTarget = false;
  engine::Button* ok =
      MakeButton(p.panel, "BtnEvolveClose", {0, -320}, button_style::Role::Primary, palette::kPlay, sprites::kIconCheck, "GREAT");
  engine::Animator* anim = p.animator;
  ok->AddListener([anim] { anim->Play("Idle"); });
  select->CraftObject = p.animator;
  select->objEvolve1 = beforeBall;
  select->objEvolve2 = afterBall;
  select->borda = frame;
}

// ---- the coin shop --------------------------------------------------------------------------

engine::Animator* BuildCoinShop(Object* store, Store* shop, Chest* chest) {
  auto ctrl = PanelController("Shop In");
  PanelLayer p = MakePanelLayer(store, "CoinShop", {0, 0}, ctrl);
  p.panel->AddComponent<engine::FocusScope>();
  // Opening the shop gives the chest button back after the "no chests" prompt.
  p.panel->AddComponent<AntiBuOppenChest>();
  Dim(p.panel);
  MakeImage(p.panel, "Plate", {0, 0}, sl::kShopPanelSize, kPanelPlate, engine::Image::Shape::RoundedRect, 48);
  MakeText(p.panel, "Title", {0, 560}, {700, 100}, "COIN SHOP", 76, palette::kText, true);
  CoinLabel(p.panel, "CoinsInShop", {-200, 450}, "0", 60, &shop->coinsInShop);
  Object* chestsRow = MakeObject(p.panel, "ChestsInShop", {200, 450});
  MakeSprite(chestsRow, "ChestIcon", {-60, 0}, {80, 80}, sprites::kChest);
  shop->chestsInShop = MakeText(chestsRow, "Text", {70, 0}, {180, 70}, "X0", 52, palette::kText, true, engine::Text::Align::Left);

  // An offer card: the picture in the top half, the caption and the price under it.
  namespace bs = button_style;
  const Vec2 card = bs::SizeOf(bs::Role::Offer);
  const float captionY = -card.y * 0.08f, priceY = -card.y * 0.31f;
  auto offer = [&](const char* name, Vec2 at, const char* caption, engine::Text** price, const std::string& priceText,
                   const int* priceValue) {
    engine::Image* img = MakeImage(p.panel, name, at, card, kBuyButton, engine::Image::Shape::RoundedRect, bs::kCardCorner);
    img->raycastTarget = true;
    Object* o = &img->gameObject();
    engine::Text* t = MakeText(o, "Caption", {0, captionY}, {card.x - 2 * bs::kPadding, bs::kMinLabel * 1.2f}, caption,
                               bs::kMinLabel, palette::kIcon, true);
    t->fit = engine::Text::Fit::Rect;
    const float priceSize = bs::kMinLabel / 0.85f;
    MakeImage(o, "PricePlate", {0, priceY}, {card.x - 2 * bs::kPadding, priceSize * 1.5f}, kPricePlate,
              engine::Image::Shape::RoundedRect, priceSize * 0.75f)
        ->raycastTarget = false;
    engine::Text* shown = nullptr;
    CoinLabel(o, "Price", {0, priceY}, priceText, priceSize, &shown);
    if (price) *price = shown;
    // Short of coins the card greys; the press still goes to the rules, which say so.
    auto* look = o->AddComponent<scene::AffordLook>();
    look->coins = shop->coinsInShop;
    look->price = priceValue;
    look->card = img;
    look->priceText = shown;
    look->cardColor = kBuyButton;
    look->cardDisabled = kBuyButtonShort;
    look->priceColor = palette::kAccent;
    look->priceDisabled = kPriceShort;
    return o;
  };
  Object* buy1 = offer("BtnBuy1", {-sl::kOfferOffsetX, sl::kOfferY}, "1 CHEST", &shop->coin_Chast, "0", &shop->priceChest_v);
  MakeSprite(buy1, "Chest", {0, card.y * 0.24f}, {140, 140}, sprites::kChest);
  buy1->AddComponent<engine::Button>()->AddListener([shop] { shop->BuyChest(1); });

  Object* buy5 =
      offer("BtnBuy5", {sl::kOfferOffsetX, sl::kOfferY}, "5 CHESTS", nullptr, std::to_string(shop->priceChest_v5), &shop->priceChest_v5);
  for (int i = 0; i < 3; ++i)
    MakeSprite(buy5, "Chest" + std::to_string(i), {-55.f + 55.f * static_cast<float>(i), card.y * 0.22f + (i == 1 ? 20.f : 0.f)},
               {115, 115}, sprites::kChest);
  buy5->AddComponent<engine::Button>()->AddListener([shop] { shop->BuyChest(5); });
  // The cheaper way per chest says so, on a tag over the card's top edge.
  engine::Image* tag = MakeImage(buy5, "BestValue", {0, card.y / 2}, {250, 60}, palette::kAccent, engine::Image::Shape::RoundedRect, 30);
  tag->raycastTarget = false;
  MakeText(&tag->gameObject(), "Text", {0, 0}, {220, 46}, "BEST VALUE", 36, palette::kHudBar, true)->fit = engine::Text::Fit::Rect;

  engine::Button* video = MakeButton(p.panel, "BtnCoinsVideo", {0, sl::kVideoY}, bs::Role::Primary, kVideoButton,
                                     sprites::kIconVideo, "WATCH  +" + std::to_string(Store::rewardAmount_v));
  video->AddListener([shop] { shop->ShowRewarded(); });

  // The odds of a chest.
  Object* odds = MakeObject(p.panel, "Odds", {0, sl::kOddsY});
  MakeText(odds, "Title", {0, 70}, {700, 50}, "CHEST ODDS", 38, palette::kTextDim, true);
  engine::Text** texts[] = {&chest->percentageTier1, &chest->percentageTier2, &chest->percentageTier3};
  for (int t = 0; t < 3; ++t) {
    Object* col = MakeObject(odds, "Tier" + std::to_string(t + 1), {(static_cast<float>(t) - 1) * 240, 0});
    MakeText(col, "Label", {0, 10}, {220, 44}, "TIER " + std::to_string(t + 1), 34, palette::kText, true);
    *texts[t] = MakeText(col, "Percent", {0, -44}, {220, 56}, "", 48, palette::kAccent, true);
  }

  engine::Button* close =
      MakeButton(p.panel, "BtnShopClose", sl::kShopClose, bs::Role::Icon, palette::kNeutralButton, sprites::kIconClose);
  engine::Animator* anim = p.animator;
  close->AddListener([anim] { anim->Play("Idle"); });

  // The shop's answers: a chest bought, too few coins, no video to show.
  auto notice = [&](const char* name, const char* state, Vec2 at, engine::Color32 color, const char* text) {
    PanelLayer n = MakePanelLayer(p.panel, name, at, PanelController(state, st::kWarningHold));
    engine::Image* plate = MakeImage(n.panel, "Plate", {0, 0}, sl::kNoticeSize, color, engine::Image::Shape::RoundedRect, 36);
    plate->raycastTarget = false;
    MakeText(n.panel, "Text", {0, 0}, sl::kNoticeSize, text, 44, palette::kIcon, true);
    return n.animator;
  };
  shop->buyChest = notice("ChestBuyed", "Chest_Buyed", {0, sl::kNoticeY}, kBuyButton, "CHESTS ADDED!");
  shop->toGetCoins = notice("ToGetCoins", "To Get Balls In", {0, sl::kNoticeY}, kWarning, "NOT ENOUGH COINS");
  shop->internetFeedback = notice("InternetFeedback", "Warning In", {0, sl::kNoticeY}, kWarning, "NO VIDEO RIGHT NOW");
  return p.animator;
}

// ---- no chests left -------------------------------------------------------------------------

void BuildBuyPrompt(Object* store, Chest* chest, Store* shop) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip in = PanelIn("Buy Chest In", st::kWarningHold);
  // A video for coins comes up beside the chest and stays until the next opening ends; when the
  // prompt is gone the chest may be pressed again (the release carries AntiBuOppenChest).
  in.Key("BtnAdCoins", Prop::Active, {{0, 1}}).Key("Release", Prop::Active, {{0, 0}, {in.length, 1}});
  AnimationClip idle = PanelIdle();
  idle.Key("Release", Prop::Active, {{0, 0}});
  ctrl->State(std::move(idle)).State(std::move(in)).Exit("Buy Chest In", "Idle");
  ctrl->defaultState = "Idle";
  PanelLayer p = MakePanelLayer(store, "BuyChest", sl::kChest, ctrl);
  engine::Image* plate =
      MakeImage(p.panel, "Plate", {0, 0}, sl::kBuyPromptSize, palette::kHudBar, engine::Image::Shape::RoundedRect, 40);
  plate->raycastTarget = false;
  // Over the chest only: the shop and the coins video beside it stay in sight and in reach.
  const float lineWidth = sl::kBuyPromptSize.x - 40;
  MakeText(p.panel, "Line1", {0, 30}, {lineWidth, 60}, "No chests left", 48, palette::kAccent)->fit =
      engine::Text::Fit::Rect;
  MakeText(p.panel, "Line2", {0, -36}, {lineWidth, 50}, "Buy some in the shop", 40, palette::kText)->fit =
      engine::Text::Fit::Rect;
  Object* release = MakeObject(p.layer, "Release", {0, 0});
  release->AddComponent<AntiBuOppenChest>();
  release->SetActive(false);
  engine::Button* ad = MakeButton(p.layer, "BtnAdCoins", sl::kAdButton - sl::kChest, button_style::Role::Tile, kVideoButton,
                                  sprites::kIconVideo, "+" + std::to_string(Store::rewardAmount_v));
  ad->AddListener([shop] { shop->ShowRewarded(); });
  ad->gameObject().SetActive(false);
  chest->ad_BTn = &ad->gameObject();
  chest->buyScreen = p.animator;
}

// ---- the opening ------------------------------------------------------------------------------

// The chest shakes harder and harder in the middle of the screen, bursts in a flash of rays, and
// the won ball pops out where it stood, in a frame of its colour, with its name and tier (and
// "NEW!" for a first copy). The events select it, let a duplicate's coins count and give the
// buttons back at their usual times; the reveal then holds until a tap.
std::shared_ptr<engine::AnimatorController> OpeningController(ChestReveal* reveal) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip idle{"Idle", 0, false};
  idle.Key("ChestOpening", Prop::Active, {{0, 0}});
  const float end = st::kOpeningEnd, b = st::kBurst, shown = st::kRiseEnd;
  AnimationClip open{"Open Chest", end, false};
  std::vector<engine::Keyframe> shake{{0, 0}};
  // Swings every 0.05 s, growing from 4 to 26 units.
  const int swings = static_cast<int>(st::kShakeEnd / 0.05f);
  for (int i = 1; i <= swings; ++i) {
    const float amp = 4.f + 22.f * static_cast<float>(i) / static_cast<float>(swings);
    shake.push_back({0.05f * static_cast<float>(i), i % 2 ? amp : -amp});
  }
  shake.push_back({b, 0});
  const std::string o = "ChestOpening/";
  open.Key("ChestOpening", Prop::Active, {{0, 1}})
      .Key(o + "Circle", Prop::Active, {{0, 1}})
      .Key("BtnChest", Prop::Active, {{0, 0}})
      .Key("BallDemo", Prop::Active, {{0, 0}})
      .Key("ChestOpening", Prop::Alpha, {{0, 0}, {0.15f, 1}})
      .Key(o + "BigChest", Prop::LocalPositionX, shake)
      .Key(o + "BigChest", Prop::LocalScale, {{0, 0.8f}, {0.2f, 1}, {st::kShakeEnd, 1.08f}, {b, 1.3f}, {b + 0.15f, 0.2f}})
      .Key(o + "BigChest", Prop::Alpha, {{0, 1}, {b, 1}, {b + 0.15f, 0}})
      .Key(o + "Flash", Prop::Alpha, {{0, 0}, {b - 0.05f, 0}, {b, 1}, {b + 0.4f, 0}})
      .Key(o + "Flash", Prop::LocalScale, {{0, 0.3f}, {b, 0.5f}, {b + 0.4f, 2.2f}})
      .Key(o + "Rays", Prop::Alpha, {{0, 0}, {b - 0.05f, 0}, {b + 0.1f, 1}, {end, 0.85f}})
      .Key(o + "Rays", Prop::LocalScale, {{0, 0}, {b - 0.05f, 0}, {b + 0.25f, 1.15f}, {shown, 1}, {end, 1.05f}})
      .Key(o + "Won", Prop::LocalScale, {{0, 0}, {b, 0.2f}, {b + 0.3f, 1.12f}, {shown, 1}})
      .Key(o + "Title", Prop::Alpha, {{0, 0}, {shown - 0.2f, 0}, {shown + 0.1f, 1}})
      .Key(o + "Caption", Prop::Alpha, {{0, 0}, {shown - 0.1f, 0}, {shown + 0.2f, 1}})
      .Key(o + "Caption", Prop::LocalScale, {{0, 0.8f}, {shown - 0.1f, 0.8f}, {shown + 0.2f, 1}})
      .Key(o + "Won/New", Prop::LocalScale, {{0, 0}, {shown, 0}, {shown + 0.15f, 1.3f}, {shown + 0.3f, 1}})
      .Key(o + "TapHint", Prop::Alpha, {{0, 0}})
      .Event(0, "ChestReveal.Hide", [reveal] { reveal->Hide(); })
      .Event(b, "ChestReveal.Show", [reveal] { reveal->Show(); })
      .Event(b, "ChestSound", [] { SoundManager::PlayEffect(effects::kChest); })  // the lid bursts
      .Event(st::kSelect, "__AfterAnimationOppenChest", [] { AnimationEvents::__AfterAnimationOppenChest(); })
      .Event(end, "__AfterAnimationFinishChest", [] { AnimationEvents::__AfterAnimationFinishChest(); })
      .Event(end, "__Buy2Times", [] { AnimationEvents::__Buy2Times(); });
  // Held: the won ball stays in the middle of the screen with its rays breathing, until a tap.
  AnimationClip held{"Chest Revealed", st::kRevealBreath, true};
  held.Key("ChestOpening", Prop::Active, {{0, 1}})
      .Key("ChestOpening", Prop::Alpha, {{0, 1}})
      .Key(o + "Rays", Prop::LocalScale, {{0, 1.05f}, {st::kRevealBreath / 2, 0.97f}, {st::kRevealBreath, 1.05f}})
      .Key(o + "TapHint", Prop::Alpha, {{0, 0.45f}, {st::kRevealBreath / 2, 1}, {st::kRevealBreath, 0.45f}});
  AnimationClip out{"Chest Revealed Out", st::kRevealOut, false};
  out.Key("ChestOpening", Prop::Alpha, {{0, 1}, {st::kRevealOut, 0}})
      .Key("ChestOpening", Prop::Active, {{0, 1}, {st::kRevealOut, 0}});
  ctrl->State(std::move(idle)).State(std::move(open)).State(std::move(held)).State(std::move(out));
  ctrl->Exit("Open Chest", "Chest Revealed").Exit("Chest Revealed Out", "Idle");
  ctrl->defaultState = "Idle";
  return ctrl;
}

// The duplicate's part, on the opening circle: the coin card pops in under the ball's name, and
// its coins may count once it shows.
std::shared_ptr<engine::AnimatorController> DuplicateController(ChestReveal* reveal) {
  auto ctrl = std::make_shared<engine::AnimatorController>();
  AnimationClip idle{"Idle", 0, false};
  const float in = st::kDuplicateIn, end = st::kOpeningEnd - 0.05f;
  AnimationClip rep{"Open Chest Repeated", end, false};
  rep.Event(in, "ChestReveal.ShowDuplicate", [reveal] { reveal->ShowDuplicate(); })
      .Event(st::kShowCoins, "DelayShowCoins", [] { AnimationEvents::DelayShowCoins(); });
  ctrl->State(std::move(idle)).State(std::move(rep)).Exit("Open Chest Repeated", "Idle");
  ctrl->defaultState = "Idle";
  return ctrl;
}

void BuildOpening(GameScene& g, Object* store, Chest* chest, Store* shop) {
  Object* reveal = MakeObject(store, "ChestOpening", {0, 0});
  // Over the store while it shows: its one control is the tap that puts it away.
  reveal->AddComponent<engine::FocusScope>();
  auto* view = reveal->AddComponent<ChestReveal>();
  view->chest = chest;
  engine::Image* dim = Dim(reveal, kOpeningDim);
  dim->gameObject().name = "RevealContinue";
  // A tap anywhere once the ball is shown puts the reveal away; before that it does nothing.
  engine::Animator* anim = store->AddComponent<engine::Animator>();
  dim->gameObject().AddComponent<engine::Button>()->AddListener([anim] {
    if (anim->IsPlaying("Chest Revealed")) anim->Play("Chest Revealed Out");
  });
  // The reveal sits on a card of its own, so it reads as a dialog over the store, not a layer of it.
  MakeImage(reveal, "Card", sl::kRevealCardAt, sl::kRevealCardSize, kPanelPlate, engine::Image::Shape::RoundedRect, 48)
      ->raycastTarget = false;
  const Vec2 at{0, sl::kRevealY};
  engine::Image* rays = MakeSprite(reveal, "Rays", at, {sl::kRaysSize, sl::kRaysSize}, sprites::kBurst, {255, 226, 140, 200});
  rays->raycastTarget = false;
  MakeSprite(reveal, "BigChest", at, {sl::kBigChestSize, sl::kBigChestSize}, sprites::kChest)->raycastTarget = false;
  MakeSprite(reveal, "Flash", at, {sl::kBigChestSize * 2, sl::kBigChestSize * 2}, sprites::kGlow)->raycastTarget = false;
  Object* won = MakeObject(reveal, "Won", at);
  MakeSprite(won, "Glow", {0, 0}, {sl::kWonFrameSize * 1.5f, sl::kWonFrameSize * 1.5f}, sprites::kGlow, {255, 255, 255, 120});
  chest->borda = MakeSprite(won, "Frame", {0, 0}, {sl::kWonFrameSize, sl::kWonFrameSize}, sprites::kRing);
  Object* holder = MakeObject(won, "TopBallChest", {0, 0});
  const float scale = sl::kWonBallSize / (2 * tuning::kBallRadius);
  holder->SetLocalScale({scale, scale});
  chest->topBallChest = holder;
  engine::Image* isNew = MakeImage(won, "New", sl::kNewBadgeAt, sl::kNewBadgeSize, kWarning, engine::Image::Shape::RoundedRect,
                                   sl::kNewBadgeSize.y / 2);
  isNew->raycastTarget = false;
  MakeText(&isNew->gameObject(), "Text", {0, 0}, sl::kNewBadgeSize - Vec2{24, 12}, "NEW!", 44, palette::kIcon, true)->fit =
      engine::Text::Fit::Rect;
  view->newBadge = &isNew->gameObject();

  const float frameHalf = sl::kWonFrameSize / 2;
  MakeText(reveal, "Title", {0, sl::kRevealY + frameHalf + 90}, {800, 100}, "YOU GOT", 80, palette::kText, true)->fit =
      engine::Text::Fit::Rect;
  Object* caption = MakeObject(reveal, "Caption", {0, sl::kRevealY - frameHalf - 80});
  view->name = MakeText(caption, "Name", {0, 0}, {900, 96}, "", 80, palette::kText, true);
  view->name->fit = engine::Text::Fit::Rect;
  view->tier = MakeText(caption, "Tier", {0, -84}, {600, 56}, "", 44, palette::kAccent, true);
  view->tier->fit = engine::Text::Fit::Rect;

  // The duplicate's card: what it paid, and the coins counting up on the card itself (the top
  // bar's count lies under the dim).
  Object* dup = MakeObject(reveal, "Duplicate", {0, sl::kDuplicateY});
  MakeImage(dup, "Plate", {0, 0}, sl::kDuplicateSize, palette::kHudBar, engine::Image::Shape::RoundedRect, 36)->raycastTarget =
      false;
  MakeText(dup, "Line", {0, 78}, {560, 50}, "ALREADY YOURS", 40, palette::kTextDim, true)->fit = engine::Text::Fit::Rect;
  engine::Text* pay = MakeIconAmount(dup, "Pay", {0, 8}, sprites::kCoin, 70, palette::kAccent, palette::kAccent, "+0");
  view->pay = pay;
  // The rules write the bare amount here; the card shows it with its sign.
  engine::Text* paid = MakeText(dup, "Paid", {0, 0}, {200, 60}, "0", 40, palette::kAccent);
  paid->gameObject().alpha = 0;
  shop->coinsRewarded = paid;
  view->paid = paid;
  view->total = MakeIconAmount(dup, "Total", {0, -72}, sprites::kCoin, 46, palette::kAccent, palette::kText);
  view->duplicate = dup;
  view->storeCoins = shop;
  dup->SetActive(false);

  engine::Text* tap = MakeText(reveal, "TapHint", {0, sl::kTapHintY}, {800, 60}, "TAP TO CONTINUE", 44, palette::kText, true);
  tap->fit = engine::Text::Fit::Rect;

  // The opening circle of the rules: it carries the duplicate's clip; the reveal around it holds.
  Object* circle = MakeObject(reveal, "Circle", {0, 0});
  chest->circleOppenChest = circle;
  circle->AddComponent<engine::Animator>()->controller = DuplicateController(view);
  reveal->SetActive(false);

  anim->controller = OpeningController(view);
  view->opening = anim;
  chest->chest = anim;
  (void)g;
}

}  // namespace

// Sets the odds and prices before building the row. It must run before BuildStorePanels, which
// writes priceChest_v5 into the shop's label and attaches its panels to the same store object.
void BuildChestRow(GameScene& g, engine::Object* store) {
  g.chest->percentage_3 = st::kPercentage3;
  g.chest->percentage_2 = st::kPercentage2;
  g.store->priceChest_v = st::kPriceChest;
  g.store->priceChest_v5 = st::kPriceChest5;
  BuildChestRow(store, g.chest, g.store);
  BuildEvolveButton(store, g.selectItem);
}

// Later panels open over earlier ones, so this order is also the stacking order: the opening
// covers the prompt and the shop, and the evolve panel comes on top.
void BuildStorePanels(GameScene& g, engine::Object* store) {
  BuildBuyPrompt(store, g.chest, g.store);
  BuildCoinShop(store, g.store, g.chest);
  BuildOpening(g, store, g.chest, g.store);
  BuildEvolvePanel(store, g.selectItem);
}

// Builds the row of small balls and shares it out: the rings go to the theme, to be coloured, and
// the lights go to Evolve and back to the caller, from left to right. The theme's list is added to
// while Evolve's is replaced, so a second call would leave the theme with both sets of rings.
std::vector<engine::Image*> BuildEvolveProgress(engine::Object* store, ThemeConfiguration* theme, Evolve* evolve) {
  Object* minis = MakeObject(store, "MiniBalls", {0, sl::kMiniBallsY});
  // Centres the row on the store's middle. Five balls with a step of 100, for instance, would
  // start at -200 and end at 200.
  const float first = -sl::kMiniBallStep * (sl::kMiniBalls - 1) / 2.f;
  std::vector<engine::Image*> lit;
  for (int i = 0; i < sl::kMiniBalls; ++i) {
    const Vec2 at{first + sl::kMiniBallStep * static_cast<float>(i), 0};
    // The ring takes the store's colour; the ball inside lights up per copy.
    engine::Image* ring =
        MakeSprite(minis, "MiniBall" + std::to_string(i), at, {sl::kMiniBallSize, sl::kMiniBallSize}, sprites::kRing);
    theme->miniBalls.push_back(ring);
    // The light is 0.62 of the ring's size, which keeps it inside the ring, and it starts unlit.
    engine::Image* ball = MakeImage(&ring->gameObject(), "Light", {0, 0}, {sl::kMiniBallSize * 0.62f, sl::kMiniBallSize * 0.62f},
                                    kUnlit, engine::Image::Shape::Circle);
    lit.push_back(ball);
  }
  evolve->MiniBallsEvolve = lit;
  evolve->colorStandartMiniballs = kUnlit;
  return lit;
}

}  // namespace scene::detail

// Chest: opening the player's unopened chests on the store screen. A chest draws a tier by the
// odds and a kind of that tier (SelectItem::SelectRandomItem); the kind gets a copy or, as a
// duplicate, pays coins; the authored opening clip shows the won ball and its events select it
// at the end. One opening at a time: antiBuy2Times blocks the chest button until a release.
#pragma once
#include <functional>

#include "platform/core/component.h"

namespace engine {
class Animator;
class Image;
class Object;
class Text;
}  // namespace engine

class Chest : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static Chest* instance;

  // ---- authored ----
  engine::Animator* chest = nullptr;           ///< the chest; state "Open Chest"
  engine::Animator* buyScreen = nullptr;       ///< the prompt when no chest is owned; "Buy Chest In"
  engine::Object* topBallChest = nullptr;      ///< holder of the won kind's picture
  engine::Image* borda = nullptr;              ///< frame round the won kind, in its theme colour
  engine::Object* circleBallDemo = nullptr;    ///< with an animator; "Demo In"
  engine::Object* circleOppenChest = nullptr;  ///< with an animator; "Open Chest Repeated"
  engine::Object* ad_BTn = nullptr;
  engine::Object* chest_Btn = nullptr;
  /// The tier-3 odds a chest is constructed with; developer key 4 puts them back.
  static constexpr int kConstructedPercentage3 = 5;
  /// Developer key 3: every chest gives tier 3. Key 5: these coins.
  static constexpr int kDeveloperPercentage3 = 100;
  static constexpr int kDeveloperCoins = 100;

  int percentage_3 = kConstructedPercentage3;  ///< draws 1 .. percentage_3 give tier 3
  int percentage_2 = 15;                       ///< draws up to percentage_2 give tier 3 or 2
  engine::Text* percentageTier1 = nullptr;     ///< the odds the player is shown
  engine::Text* percentageTier2 = nullptr;
  engine::Text* percentageTier3 = nullptr;

  // ---- the opening ----
  int tierToAnimation = 0;  ///< the last draw, for the end of the clip; 0 when none is pending
  int skinToAnimation = 0;
  bool antiBuy2Times = false;  ///< an opening (or the "buy" prompt) holds the chest button

  /// Draws the odds number 1 .. 99; null uses the game's generator. Tests put a fixed number here
  /// to reach the tier boundaries.
  std::function<int()> drawOdds;

  /// The chest button's action: opens one chest, or asks the player to buy some.
  void PurchaseChest();
  /// Plays the opening and draws the tier and the kind.
  void OppenChest();
  /// Pays `amount` coins and shows them as the last duplicate pay-out.
  static void CoinReward(int amount);
  /// Puts the won kind's picture in its frame and keeps the draw for the end of the clip.
  void SetImageInChest(int tier, int skin);

  void Awake() override;
  /// The developer keys 1 to 5.
  void Update() override;
  void OnDestroy() override;
};

/// Operations the authored clips call from their events.
class AnimationEvents : public engine::Component {
 public:
  /// Selects the won kind, as a press on its button would, and recolours the store.
  static void __AfterAnimationOppenChest();
  /// The chest button and the ball demo come back; the opening circle goes.
  static void __AfterAnimationFinishChest();
  /// Releases the chest button.
  static void __Buy2Times();
  /// A duplicate's coins may count up now.
  static void DelayShowCoins();
  /// The buttons and the top ball show the evolved skin.
  static void ShowTheEvolution();
  /// The best level counts up to the current level.
  static void NumberAnimation();
};

/// On an authored panel: each time the panel is switched on, the chest button is released.
class AntiBuOppenChest : public engine::Component {
 public:
  void OnEnable() override;
};

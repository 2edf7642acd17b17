// Store: the coin shop on the store screen. Turns coins into one or five chests, pays coins for
// a rewarded video started here, and shows the player's coins, unopened chests and the price of
// a chest, counting the numbers up each time the screen opens. "Coins" and "Chests" live in the
// guarded preference store.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

class Store : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static Store* instance;

  /// Coins paid for one rewarded video.
  static inline int rewardAmount_v = 20;

  // ---- authored ----
  engine::Text* coin_Player = nullptr;  ///< the player's coins; its parent plays "Coin_Erned"
  engine::Text* coinsInShop = nullptr;  ///< the player's coins on the shop panel
  engine::Text* chests = nullptr;       ///< unopened chests, "X" and the number
  engine::Text* chestsInShop = nullptr;
  engine::Text* coin_Chast = nullptr;            ///< the price of one chest
  engine::Text* coinsRewarded = nullptr;         ///< the last duplicate pay-out
  engine::Animator* buyChest = nullptr;          ///< "Chest_Buyed" after a purchase
  engine::Animator* toGetCoins = nullptr;        ///< "To Get Balls In" when the coins do not suffice
  engine::Animator* internetFeedback = nullptr;  ///< "Warning In" when no video is available
  int priceChest_v = 0;                          ///< coins for one chest
  int priceChest_v5 = 0;                         ///< coins for five

  /// true: counts the four numbers up from 0; false: writes them and the price at once.
  void ConfigStore(bool first);
  /// The buy buttons' action, `amount` 1 or 5.
  void BuyChest(int amount);
  /// The coins video button's action.
  void ShowRewarded();
  /// The coins video granted its reward: "Coins" plus rewardAmount_v, counted up.
  static void Rewarded();
  /// Counts both coin texts from `startNum` to `endNum`.
  void AnimeCounter(int startNum, int endNum);

  /// A coins video was asked for here and has not paid yet.
  bool videoPending() const { return videoPending_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool videoPending_ = false;
  long long lastBuyFrame_ = -1;  // one purchase per frame: a double press buys once
  engine::Subscriptions listens_;
};

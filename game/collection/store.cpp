#include "game/collection/store.h"

#include <string>

#include "game/ads/ad_manager.h"
#include "game/ads/rewarded_video.h"
#include "game/collection/animation_code.h"
#include "game/collection/chest.h"
#include "game/collection/chest_draw.h"
#include "game/collection/stored_counts.h"
#include "game/persistence/player_saves.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/core/time.h"
#include "platform/services/ads/ad_sdk.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

Store* Store::instance = nullptr;

namespace {

constexpr const char* kCoins = "Coins";
constexpr const char* kChests = "Chests";

void Show(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void PlayOn(engine::Animator* a, const char* state) {
  if (a) a->Play(state);
}

RewardedVideo* StoreVideo() { return AdManager::instance ? AdManager::instance->rewardedVideo : nullptr; }

}  // namespace

void Store::Awake() {
  engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest);
  listens_.Add(RewardedVideo::CoinsEarned, [this] {
    if (instance == this) Rewarded();
  });
}

void Store::OnDestroy() {
  listens_.DropAll();
  engine::UnregisterInstance(instance, this);
}

void Store::OnEnable() { ConfigStore(true); }

void Store::Start() {
  ENGINE_CHECK(priceChest_v > 0 && priceChest_v5 > 0, "chest prices must be authored above 0");
  ConfigStore(false);
}

void Store::OnDisable() {
  // A video asked for here pays only while the store is open; leaving drops the mark, so a later
  // revival video's reward is not taken for the store's.
  videoPending_ = false;
  if (RewardedVideo* rv = StoreVideo()) rv->coins = false;
}

void Store::ConfigStore(bool first) {
  const int coins = stored_counts::Coins();
  const int chestCount = stored_counts::Chests();
  if (first) {
    engine::Object& o = gameObject();
    AnimationCode::Attach(o, 0, coins, "", coin_Player);
    AnimationCode::Attach(o, 0, coins, "", coinsInShop);
    AnimationCode::Attach(o, 0, chestCount, "X", chests);
    AnimationCode::Attach(o, 0, chestCount, "X", chestsInShop);
    return;
  }
  engine::Log::Info("Config store");
  Show(coin_Chast, std::to_string(priceChest_v));
  Show(coin_Player, std::to_string(coins));
  Show(coinsInShop, std::to_string(coins));
  Show(chests, "X" + std::to_string(chestCount));
  Show(chestsInShop, "X" + std::to_string(chestCount));
}

void Store::BuyChest(int amount) {
  // Two presses delivered in one frame are one press.
  const long long frame = engine::Time::frameCount();
  if (frame == lastBuyFrame_) return;
  lastBuyFrame_ = frame;
  const int coins = stored_counts::Coins();
  const int price = amount == 5 ? priceChest_v5 : amount == 1 ? priceChest_v : -1;
  // A price not above 0 would buy for nothing or pay the player; a negative stored count never
  // reaches a positive price.
  if (price > 0 && coins >= price) {
    PlayOn(buyChest, "Chest_Buyed");
    // Chests before coins: a crash between the two writes leaves the player the chests.
    PlayerSaves::SetInt(kChests, chest_draw::SaturatingAdd(stored_counts::Chests(), amount));
    PlayerSaves::SetInt(kCoins, coins - price);
    ConfigStore(false);
    return;
  }
  PlayOn(toGetCoins, "To Get Balls In");
  if (Chest::instance) Chest::instance->antiBuy2Times = false;
}

void Store::ShowRewarded() {
  RewardedVideo* rv = StoreVideo();
  if (!rv || !AdManager::Sdk().IsRewardedVideoAvailable()) {
    PlayOn(internetFeedback, "Warning In");
    return;
  }
  videoPending_ = true;
  rv->ShowRewardedVideo();
  rv->coins = true;
}

void Store::Rewarded() {
  Store* s = instance;
  // Only a video asked for from the open store pays, and only once.
  if (!s || !s->videoPending_ || !s->isActiveAndEnabled()) {
    engine::Log::Info("Store: a coins reward with no video asked for in the open store; no coins");
    return;
  }
  s->videoPending_ = false;
  const int start = stored_counts::Coins();
  PlayerSaves::SetInt(kCoins, chest_draw::SaturatingAdd(start, rewardAmount_v));
  const int end = stored_counts::Coins();
  s->AnimeCounter(start, end);
}

void Store::AnimeCounter(int startNum, int endNum) {
  AnimationCode::Attach(gameObject(), startNum, endNum, "", coinsInShop);
  AnimationCode::Attach(gameObject(), startNum, endNum, "", coin_Player);
}

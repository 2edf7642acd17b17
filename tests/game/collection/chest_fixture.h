// The real store with a scripted ad SDK, stored coins and chests of the test's choosing, and the
// chest, shop and evolve controls played as a player would.
#pragma once
#include <memory>
#include <string>

#include "game/collection/chest.h"
#include "game/collection/evolve.h"
#include "game/collection/store.h"
#include "game/scene/store_tuning.h"
#include "platform/services/ads/fake_ad_sdk.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"
#include "tests/game/collection/collection_fixture.h"

namespace chest_test {

struct FakeAds {
  FakeAds() : scope(Setup(this)) {}
  static app::ServicesSetup Setup(FakeAds* self) {
    app::ServicesSetup s;
    auto sdk = std::make_unique<engine::FakeAdSdk>();
    self->fake = sdk.get();
    s.adSdk = std::move(sdk);
    return s;
  }
  engine::FakeAdSdk* fake = nullptr;
  app::ServicesScope scope;
};

class ChestGame : private FakeAds, public collection_test::CollectionGame {
 public:
  /// In the store with `coins` and `chests` stored; `storedText` "" is a first run.
  explicit ChestGame(int coins = 0, int chests = 0, const std::string& storedText = "") : CollectionGame(storedText) {
    PlayerSaves::SetInt("Coins", coins);
    PlayerSaves::SetInt("Chests", chests);
    EXPECT_TRUE(EnterStore());
    Seconds(1);  // the counters of the switch-on have climbed
  }

  engine::FakeAdSdk& ads() { return *fake; }
  Chest& chest() { return *refs().chest; }
  Store& store() { return *refs().store; }
  Evolve& evolve() { return *refs().evolve; }
  int Coins() { return PlayerSaves::GetInt("Coins"); }
  int Chests() { return PlayerSaves::GetInt("Chests"); }

  /// Presses the chest and plays the whole opening.
  bool OpenChest() {
    if (!Click("BtnChest")) return false;
    // The won ball holds until the player taps it away.
    if (!RunUntil([this] { return !chest().antiBuy2Times && !chest().chest->IsPlaying("Open Chest"); }, 10.f)) return false;
    Click("RevealContinue");
    return RunUntil([this] { return chest().chest->currentState() == "Idle"; }, 2.f);
  }
  /// The stored entry of `id`, as JSON.
  engine::Json Entry(const std::string& id) {
    const engine::Json j = Stored();
    for (const char* list : {"prefab_Tier1", "prefab_Tier2", "prefab_Tier3", "prefab_Tier4"})
      for (const engine::Json& e : j[list])
        if (e["ID"] == id) return e;
    return nullptr;
  }
  /// Stored copies of every kind of `tier`.
  int TierAmount(int tier) {
    int sum = 0;
    const engine::Json j = Stored();
    for (const engine::Json& e : j["prefab_Tier" + std::to_string(tier)]) sum += e["amount"].get<int>();
    return sum;
  }
  bool CraftShown() { return select().Craft_Btn->activeSelf(); }
};

/// Every kind of `tier` at `amount` copies (owned), `license` for evolved.
inline std::vector<collection_test::Owned> WholeTier(int tier, int amount, bool license = false) {
  std::vector<collection_test::Owned> out;
  for (const scene::BallKind& k : scene::AuthoredCatalogue().tiers[static_cast<std::size_t>(tier - 1)])
    if (k.id != "def") out.push_back({k.id, license ? 2 : 1, license, amount});
  return out;
}

}  // namespace chest_test

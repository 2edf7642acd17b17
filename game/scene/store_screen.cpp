// The store screen: the stored coins, a chest picture and the way back to the menu.
// A stand-in until the collection is built.
#include "game/art/sprite_names.h"
#include "game/flow/game_manager.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"
#include "game/scene/screens.h"
#include "game/scene/ui_build.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace scene::detail {

void BuildStoreScreen(GameScene& g) {
  engine::Object* store = MakeObject(g.canvas, "StoreScreen", {0, 0});
  g.storeScreen = store;
  MakeImage(store, "TopBar", {0, layout::kHudCenterY}, {layout::kScreenWidth, layout::kHudHeight}, palette::kHudBar);
  MakeText(store, "Title", {0, layout::kHudCenterY}, {600, 120}, "STORE", 96, palette::kText, true);
  engine::Object* coins = MakeObject(store, "Coins", {0, 520});
  MakeSprite(coins, "CoinIcon", {-110, 0}, {80, 80}, sprites::kCoin, palette::kAccent);
  auto* label = coins->AddComponent<StoredNumberLabel>();
  label->label = MakeText(coins, "CoinsText", {60, 0}, {260, 80}, "0", 64, palette::kAccent, true, engine::Text::Align::Left);
  label->key = "Coins";
  MakeSprite(store, "Chest", {0, 150}, {300, 300}, sprites::kChest);
  MakeText(store, "Soon", {0, -120}, {960, 60}, "Chests and new balls open here soon", 44, palette::kTextDim);
  engine::Button* back = MakeIconButton(store, "BtnStoreBack", {-440, layout::kHudCenterY}, {120, 120},
                                        palette::kNeutralButton, sprites::kIconHome);
  back->AddListener([] {
    if (GameManager::Instance) GameManager::Instance->LoadSceneWithFade("Menu");
  });
}

}  // namespace scene::detail

// SelectItem: the ball selection screen on the store screen. Owns the live inventory with its load
// and save, shows every kind as a button by tier, lets the player pick the ball for play and menu
// and switch an evolved kind between its skins, shows the chosen ball on top, and installs the
// chosen skin as the menu ball and as every ball of the launcher. Chest opening and evolving run
// on it as well (they reach the inventory through ManagerSI::GetBall and save with
// SaveInventory).
#pragma once
#include <string>
#include <vector>

#include "game/collection/inventory.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class Image;
class Object;
struct Template;
}  // namespace engine
class MasterPrefabs;

class SelectItem : public engine::Component {
 public:
  /// Every new instance registers over the old one.
  static SelectItem* instance;

  /// Button index of the default ball in tier 1 (tier 0 in the inventory means the same button).
  static constexpr int kDefaultButton = 6;
  /// Ring colour of the default ball's button.
  static constexpr engine::Color32 kDefaultRing{56, 222, 255, 255};

  // ---- authored data ----
  MasterPrefabs* masterPrefabs = nullptr;
  /// The kinds of this game version with their first-run states; after every load the
  /// inventory's lists hold these same entry objects.
  TypeBallList prefab_Tier1, prefab_Tier2, prefab_Tier3, prefab_Tier4;
  TypeBallRef prefabSelected;   ///< the selected ball; authored: the first-run selection
  TypeBallRef prefab_Defaut;    ///< the default ball ("def"), the fallback of every selection
  Inventory inventory;          ///< the live inventory; authored: the first-run inventory
  int amountItemNecessary = 5;  ///< copies needed to evolve

  // ---- the screen (authored) ----
  /// Kind buttons of tiers 1 .. 4; button i stands for entry i of the tier's list. A button:
  /// child 0 the selection ring; child 2 the lock cover with the ball picture, the level-1 and
  /// the level-2 mark as its children 0, 1, 2.
  std::vector<engine::Object*> BtnTheme1, BtnTheme2, BtnTheme3, BtnTheme4;
  engine::Object* Right_Btn = nullptr;      ///< shown while an evolved kind uses its level-2 skin
  engine::Object* Left_Btn = nullptr;       ///< shown while an evolved kind uses its level-1 skin
  engine::Object* Craft_Btn = nullptr;      ///< the evolve button
  engine::Object* topBall = nullptr;        ///< holder of the display copy of the selected ball
  engine::Animator* storeCash = nullptr;    ///< the "get balls" panel, state "To Get Balls In"
  engine::Animator* CraftObject = nullptr;  ///< the evolve panel, state "Evolve Panel In"
  engine::Object* objEvolve1 = nullptr;     ///< the panel's "before" picture holder
  engine::Object* objEvolve2 = nullptr;     ///< the panel's "after" picture holder
  engine::Image* borda = nullptr;           ///< the evolve panel's frame
  float menuBallScale = 1;                  ///< scale of the ball copy on the menu ball

  /// Set by the opening clip when a duplicate's coins may be counted up.
  bool showCoinsAfeter = false;

  /// The authored list of tier 1 .. 4 (null otherwise).
  TypeBallList* AuthoredList(int tier);

  // ---- inventory ----
  void LoadInventory();
  void SaveInventory();

  // ---- the kind buttons and the arrows ----
  /// A kind button was pressed; `TierSkin` is its "tier,index" text.
  void SetStringClickSetBall(const std::string& TierSkin);
  /// ClickSetBall with the tier and index of the last kind button pressed.
  void ButtonSelect_Btn_ClickSetBall();
  /// Makes the kind at (tier, skin) the selected ball, if owned, and saves.
  void ClickSetBall(int tier, int skin);
  /// The template of the selected ball at its skin level; sets the arrows.
  const engine::Template* SelectLevelBall();
  /// Puts the selected kind on its level-2 (true) or level-1 skin and saves (the arrows' action).
  void SelectLevelBall(bool Level2);
  /// true: Right_Btn shown, Left_Btn hidden; false: the other way round.
  void ArrowBtn(bool right);
  /// Both arrows hidden.
  void ArrowBtn();
  /// The default ball becomes the selected one; the ring stays where it is.
  void SetDefaut();

  // ---- chests and evolving ----
  /// Draws a kind of `tier` for an opened chest and gives it a copy, or pays a duplicate's coins.
  void SelectRandomItem(int tier);
  /// Counts the coins text up from `old` once the opening lets it.
  engine::Task ShowCoinsRewardedAfterDuplicateBalls(int old);
  /// The evolve button's action: the chosen kind uses up its copies for its level-2 skin.
  void CraftBallLevel2();

  // ---- where the selected ball shows ----
  /// The top ball shows `typee` at its skin level; null shows the default ball.
  void SetImageInTopBall(const TypeBall* typee);
  /// The menu ball shows the selected skin.
  void SetPrefabInMenu();
  /// The launcher's balls are rebuilt from the selected skin.
  void SetNewPrefabInGame();
  /// Replaces every ball of the launcher by a copy of its ballGamingPrefab.
  void RestartBalls();

  // ---- the buttons' look ----
  /// Owned kinds of tiers 1 .. 3 lose their lock and show their level mark.
  void SetImageBallInBtn();
  void ForInAllBtns(const TypeBallList& auxInventory, const std::vector<engine::Object*>& objList, int tier);
  /// Button i takes its owned look.
  void ChangesInHierarchy(const std::vector<engine::Object*>& objList, int i);
  /// The button array of `tier`; tier 1's for any tier but 2, 3, 4.
  std::vector<engine::Object*>& SelectButtons(int tier);
  /// Moves the selection ring from the inventory's (tier, skin) to (tier, skin).
  void SetThemeInButtonSelected(int tier, int skin);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// The last stored text a load could not read whole, so that it is said once.
  std::string toldUnread_;
  void LoadFirstRun();
  /// The first-run lists and selected kind, without the first run's line.
  void UseFirstRun();
  void FallBackToDefault();

  std::string tierSkin;                          ///< text of the last kind button pressed
  const engine::Template* defautLv1_ = nullptr;  // the default record's skins as authored
  const engine::Template* defautLv2_ = nullptr;
  engine::Subscriptions listens_;
};

// Where the selected ball shows (top ball, menu ball, the launcher's balls) and the look of the
// kind buttons (lock, level marks, selection ring).
#include "game/collection/select_item.h"

#include "game/shared/game_flow_state.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/image.h"

namespace {

constexpr engine::Color32 kWhite{255, 255, 255, 255};

// Children already handed to a destroy are gone for the game, though they stay in the tree until
// the end of the frame.
engine::Object* FirstLiveChild(const engine::Object& o) {
  for (const auto& c : o.children())
    if (!c->destroyed()) return c.get();
  return nullptr;
}

// Turns the component off before queuing its destroy, so it does no work while the removal is
// still pending. An object without a T is left as it is.
template <class T>
void RemoveComponent(engine::Object& o) {
  if (T* c = o.GetComponent<T>()) {
    c->SetEnabled(false);
    o.scene().Destroy(c);
  }
}

engine::Object* Child(engine::Object* o, std::size_t i) { return o && i < o->childCount() ? o->GetChild(i) : nullptr; }

// An index outside the button list, or a button without an Image on child 0, changes nothing. The
// negative test comes first because the cast would turn -1 into a huge index.
void SetRing(const std::vector<engine::Object*>& buttons, int index, engine::Color32 c) {
  if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return;
  if (engine::Object* ring = Child(buttons[static_cast<std::size_t>(index)], 0))
    if (auto* img = ring->GetComponent<engine::Image>()) img->color = c;
}

void Tint(engine::Object* o, engine::Color32 c) {
  if (o)
    if (auto* img = o->GetComponent<engine::Image>()) img->color = c;
}

}  // namespace

// The holder is emptied first, so a kind with levelChoosed 0 leaves it with no new picture. Level
// 1 takes prefab_Lv1 and any other non-zero level takes prefab_Lv2. Only the null case falls back
// to the default ball, whose copy also keeps its Ball component.
void SelectItem::SetImageInTopBall(const TypeBall* typee) {
  if (!topBall) return;
  for (const auto& c : topBall->children()) scene().Destroy(c.get());
  const engine::Template* skin = nullptr;
  bool keepBall = false;
  if (typee) {
    if (typee->levelChoosed != 0) skin = typee->levelChoosed == 1 ? typee->prefab_Lv1 : typee->prefab_Lv2;
  } else if (prefab_Defaut) {
    skin = prefab_Defaut->prefab_Lv1;
    keepBall = true;
  }
  if (!skin) return;
  engine::Object* copy = scene().Instantiate(*skin, topBall, topBall->position());
  copy->SetLocalPosition({0, 0, 0});
  if (!keepBall) RemoveComponent<Ball>(*copy);
}

void SelectItem::SetPrefabInMenu() {
  GameFlowState* gm = GameFlowState::Instance;
  engine::Object* menuBall = gm ? gm->menuBall : nullptr;
  if (!menuBall) return;
  // Skipping children already being destroyed matters when this runs twice in one frame: the
  // second call must remove the copy the first one made, not the older ball still in the tree.
  if (engine::Object* old = FirstLiveChild(*menuBall)) scene().Destroy(old);
  const engine::Template* skin = SelectLevelBall();
  if (!skin) return;
  engine::Object* copy = scene().Instantiate(*skin, menuBall, menuBall->position());
  // The menu copy is only a picture: without these three parts it neither plays as a ball nor
  // takes part in physics.
  RemoveComponent<Ball>(*copy);
  RemoveComponent<engine::Collider2D>(*copy);
  RemoveComponent<engine::Rigidbody2D>(*copy);
  copy->SetLocalPosition({0, 0, 0});
  // The game's ball is drawn at its own size; the menu ball is bigger.
  copy->SetLocalScale({menuBallScale, menuBallScale});
}

void SelectItem::SetNewPrefabInGame() {
  // SelectLevelBall also sets the arrows, so they change along with the launcher's skin. When it
  // gives no template, RestartBalls returns early and the present balls stay.
  if (BallController* bc = GameFlowState::Instance ? GameFlowState::Instance->ballController : nullptr)
    bc->ballGamingPrefab = SelectLevelBall();
  RestartBalls();
}

void SelectItem::RestartBalls() {
  GameFlowState* gm = GameFlowState::Instance;
  BallController* bc = gm ? gm->ballController : nullptr;
  if (!bc || !bc->ballGamingPrefab || !gm->Spawner) return;
  // The launcher always holds its main ball; should it ever be empty, one ball is made at the
  // launch point rather than none.
  const std::size_t count = std::max<std::size_t>(bc->allBalls.size(), 1);
  // Read before the old balls are destroyed. All copies start at this one point: with three balls
  // listed, three new ones appear where the first stood.
  const engine::Vec3 at =
      bc->allBalls.empty() || !bc->allBalls.front() ? gm->Spawner->position() : bc->allBalls.front()->gameObject().position();
  std::vector<Ball*> fresh;
  fresh.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    engine::Object* o = scene().Instantiate(*bc->ballGamingPrefab, gm->Spawner, at);
    if (Ball* b = o->GetComponent<Ball>()) fresh.push_back(b);
  }
  for (Ball* old : bc->allBalls)
    if (old) scene().Destroy(&old->gameObject());
  // The list is swapped in the same call that destroys the old balls, so it keeps no pointers to
  // them. MainBall and gamingBall are repointed below for the same reason.
  bc->allBalls = std::move(fresh);
  if (bc->allBalls.empty()) return;
  engine::Object& first = bc->allBalls.front()->gameObject();
  bc->MainBall = &first;
  gm->gamingBall = &first;
  if (first.childCount() > 0) first.GetChild(0)->SetActive(true);
}

// ---- the kind buttons -------------------------------------------------------------------------

void SelectItem::SetImageBallInBtn() {
  ForInAllBtns(inventory.prefab_Tier1, BtnTheme1, 1);
  ForInAllBtns(inventory.prefab_Tier2, BtnTheme2, 2);
  ForInAllBtns(inventory.prefab_Tier3, BtnTheme3, 3);
}

void SelectItem::ForInAllBtns(const TypeBallList& auxInventory, const std::vector<engine::Object*>& objList, int) {
  // Button i is matched to entry i, so a longer button list would read past the entries; the whole
  // tier is then skipped. Fewer buttons than kinds is fine.
  if (!ENGINE_CHECK(objList.size() <= auxInventory.size(), "more kind buttons than kinds in the tier")) return;
  for (std::size_t i = 0; i < objList.size(); ++i) {
    const TypeBall* e = auxInventory[i].get();
    if (!e) continue;
    bool level2 = false;
    if (e->levelChoosed == 1) {
      level2 = false;
    } else if (e->levelChoosed == 2 && e->license) {
      level2 = true;
    } else {
      // Level 0, or level 2 without the license, leaves the button's look untouched.
      continue;
    }
    ChangesInHierarchy(objList, static_cast<int>(i));
    engine::Object* cover = Child(objList[i], 2);
    if (engine::Object* mark1 = Child(cover, 1)) mark1->SetActive(!level2);
    if (engine::Object* mark2 = Child(cover, 2)) mark2->SetActive(level2);
  }
}

// Can be repeated on the same button: the scales are set outright, not multiplied, and a missing
// Image is ignored. The picture's 0.5 cancels the cover's 2 (2 x 0.5 = 1), while the marks grow
// with the cover.
void SelectItem::ChangesInHierarchy(const std::vector<engine::Object*>& objList, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= objList.size()) return;
  engine::Object* cover = Child(objList[static_cast<std::size_t>(i)], 2);
  if (!cover) return;
  RemoveComponent<engine::Image>(*cover);
  cover->SetLocalScale({2, 2});
  if (engine::Object* picture = Child(cover, 0)) picture->SetLocalScale({0.5f, 0.5f});
}

std::vector<engine::Object*>& SelectItem::SelectButtons(int tier) {
  switch (tier) {
    case 2: return BtnTheme2;
    case 3: return BtnTheme3;
    case 4: return BtnTheme4;
    default: return BtnTheme1;
  }
}

// Call this before storing the new choice in the inventory, which still has to name the old ring.
// Going from (2, 3) to (1, 6) whitens BtnTheme2[3], then paints BtnTheme1[6] with kDefaultRing.
// Clearing comes first so that picking the same button again leaves its ring coloured.
void SelectItem::SetThemeInButtonSelected(int tier, int skin) {
  // Tier 0 (nothing chosen yet) stands for the default ball's button, whatever the skin says, so
  // its ring is the one to clear.
  SetRing(SelectButtons(inventory.tier), inventory.tier == 0 ? kDefaultButton : inventory.skin, kWhite);
  std::vector<engine::Object*>& now = SelectButtons(tier);
  if (tier == 0 || (tier == 1 && skin == kDefaultButton)) {
    SetRing(now, kDefaultButton, kDefaultRing);
    return;
  }
  ThemeConfiguration* theme = ThemeConfiguration::Instance;
  if (!theme) return;
  const engine::Color32 c = theme->ThemeColor(tier, skin);
  SetRing(now, skin, c);
  // The evolve panel's frame takes its colour from actualColor. The default ball returns earlier,
  // so it leaves this colour and the arrows' tint as they were.
  theme->actualColor = c;
  Tint(Right_Btn, c);
  Tint(Left_Btn, c);
}

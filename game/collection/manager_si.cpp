/*
 * Merges saved progress into the authored ball kinds and looks up live entries for the other
 * collection code. Updating swaps the lists just parsed for the authored ones, then Assign copies
 * progress across by ID. The authored entries are shared, not cloned, so this progress shows in
 * the selection screen's lists too. CheckForUpdates compares tier 1 only and must run before
 * Updating, after which both lists are the same.
 */
#include "game/collection/manager_si.h"

#include <algorithm>

#include "game/collection/select_item.h"
#include "platform/core/single_instance.h"

ManagerSI* ManagerSI::instance = nullptr;

void ManagerSI::Awake() { engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest); }

void ManagerSI::Start() { selectItem = SelectItem::instance; }

void ManagerSI::OnDestroy() { engine::UnregisterInstance(instance, this); }

TypeBallRef ManagerSI::GetBall(int tier, int skin) {
  if (!SelectItem::instance) return nullptr;
  TypeBallList* list = SelectItem::instance->inventory.TierList(tier);
  // The negative test comes before the cast, which would turn -1 into a huge index.
  if (!list || skin < 0 || static_cast<std::size_t>(skin) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(skin)];
}

void ManagerSI::Updating() {
  // The screen links itself when it starts; a load before that (a tool, a test) finds it here.
  if (!selectItem) selectItem = SelectItem::instance;
  if (!selectItem) return;
  Inventory& inv = selectItem->inventory;
  // These copies hold the parsed entries alive while the next loop overwrites the lists that owned
  // them.
  const TypeBallList stored[4] = {inv.prefab_Tier1, inv.prefab_Tier2, inv.prefab_Tier3, inv.prefab_Tier4};
  for (int t = 1; t <= 4; ++t) *inv.TierList(t) = *selectItem->AuthoredList(t);
  for (int t = 1; t <= 4; ++t) *inv.TierList(t) = Assign(stored[t - 1], *selectItem->AuthoredList(t));
}

TypeBallList ManagerSI::Assign(const TypeBallList& inventType, const TypeBallList& newType) {
  // Copies the pointers, so the writes below change the authored entries themselves. With "red"
  // and "blue" authored and only "blue" stored with 3 copies, "blue" gets 3, "red" keeps its
  // current state, and a stored ID not authored is dropped.
  TypeBallList out = newType;
  for (TypeBallRef& e : out) {
    if (!e) continue;
    auto s = std::find_if(inventType.begin(), inventType.end(), [&](const TypeBallRef& s) { return s && s->ID == e->ID; });
    if (s == inventType.end()) continue;
    e->amount = (*s)->amount;
    e->levelChoosed = (*s)->levelChoosed;
    e->license = (*s)->license;
    e->ID = (*s)->ID;
  }
  return out;
}

bool ManagerSI::DifferentAmount() const {
  const SelectItem* si = selectItem ? selectItem : SelectItem::instance;
  return si && si->inventory.prefab_Tier1.size() != si->prefab_Tier1.size();
}

bool ManagerSI::MaiorOuMenor() const {
  const SelectItem* si = selectItem ? selectItem : SelectItem::instance;
  return si && si->inventory.prefab_Tier1.size() < si->prefab_Tier1.size();
}

bool ManagerSI::SequeceDifferent() const {
  const SelectItem* si = selectItem ? selectItem : SelectItem::instance;
  if (!si) return false;
  const TypeBallList& stored = si->inventory.prefab_Tier1;
  const TypeBallList& authored = si->prefab_Tier1;
  // Only positions present in both lists are compared, so kinds added at the end do not count as a
  // change of order.
  const std::size_t n = std::min(stored.size(), authored.size());
  for (std::size_t i = 0; i < n; ++i)
    if (stored[i] && authored[i] && stored[i]->ID != authored[i]->ID) return true;
  return false;
}

void ManagerSI::CheckForUpdates() {
  const bool order = SequeceDifferent();
  if (DifferentAmount()) {
    if (MaiorOuMenor()) typeUpdate = order ? TypeUpdate::MaisComM : TypeUpdate::MaisSemM;
    else typeUpdate = order ? TypeUpdate::MenosComM : TypeUpdate::MenosSemM;
  } else {
    typeUpdate = order ? TypeUpdate::MesmoComM : TypeUpdate::MesmoSemM;
  }
}

/*
 * Turns the inventory record into JSON text and back, with two readers built on the same ReadInt
 * and ReadBall. ParseInventory is strict: the first fault ends it and no record comes out.
 * SalvageInventory goes on past a fault, leaves out what it cannot use and notes a problem for it.
 * Both measure the text before parsing it. Neither reads the skin references, so the entries they
 * build have null skins.
 */
#include "game/collection/inventory_json.h"

#include <cstdint>
#include <limits>

#include "platform/storage/json.h"

namespace {

using engine::Json;

Json SkinReference() {
  Json ref = Json::object();
  ref["instanceID"] = 0;
  return ref;
}

// A null entry is written as a default record instead of being skipped, so the entries after it
// keep their index, which is the skin number.
Json BallJson(const TypeBall* b) {
  const TypeBall none;
  if (!b) b = &none;
  Json o = Json::object();
  o["prefab_Lv1"] = SkinReference();
  o["prefab_Lv2"] = SkinReference();
  o["amount"] = b->amount;
  o["levelChoosed"] = b->levelChoosed;
  o["license"] = b->license;
  o["ID"] = b->ID;
  return o;
}

Json ListJson(const TypeBallList& list) {
  Json a = Json::array();
  for (const TypeBallRef& b : list) a.push_back(BallJson(b.get()));
  return a;
}

// The result is false every time, so a reader can report and leave in one statement. A null
// `error` drops the reason.
bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

bool ReadInt(const Json& obj, const char* name, int& out, std::string* error) {
  auto it = obj.find(name);
  if (it == obj.end()) return Fail(error, std::string("missing \"") + name + "\"");
  // Unsigned values are tested first because is_number_integer is true for them too, and a huge
  // one read as signed could wrap into range: 18446744073709551615 would become -1. A value such
  // as 3000000000 fails the limit and drops to the error at the end, as does a fraction; `out` is
  // then unchanged.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
      out = static_cast<int>(v);
      return true;
    }
  } else if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      out = static_cast<int>(v);
      return true;
    }
  }
  return Fail(error, std::string("\"") + name + "\" is not a 32-bit integer");
}

// Fields are stored as they are read, so a failure can leave `out` half filled. Callers must
// discard it then, as those below do.
bool ReadBall(const Json& j, TypeBall& out, std::string* error) {
  if (!j.is_object()) return Fail(error, "a ball is not an object");
  if (!ReadInt(j, "amount", out.amount, error) || !ReadInt(j, "levelChoosed", out.levelChoosed, error)) return false;
  auto lic = j.find("license");
  if (lic == j.end() || !lic->is_boolean()) return Fail(error, "\"license\" is missing or not true/false");
  out.license = lic->get<bool>();
  auto id = j.find("ID");
  if (id == j.end() || !id->is_string()) return Fail(error, "\"ID\" is missing or not a string");
  out.ID = id->get<std::string>();
  return true;
}

bool ReadList(const Json& obj, const char* name, TypeBallList& out, std::string* error) {
  auto it = obj.find(name);
  if (it == obj.end() || !it->is_array()) return Fail(error, std::string("\"") + name + "\" is missing or not an array");
  // The count is checked before the reserve, so an oversized list allocates no entries.
  if (it->size() > kMaxStoredKindsPerTier)
    return Fail(error, std::string("\"") + name + "\" lists more than " + std::to_string(kMaxStoredKindsPerTier) + " kinds");
  out.clear();
  out.reserve(it->size());
  for (const Json& item : *it) {
    auto ball = std::make_shared<TypeBall>();
    if (!ReadBall(item, *ball, error)) return false;
    out.push_back(std::move(ball));
  }
  return true;
}

}  // namespace

std::string InventoryToJson(const Inventory& inv) {
  Json o = Json::object();
  o["prefabSelected"] = BallJson(inv.prefabSelected.get());
  o["prefab_Tier1"] = ListJson(inv.prefab_Tier1);
  o["prefab_Tier2"] = ListJson(inv.prefab_Tier2);
  o["prefab_Tier3"] = ListJson(inv.prefab_Tier3);
  o["prefab_Tier4"] = ListJson(inv.prefab_Tier4);
  o["tier"] = inv.tier;
  o["skin"] = inv.skin;
  return engine::DumpCompact(o);
}

std::optional<Inventory> ParseInventory(std::string_view text, std::string* error) {
  // A text of exactly the limit still passes; one byte more is refused.
  if (text.size() > kMaxInventoryBytes) {
    Fail(error, "longer than " + std::to_string(kMaxInventoryBytes) + " bytes");
    return std::nullopt;
  }
  const std::optional<Json> parsed = engine::ParseJson(text);
  if (!parsed) {
    Fail(error, "not valid JSON");
    return std::nullopt;
  }
  const Json& j = *parsed;
  if (!j.is_object()) {
    Fail(error, "not a JSON object");
    return std::nullopt;
  }
  Inventory inv;
  auto sel = j.find("prefabSelected");
  if (sel == j.end()) {
    Fail(error, "missing \"prefabSelected\"");
    return std::nullopt;
  }
  inv.prefabSelected = std::make_shared<TypeBall>();
  // The chain stops at the first reader that fails, so `error` keeps that reader's reason. Only
  // types and the 32-bit range are checked here: a levelChoosed of 7 passes, while
  // SalvageInventory refuses it.
  if (!ReadBall(*sel, *inv.prefabSelected, error) || !ReadList(j, "prefab_Tier1", inv.prefab_Tier1, error) ||
      !ReadList(j, "prefab_Tier2", inv.prefab_Tier2, error) || !ReadList(j, "prefab_Tier3", inv.prefab_Tier3, error) ||
      !ReadList(j, "prefab_Tier4", inv.prefab_Tier4, error) || !ReadInt(j, "tier", inv.tier, error) ||
      !ReadInt(j, "skin", inv.skin, error))
    return std::nullopt;
  return inv;
}

namespace {

// Why a kind that reads is still one no game holds; nullopt when a game can hold it.
std::optional<std::string> Unreachable(const TypeBall& b, int maxAmount) {
  // Level 2 needs the license, but a license with level 1 is valid, since an evolved kind can go
  // back to its first skin. The copy limit is inclusive: with maxAmount 5, 5 passes and 6 does
  // not.
  if (b.levelChoosed < 0 || b.levelChoosed > 2) return "levelChoosed " + std::to_string(b.levelChoosed);
  if (b.levelChoosed == 2 && !b.license) return std::string("the level-2 skin without its license");
  if (b.amount < 0 || b.amount > maxAmount) return "amount " + std::to_string(b.amount);
  return std::nullopt;
}

// The ID is taken from the raw item because ReadBall reads it last: a kind with a bad amount fails
// before its ID is stored, yet can still be named.
std::string Named(const std::string& where, const Json& item) {
  auto id = item.is_object() ? item.find("ID") : item.end();
  if (item.is_object() && id != item.end() && id->is_string()) return where + " \"" + id->get<std::string>() + "\"";
  return where;
}

void SalvageList(const Json& j, const char* name, int maxAmount, TypeBallList& out, std::vector<std::string>& problems) {
  auto it = j.find(name);
  // A refused list stays empty and costs one problem; the other lists are still read.
  if (it == j.end() || !it->is_array() || it->size() > kMaxStoredKindsPerTier) {
    problems.push_back(std::string("\"") + name + "\" is missing, not a list or too long");
    return;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& item = (*it)[i];
    const std::string where = Named(std::string(name) + "[" + std::to_string(i) + "]", item);
    auto ball = std::make_shared<TypeBall>();
    std::string why;
    if (!ReadBall(item, *ball, &why)) {
      problems.push_back(where + ": " + why);
    } else if (auto bad = Unreachable(*ball, maxAmount)) {
      problems.push_back(where + ": " + *bad);
    } else {
      // Kinds left out close the gap: if entry 1 of three is bad, stored entry 2 lands at index 1.
      // Positions here are therefore not skin numbers until the kinds are matched by ID again.
      out.push_back(std::move(ball));
    }
  }
}

}  // namespace

std::optional<SalvagedInventory> SalvageInventory(std::string_view text, int maxAmount) {
  if (text.size() > kMaxInventoryBytes) return std::nullopt;
  const std::optional<Json> parsed = engine::ParseJson(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  const Json& j = *parsed;
  SalvagedInventory out;
  auto sel = j.find("prefabSelected");
  // The selected kind is read into a record of its own and moved over only once it passes, so a
  // partly read one never reaches the result.
  auto selected = std::make_shared<TypeBall>();
  std::string why;
  if (sel == j.end()) {
    out.problems.push_back("\"prefabSelected\" is missing");
  } else if (!ReadBall(*sel, *selected, &why)) {
    out.problems.push_back("prefabSelected: " + why);
  } else if (auto bad = Unreachable(*selected, maxAmount)) {
    out.problems.push_back(Named("prefabSelected", *sel) + ": " + *bad);
  } else {
    out.inventory.prefabSelected = std::move(selected);
  }
  SalvageList(j, "prefab_Tier1", maxAmount, out.inventory.prefab_Tier1, out.problems);
  SalvageList(j, "prefab_Tier2", maxAmount, out.inventory.prefab_Tier2, out.problems);
  SalvageList(j, "prefab_Tier3", maxAmount, out.inventory.prefab_Tier3, out.problems);
  SalvageList(j, "prefab_Tier4", maxAmount, out.inventory.prefab_Tier4, out.problems);
  std::string tierWhy, skinWhy;
  // Both numbers are read before either is judged, so two faults give two problems. The selection
  // counts only when both read, since a skin index means nothing without its tier.
  const bool tier = ReadInt(j, "tier", out.inventory.tier, &tierWhy);
  const bool skin = ReadInt(j, "skin", out.inventory.skin, &skinWhy);
  out.selectionRead = tier && skin;
  if (!tier) out.problems.push_back(tierWhy);
  if (!skin) out.problems.push_back(skinWhy);
  return out;
}

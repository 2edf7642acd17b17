// The inventory as stored text under "JsonInventory": compact JSON, members in a fixed order,
// skin references as {"instanceID": 0}. The skins are always restored from the catalogue by ID,
// so this writer writes 0 for every reference, which every reader of the record accepts.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/collection/inventory.h"

// The bounds of a stored inventory, each with its reason. A record past them is refused before
// anything is built from it, so a start costs the same however large the stored text.
/// The catalogue holds at most ten kinds a tier; a record written by another version may name a
/// few kinds this one lacks, never dozens more. Read at 100,000 kinds, a record took seconds.
inline constexpr std::size_t kMaxStoredKindsPerTier = 64;
/// A kind is written in about 120 bytes with an ID of a few letters: four full lists and the
/// selected kind fit many times over. The text is refused unread past this.
inline constexpr std::size_t kMaxInventoryBytes = 64 * 1024;

/// The stored text of `inventory`.
std::string InventoryToJson(const Inventory& inventory);

/// Parses a stored text, taking members by name and ignoring the skin references. nullopt, with
/// the reason in `error`, for text that is not JSON, lacks a member, holds a member of the wrong
/// type or a number outside 32 bits, or a record past the bounds above.
std::optional<Inventory> ParseInventory(std::string_view text, std::string* error = nullptr);

/// What a load keeps of a stored text that does not read whole.
struct SalvagedInventory {
  /// The kinds that read cleanly, each in its list (a list that does not read is empty); the
  /// selected kind, or null when it does not read; tier and skin when selectionRead.
  Inventory inventory;
  bool selectionRead = false;
  /// What did not read, one short phrase each ("prefab_Tier1[3] \"red\": levelChoosed 7").
  std::vector<std::string> problems;
};

/// Reads a stored text member by member for a load: a kind that does not read, or holds what no
/// game reaches (levelChoosed outside 0..2, the level-2 skin without its license, copies outside
/// 0..maxAmount), is left out with a problem named; everything else is kept. nullopt when the text
/// is not a JSON object at all or is past the bounds above.
std::optional<SalvagedInventory> SalvageInventory(std::string_view text, int maxAmount);

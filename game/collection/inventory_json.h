// The inventory as stored text under "JsonInventory": compact JSON, members in a fixed order,
// skin references as {"instanceID": 0}. The skins are always restored from the catalogue by ID,
// so this writer writes 0 for every reference, which every reader of the record accepts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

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

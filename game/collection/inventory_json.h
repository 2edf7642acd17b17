// The inventory as stored text under "JsonInventory": compact JSON, members in a fixed order,
// skin references as {"instanceID": 0}. The skins are always restored from the catalogue by ID,
// so this writer writes 0 for every reference, which every reader of the record accepts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/collection/inventory.h"

/// The stored text of `inventory`.
std::string InventoryToJson(const Inventory& inventory);

/// Parses a stored text, taking members by name and ignoring the skin references. nullopt, with
/// the reason in `error`, for text that is not JSON, lacks a member, holds a member of the wrong
/// type or a number outside 32 bits.
std::optional<Inventory> ParseInventory(std::string_view text, std::string* error = nullptr);

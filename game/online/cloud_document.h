// The progress document in the cloud collection "users": seven fields, always written whole and
// in this order. A document read back is taken only when every field is there with its type.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/json.h"

struct CloudDocument {
  std::string UserId;
  std::string UserName;
  std::int32_t UpdateID = 0;
  std::int32_t HighScore = 1;
  std::int32_t Chests = 0;
  std::int32_t Coins = 0;
  std::string JsonInventory;

  /// The seven fields in their order.
  engine::Json ToJson() const;
  /// nullopt, with why in `why`, when a field is missing, of another type or an integer outside
  /// 32 bits, or when "UpdateID" is outside the versions both sides count (0..2147483646).
  static std::optional<CloudDocument> FromJson(const engine::Json& doc, std::string* why = nullptr);
  /// The document an upload writes: the local values with their defaults.
  static CloudDocument FromPreferences(const std::string& userId, const std::string& userName);
};

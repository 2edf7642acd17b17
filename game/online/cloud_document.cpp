/*
 * Builds the progress document from the preferences and converts it to and from JSON under the
 * same seven keys. Reading is strict: one missing, mistyped or out-of-range field rejects the
 * whole document, so callers never see a half-filled one.
 */
#include "game/online/cloud_document.h"

#include <limits>

#include "game/persistence/player_saves.h"

engine::Json CloudDocument::ToJson() const {
  engine::Json d = engine::Json::object();
  d["UserId"] = UserId;
  d["UserName"] = UserName;
  d["UpdateID"] = UpdateID;
  d["HighScore"] = HighScore;
  d["Chests"] = Chests;
  d["Coins"] = Coins;
  d["JsonInventory"] = JsonInventory;
  return d;
}

namespace {
bool String(const engine::Json& doc, const char* key, std::string* out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}
// Accepts whole numbers that fit 32 bits; 5.0 is refused as a floating-point value, and 3000000000
// as too large.
bool Int32(const engine::Json& doc, const char* key, std::int32_t* out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return false;
  // Unsigned values are checked in their own type. Read as signed, 18446744073709551615 would turn
  // into -1 and pass the range test below.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    *out = static_cast<std::int32_t>(v);
    return true;
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}
}  // namespace

std::optional<CloudDocument> CloudDocument::FromJson(const engine::Json& doc) {
  if (!doc.is_object()) return std::nullopt;
  CloudDocument d;
  if (!String(doc, "UserId", &d.UserId) || !String(doc, "UserName", &d.UserName) || !Int32(doc, "UpdateID", &d.UpdateID) ||
      !Int32(doc, "HighScore", &d.HighScore) || !Int32(doc, "Chests", &d.Chests) || !Int32(doc, "Coins", &d.Coins) ||
      !String(doc, "JsonInventory", &d.JsonInventory))
    return std::nullopt;
  // A download stores UpdateID + 1, which would overflow from this value.
  if (d.UpdateID == std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return d;
}

CloudDocument CloudDocument::FromPreferences(const std::string& userId, const std::string& userName) {
  CloudDocument d;
  d.UserId = userId;
  d.UserName = userName;
  d.UpdateID = PlayerSaves::GetInt("UpdateID", 0);
  // With nothing saved, the best level counts as 1, while the other numbers start at 0.
  d.HighScore = PlayerSaves::GetInt("HighScore", 1);
  d.Chests = PlayerSaves::GetInt("Chests", 0);
  d.Coins = PlayerSaves::GetInt("Coins", 0);
  d.JsonInventory = PlayerSaves::GetString("JsonInventory", "");
  return d;
}

/*
 * Turns a player's progress into the JSON document kept in the cloud and back. For an upload, the
 * local preferences are gathered into a struct, which is then written out as JSON. A document read
 * back passes through typed readers that stop at the first bad field, so the caller gets a
 * complete struct or a reason, never a partly filled one.
 */
#include "game/online/cloud_document.h"

#include <limits>
#include <utility>

#include "game/online/progress_version.h"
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
// Accepts whole numbers only, so 5.0 is refused. The range is tested in 64 bits before narrowing,
// because 4294967297 cast first would pass as 1.
bool Int32(const engine::Json& doc, const char* key, std::int32_t* out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return false;
  // The JSON library holds non-negative parsed integers as unsigned. Read as signed, a value above
  // the 64-bit signed maximum could turn negative and slip past the upper limit.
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

std::optional<CloudDocument> CloudDocument::FromJson(const engine::Json& doc, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<CloudDocument> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!doc.is_object()) return refuse("it is not a JSON object");
  CloudDocument d;
  for (auto [key, out] : {std::pair{"UserId", &d.UserId}, {"UserName", &d.UserName}, {"JsonInventory", &d.JsonInventory}})
    if (!String(doc, key, out)) return refuse(std::string("\"") + key + "\" is missing or not text");
  for (auto [key, out] : {std::pair{"UpdateID", &d.UpdateID}, {"HighScore", &d.HighScore}, {"Chests", &d.Chests}, {"Coins", &d.Coins}})
    if (!Int32(doc, key, out)) return refuse(std::string("\"") + key + "\" is missing or not a 32-bit whole number");
  // Fitting 32 bits is not enough for the version: -1 and 2147483647 both pass Int32 and are
  // refused here.
  if (!progress_version::InRange(d.UpdateID))
    return refuse("\"UpdateID\" " + std::to_string(d.UpdateID) + " is outside 0.." + std::to_string(progress_version::kTop));
  return d;
}

CloudDocument CloudDocument::FromPreferences(const std::string& userId, const std::string& userName) {
  CloudDocument d;
  d.UserId = userId;
  d.UserName = userName;
  d.UpdateID = progress_version::Local();
  // A player with nothing stored gets level 1 but zero chests and coins, matching the struct's own
  // defaults.
  d.HighScore = PlayerSaves::GetInt("HighScore", 1);
  d.Chests = PlayerSaves::GetInt("Chests", 0);
  d.Coins = PlayerSaves::GetInt("Coins", 0);
  d.JsonInventory = PlayerSaves::GetString("JsonInventory", "");
  return d;
}

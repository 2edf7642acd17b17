/*
 * Turns a saved game into JSON and back, and checks a record's values against the stored bounds.
 * Writing has two routes, a tree from ToJson and text built directly by ToJsonText, and both must
 * give the same bytes. Reading runs from ParseSaveGameData into SaveGameDataFromJson, which checks
 * shape, types and cell codes and stops at the first problem, described through `error`.
 * WithinStoredBounds is a separate step: the parser does not call it, so a parsed record may still
 * hold numbers out of range.
 */
#include "game/persistence/save_game_data.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/persistence/stored_bounds.h"
#include "platform/storage/float_text.h"

namespace {

using engine::Json;

Json Cells(const std::array<int, kRowCells>& a) {
  Json out = Json::array();
  for (int v : a) out.push_back(v);
  return out;
}

Json VecJson(engine::Vec2 v) {
  Json out = Json::object();
  out["x"] = engine::FloatValue(v.x);
  out["y"] = engine::FloatValue(v.y);
  return out;
}

// Reading: each helper says what is wrong in `error` and returns false.
bool Fail(std::string* error, std::string what) {
  // `error` may be null when the caller only needs the outcome; the text is then dropped.
  if (error) *error = std::move(what);
  return false;
}
// Returning nullopt_t lets a function with an optional result report and leave in one statement.
std::nullopt_t Bad(std::string* error, std::string what) {
  Fail(error, std::move(what));
  return std::nullopt;
}

bool ReadInt(const Json& j, int& out) {
  // Unsigned comes first because is_number_integer() is also true for unsigned numbers:
  // 18446744073709551615 read as int64 would become -1 and pass the range test. A number written
  // with a fraction, such as 3.0, matches neither branch and is refused.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  return false;
}

bool ReadIntMember(const Json& obj, const char* name, int& out, std::string* error) {
  auto it = obj.find(name);
  if (it == obj.end()) return Fail(error, std::string("missing \"") + name + "\"");
  if (!ReadInt(*it, out)) return Fail(error, std::string("\"") + name + "\" is not a 32-bit integer");
  return true;
}

bool ReadCells(const Json& row, const char* name, std::array<int, kRowCells>& out, std::string* error) {
  auto it = row.find(name);
  if (it == row.end()) return Fail(error, std::string("row without \"") + name + "\"");
  // The size is checked before the loop indexes the array, so a short row cannot be read past its
  // end. When a later cell fails, `out` keeps the cells already read; the caller drops the whole
  // row.
  if (!it->is_array() || it->size() != kRowCells) return Fail(error, std::string("\"") + name + "\" is not an array of 6");
  for (std::size_t i = 0; i < kRowCells; ++i)
    if (!ReadInt((*it)[i], out[i]))
      return Fail(error, std::string("\"") + name + "\" holds a value that is not a 32-bit integer");
  return true;
}

bool ReadVec(const Json& obj, const char* name, engine::Vec2& out, std::string* error) {
  auto it = obj.find(name);
  if (it == obj.end()) return Fail(error, std::string("missing \"") + name + "\"");
  if (!it->is_object()) return Fail(error, std::string("\"") + name + "\" is not an object");
  // x is stored before y is looked at, so a failure on y leaves `out` half filled;
  // SaveGameDataFromJson then discards the record.
  for (const char* axis : {"x", "y"}) {
    auto a = it->find(axis);
    const auto v = (a == it->end()) ? std::nullopt : engine::FloatFromJson(*a);
    if (!v) return Fail(error, std::string("\"") + name + "\"." + axis + " is not a float");
    (axis[0] == 'x' ? out.x : out.y) = *v;
  }
  return true;
}

}  // namespace

// Names and order of the members here are repeated by hand in ToJsonText, so a change to either
// must be made in both.
Json ToJson(const GridsState& row) {
  Json out = Json::object();
  out["typeBrick"] = Cells(row.typeBrick);
  out["totalLifeBrick"] = Cells(row.totalLifeBrick);
  out["lifeBrick"] = Cells(row.lifeBrick);
  return out;
}

Json ToJson(const SaveGameData& record) {
  Json out = Json::object();
  Json rows = Json::array();
  for (const auto& row : record.gridList) rows.push_back(ToJson(row));
  out["gridList"] = std::move(rows);
  out["ballPosition"] = VecJson(record.ballPosition);
  out["direction"] = VecJson(record.direction);
  out["ballsAmount"] = record.ballsAmount;
  out["level"] = record.level;
  out["ressurect"] = record.ressurect;
  return out;
}

namespace {
void AppendInt(std::string& out, int v) {
  // The longest int, -2147483648, takes 11 characters, so the conversion always fits and its error
  // code needs no test.
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
void AppendCells(std::string& out, const char* name, const std::array<int, kRowCells>& a) {
  out += '"';
  out += name;
  out += "\":[";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i) out += ',';
    AppendInt(out, a[i]);
  }
  out += ']';
}
// A float as the JSON tree dumps it, so the text stays the one ToJson gives.
void AppendVec(std::string& out, const char* name, engine::Vec2 v) {
  out += '"';
  out += name;
  out += "\":{\"x\":";
  out += engine::DumpCompact(engine::FloatValue(v.x));
  out += ",\"y\":";
  out += engine::DumpCompact(engine::FloatValue(v.y));
  out += '}';
}
}  // namespace

// Written straight out: the game saves on every turn and aim, and building the tree cost more
// than the store's write. The bytes are those of DumpCompact(ToJson(record)).
std::string ToJsonText(const SaveGameData& record) {
  std::string out;
  // Only a size hint to avoid regrowing; longer text still fits. A row's names and punctuation
  // take 66 of its 160 bytes, which leaves 94 for its 18 numbers and the comma between rows.
  out.reserve(96 + record.gridList.size() * 160);
  out += "{\"gridList\":[";
  for (std::size_t r = 0; r < record.gridList.size(); ++r) {
    const GridsState& row = record.gridList[r];
    out += r ? ",{" : "{";
    AppendCells(out, "typeBrick", row.typeBrick);
    out += ',';
    AppendCells(out, "totalLifeBrick", row.totalLifeBrick);
    out += ',';
    AppendCells(out, "lifeBrick", row.lifeBrick);
    out += '}';
  }
  out += "],";
  AppendVec(out, "ballPosition", record.ballPosition);
  out += ',';
  AppendVec(out, "direction", record.direction);
  out += ",\"ballsAmount\":";
  AppendInt(out, record.ballsAmount);
  out += ",\"level\":";
  AppendInt(out, record.level);
  out += record.ressurect ? ",\"ressurect\":true}" : ",\"ressurect\":false}";
  return out;
}

// Every member is required and none gets a default, while members with other names are ignored.
// The record is returned only once all of it has been read, so a caller never sees part of one.
std::optional<SaveGameData> SaveGameDataFromJson(const Json& json, std::string* error) {
  if (!json.is_object()) return Bad(error, "not an object");
  SaveGameData r;
  auto rows = json.find("gridList");
  if (rows == json.end()) return Bad(error, "missing \"gridList\"");
  if (!rows->is_array()) return Bad(error, "\"gridList\" is not an array");
  // Tested before the loop, so an oversized list is refused without copying any row.
  if (rows->size() > kMaxStoredRows)
    return Bad(error, "\"gridList\" holds more than " + std::to_string(kMaxStoredRows) + " rows");
  for (const auto& row : *rows) {
    if (!row.is_object()) return Bad(error, "a row of \"gridList\" is not an object");
    GridsState g;
    if (!ReadCells(row, "typeBrick", g.typeBrick, error) || !ReadCells(row, "totalLifeBrick", g.totalLifeBrick, error) ||
        !ReadCells(row, "lifeBrick", g.lifeBrick, error))
      return std::nullopt;
    // An unknown code refuses the whole record instead of being read as an empty cell.
    for (int code : g.typeBrick)
      if (!IsKnownCellCode(code)) return Bad(error, "cell code " + std::to_string(code) + " is not a known code");
    r.gridList.push_back(g);
  }
  if (!ReadVec(json, "ballPosition", r.ballPosition, error) || !ReadVec(json, "direction", r.direction, error) ||
      !ReadIntMember(json, "ballsAmount", r.ballsAmount, error) || !ReadIntMember(json, "level", r.level, error))
    return std::nullopt;
  auto res = json.find("ressurect");
  if (res == json.end()) return Bad(error, "missing \"ressurect\"");
  // Only true or false will do; a 1 or a "true" in quotes is refused.
  if (!res->is_boolean()) return Bad(error, "\"ressurect\" is not a boolean");
  r.ressurect = res->get<bool>();
  return r;
}

std::optional<SaveGameData> ParseSaveGameData(std::string_view text, std::string* error) {
  // The length is tested first, so text over the limit is never parsed.
  if (text.size() > kMaxSavedGameBytes) return Bad(error, "longer than " + std::to_string(kMaxSavedGameBytes) + " bytes");
  const auto json = engine::ParseJson(text);
  if (!json) return Bad(error, "not valid JSON");
  return SaveGameDataFromJson(*json, error);
}

namespace {
// Both ends are allowed. With lo 1 and hi 5, a level of 5 passes and 7 gives: "level" 7 is outside
// 1..5.
bool IntIn(const char* name, int v, int lo, int hi, std::string* error) {
  if (v >= lo && v <= hi) return true;
  return Fail(error, std::string("\"") + name + "\" " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                         std::to_string(hi));
}
bool VecFail(const char* name, engine::Vec2 v, const char* what, std::string* error) {
  return Fail(error,
              std::string("\"") + name + "\" (" + engine::FloatToText(v.x) + ", " + engine::FloatToText(v.y) + ") is " + what);
}
}  // namespace

bool WithinStoredBounds(const SaveGameData& r, std::string* error) {
  namespace b = stored_bounds;
  for (const GridsState& row : r.gridList)
    for (int j = 0; j < kRowCells; ++j) {
      // Life values count only for bricks; in other cells they may be anything and are not looked
      // at.
      if (!IsBrickCode(row.typeBrick[j])) continue;
      if (!IntIn("lifeBrick", row.lifeBrick[j], b::kMinBrickLife, b::kMaxBrickLife, error) ||
          !IntIn("totalLifeBrick", row.totalLifeBrick[j], b::kMinBrickLife, b::kMaxBrickLife, error))
        return false;
    }
  if (!IntIn("level", r.level, b::kMinLevel, b::kMaxLevel, error) ||
      !IntIn("ballsAmount", r.ballsAmount, b::kMinBalls, b::kMaxBalls, error))
    return false;
  // Written as !(inside) so that NaN is outside.
  if (!(std::fabs(r.ballPosition.x) <= b::kMaxLaunchX) || !(r.ballPosition.y == b::kLaunchY))
    return VecFail("ballPosition", r.ballPosition, "not on the floor between the walls", error);
  // Exactly (0, 0) is accepted as no aim. Any other direction must rise by at least kMinAimY and
  // have a length of about 1: (0.6, 0.8) has length 1, so only its y is left to decide. A NaN in
  // either part makes the length comparison false and is refused.
  const engine::Vec2 d = r.direction;
  if (!(d == engine::Vec2{0, 0}) && !(d.y >= b::kMinAimY && std::fabs(std::hypot(d.x, d.y) - 1.f) <= b::kAimLengthTolerance))
    return VecFail("direction", d, "neither (0, 0) nor an aim that rises", error);
  return true;
}

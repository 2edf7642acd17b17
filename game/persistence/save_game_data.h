// The saved game record stored under "Json", and its JSON form:
// {"gridList":[{"typeBrick":[6 ints],"totalLifeBrick":[6 ints],"lifeBrick":[6 ints]},...],
//  "ballPosition":{"x":f,"y":f},"direction":{"x":f,"y":f},"ballsAmount":n,"level":n,
//  "ressurect":false}  -- members in this order, compact, floats reading back bit for bit.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/cell_codes.h"
#include "platform/core/math.h"
#include "platform/storage/json.h"

/// One row of the board.
struct GridsState {
  std::array<int, kRowCells> typeBrick{};       ///< cell codes; -1 once a brick broke or a pickup was taken
  std::array<int, kRowCells> totalLifeBrick{};  ///< a brick's life at creation; 0 for non-brick cells
  std::array<int, kRowCells> lifeBrick{};       ///< a brick's current life; 0 for non-brick and broken cells
  bool operator==(const GridsState&) const = default;
};

/// The saved game.
struct SaveGameData {
  std::vector<GridsState> gridList;  ///< rows, oldest (lowest) first
  engine::Vec2 ballPosition;         ///< launch point of the coming turn, ball parent's local units
  engine::Vec2 direction;            ///< aim of the shot in flight; (0, 0) between turns
  int ballsAmount = 0;               ///< balls of the coming turn
  int level = 0;                     ///< the level
  bool ressurect = false;            ///< never set by the game: always false
  bool operator==(const SaveGameData&) const = default;
};

// The bounds of the record's size, each with its reason (the values inside it are bounded by
// stored_bounds.h). A record past them is refused before anything is built from it.
/// A new row is recorded only while the board holds at most nine (board_rules.h,
/// kMaxRecordedRows), so no game stores more than ten; the board's removal loop, bounded to 1000
/// rows a call (kRemovalBound), is still tried on a record one row longer than that. Read at
/// 120,000 rows, a record took seconds; at this bound a start takes milliseconds.
inline constexpr std::size_t kMaxStoredRows = 1001;
/// Rows of the widest numbers come to about 250 bytes each. The text is refused unread past this.
inline constexpr std::size_t kMaxSavedGameBytes = 256 * 1024 + kMaxStoredRows * 256;

engine::Json ToJson(const GridsState& row);
engine::Json ToJson(const SaveGameData& record);
/// The compact JSON text stored under "Json".
std::string ToJsonText(const SaveGameData& record);

/// Reads a record. nullopt, with `error` saying what is wrong, for text that is not JSON or JSON
/// of another shape: a member missing or of the wrong type, an array not of exactly 6 integers,
/// a number outside 32 bits, a cell code outside the table, more rows or text than the bounds
/// above. Members it does not know are ignored.
std::optional<SaveGameData> ParseSaveGameData(std::string_view text, std::string* error = nullptr);
std::optional<SaveGameData> SaveGameDataFromJson(const engine::Json& json, std::string* error = nullptr);

/// True when a game can reach `record` (stored_bounds.h): level, balls, brick lives, launch
/// point and aim within their bounds. False, with `error` naming the field and its value, otherwise.
bool WithinStoredBounds(const SaveGameData& record, std::string* error = nullptr);

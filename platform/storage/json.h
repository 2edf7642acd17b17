// JSON records: members kept in the order they were written, compact text, no exceptions out.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// Deepest nesting ParseJson accepts; the game's records go three levels deep.
inline constexpr int kJsonMaxDepth = 64;

/// Compact text: no spaces or newlines. Strings are written as UTF-8 as they are; bytes that are
/// not valid UTF-8 are written as U+FFFD instead of failing.
std::string DumpCompact(const Json& value);

/// Parses a whole JSON text (whitespace around it allowed). nullopt on bad syntax, invalid UTF-8,
/// trailing text, or nesting deeper than kJsonMaxDepth. Never throws.
std::optional<Json> ParseJson(std::string_view text);

/// A JSON number that prints as the float's shortest text (0.1f dumps as "0.1", 3.0f as "3.0")
/// and reads back through FloatFromJson as exactly `value`. JSON readers go through double, and
/// for the odd float (two of all 2^32) the shortest text's double narrows to a neighbour; those
/// print with nine digits instead. NaN and infinities, which JSON cannot hold, become null.
Json FloatValue(float value);

/// The number in `value` as a float; nullopt when it is not a number or lies outside float range.
std::optional<float> FloatFromJson(const Json& value);

}  // namespace engine

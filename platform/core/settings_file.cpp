/*
 * Turns settings text into entries of key, value and line number, checking each value against the
 * kind the caller's KindOf gives for its key. A bad line costs a warning and is skipped while the
 * rest still parse. Repeated keys are all kept in file order, which leaves the caller to choose
 * the winner.
 */
#include "platform/core/settings_file.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/number_parse.h"

namespace engine::Settings {

namespace {

// '\r' is here so that lines ending in "\r\n" lose it; '\n' is not needed, as lines are split on
// it.
constexpr std::string_view kBlank = " \t\r\v\f";

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  // A non-blank character exists by now, so the last search can't fail: "  a b " has first 2 and
  // last 4, giving 3 characters.
  return s.substr(first, s.find_last_not_of(kBlank) - first + 1);
}

// A comment inside a line starts at ';' or '#' after white space.
std::string_view StripInlineComment(std::string_view s) {
  // Starts at 1 because it looks at the character before. "key=#fff" therefore keeps "#fff", while
  // "key= #fff" gives an empty value.
  for (std::size_t i = 1; i < s.size(); ++i)
    if ((s[i] == ';' || s[i] == '#') && kBlank.find(s[i - 1]) != std::string_view::npos) return s.substr(0, i);
  return s;
}

// What a key of ours looks like. Anything else in a key's place may be a pasted value, so it is
// not echoed.
bool KeyShaped(std::string_view key) {
  constexpr std::size_t kLongestKey = 40;
  if (key.empty() || key.size() > kLongestKey) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

}  // namespace

// Matches exact lower-case words; "On" or an empty string gives nullopt.
std::optional<bool> SwitchValue(std::string_view v) {
  if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
  if (v == "0" || v == "false" || v == "no" || v == "off") return false;
  return std::nullopt;
}

// Null means the value is fine; a string is the reason it is not. The tests match those of
// GetBool, GetInt and GetFloat, so a value accepted here also reads back as that type.
std::optional<std::string> CheckValue(Kind kind, std::string_view value) {
  switch (kind) {
    case Kind::Text: return std::nullopt;
    case Kind::Switch:
      if (SwitchValue(value)) return std::nullopt;
      return "wants 1, 0, true, false, yes, no, on or off";
    case Kind::Integer:
      if (ParseInteger(value, -2147483648LL, 2147483647LL)) return std::nullopt;
      return "wants a whole number";
    case Kind::Number:
      if (ParseFloat(value)) return std::nullopt;
      return "wants a number";
  }
  // Reached by a kind without a case above, whose value then passes unchecked.
  return std::nullopt;
}

std::vector<FileEntry> ParseSettingsText(std::string_view text, const std::string& name, const KindOf& kindOf,
                                         std::vector<std::string>* warnings) {
  std::vector<FileEntry> entries;
  auto warn = [&](int line, const std::string& why) {
    if (warnings) warnings->push_back(name + ":" + std::to_string(line) + ": " + why);
  };
  // Left in place, the mark would become part of the first line's text and spoil its key.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark some editors write
  int number = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    // Steps past the newline; for a last line without one this lands beyond the size and ends the
    // loop.
    pos = end + 1;
    ++number;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      // back() has a character to read, since the '[' at index 0 is never stripped. Section names
      // are dropped, so a key means the same under any section.
      if (Trim(StripInlineComment(line)).back() != ']') warn(number, "a section line without its ']'");
      continue;
    }
    const auto sep = line.find_first_of("=:");
    if (sep == std::string_view::npos) {
      // Often a value whose key line went missing (a password pasted on its own line): the
      // file and line find it without showing it.
      warn(number, "not a 'key = value' line");
      continue;
    }
    const std::string key(Trim(line.substr(0, sep)));
    const std::string value(Trim(StripInlineComment(line.substr(sep + 1))));
    // Without a kindOf, every key is accepted as text.
    const std::optional<Kind> kind = kindOf ? kindOf(key) : std::optional<Kind>(Kind::Text);
    if (key.empty()) {
      warn(number, "a value without a key");
    } else if (!kind) {
      warn(number, KeyShaped(key) ? "unknown setting '" + key + "'" : std::string("an unknown setting"));
    } else if (auto why = CheckValue(*kind, value)) {
      warn(number, key + " " + *why + ", not '" + value + "'");
    } else {
      entries.push_back({key, value, number});
    }
  }
  return entries;
}

std::optional<std::vector<FileEntry>> ReadSettingsFile(const std::string& path, const KindOf& kindOf,
                                                       std::vector<std::string>* warnings) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened gives null, an empty one an empty list.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettingsText(text.str(), path, kindOf, warnings);
}

}  // namespace engine::Settings

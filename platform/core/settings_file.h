// Settings files: `key = value` lines, read with the rules of the usual INI readers (inih's):
// blank lines and lines starting with ';' or '#' are skipped, ':' may stand for '=', a ';' or
// '#' after white space starts a comment, white space round keys and values is dropped, and a
// `[section]` line is accepted and changes nothing (the keys are one flat list). The last of a
// key's lines wins. An unknown key, a line that is none of these, or a value that is not of its
// key's kind gives one warning "FILE:LINE: reason" and is skipped. A warning never quotes a line
// that is not `key = value`, nor a key that is not shaped like one: either may be a secret.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Settings {

/// What a setting's value must look like. Numbers are strict: the whole value is the number.
enum class Kind {
  Text,     ///< anything
  Switch,   ///< 1, 0, true, false, yes, no, on, off
  Integer,  ///< a whole number ("12abc" is not)
  Number,   ///< a finite decimal number
};

struct FileEntry {
  std::string key;
  std::string value;
  int line = 0;  ///< 1-based
};

/// The kind of a known key; nullopt for a key the program does not know.
using KindOf = std::function<std::optional<Kind>(std::string_view key)>;

/// Why `value` is not of `kind` ("wants a whole number"), or nullopt when it is.
std::optional<std::string> CheckValue(Kind kind, std::string_view value);
/// A Switch value as a bool (nullopt when it is not one of the words).
std::optional<bool> SwitchValue(std::string_view value);

/// The entries of `text` (a file's contents), warnings appended as "NAME:LINE: reason".
std::vector<FileEntry> ParseSettingsText(std::string_view text, const std::string& name, const KindOf& kindOf,
                                         std::vector<std::string>* warnings);
/// Reads the file at `path`; nullopt when there is none (or it cannot be read).
std::optional<std::vector<FileEntry>> ReadSettingsFile(const std::string& path, const KindOf& kindOf,
                                                       std::vector<std::string>* warnings);

}  // namespace engine::Settings

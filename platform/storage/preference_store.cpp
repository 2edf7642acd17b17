/*
 * Maps kinds to names and back, reads integers from text, and gives stores a default Apply built
 * on their own DeleteAll, SetEntries and DeleteKey.
 */
#include "platform/storage/preference_store.h"

#include <charconv>

namespace engine {

std::string_view PrefKindName(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "int";
}

std::optional<PrefKind> PrefKindFromName(std::string_view name) {
  if (name == "int") return PrefKind::Int;
  if (name == "float") return PrefKind::Float;
  if (name == "string") return PrefKind::String;
  return std::nullopt;
}

std::optional<int> IntFromText(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character it cannot use: "12ab" gives 12 with p at the 'a', so p
  // != end refuses it.
  if (text.empty() || ec != std::errc{} || p != end) return std::nullopt;
  return v;
}

bool PreferenceStore::Apply(const std::vector<PrefChange>& changes, bool clearFirst) {
  if (clearFirst && !DeleteAll()) return false;
  for (const auto& c : changes) {
    // Changes made before a refusal stay, so false can mean a batch partly applied.
    if (!(c.entry ? SetEntries({*c.entry}) : DeleteKey(c.key))) return false;
  }
  return true;
}

}  // namespace engine

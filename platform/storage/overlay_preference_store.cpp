/*
 * Keeps this run's changes in changed_ and answers from there first, asking below_ only for keys
 * without a change. Writes, deletes and clears touch changed_ and cleared_ alone. Once cleared_ is
 * set it stays set, so later reads see only what was written after the clear. List merges both
 * layers by the same rule.
 */
#include "platform/storage/overlay_preference_store.h"

#include "platform/storage/float_text.h"
#include "platform/storage/pref_value.h"

namespace engine {
namespace {
// The variant's index becomes the kind, so PrefValue's alternatives must stay in PrefKind's order.
PrefEntry EntryOf(const std::string& key, const std::variant<int, float, std::string>& v) {
  PrefEntry e{key, static_cast<PrefKind>(v.index()), {}};
  if (const int* i = std::get_if<int>(&v)) e.value = std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) e.value = FloatToText(*f);
  if (const std::string* s = std::get_if<std::string>(&v)) e.value = *s;
  return e;
}
}  // namespace

OverlayPreferenceStore::OverlayPreferenceStore(std::unique_ptr<PreferenceStore> below) : below_(std::move(below)) {}

// Three answers: null when this run left the key alone, a pointer to an empty optional when it
// deleted the key, else a pointer to the new value. Callers test the pointer first, then the
// optional.
const std::optional<OverlayPreferenceStore::Value>* OverlayPreferenceStore::Changed(const std::string& key) const {
  auto it = changed_.find(key);
  return it == changed_.end() ? nullptr : &it->second;
}

int OverlayPreferenceStore::GetInt(const std::string& key, int def) {
  // A changed key never falls through to below_: if that holds 5 under "a" and this run wrote a
  // string there, GetInt("a", 1) gives 1.
  if (const auto* c = Changed(key)) return *c && std::holds_alternative<int>(**c) ? std::get<int>(**c) : def;
  return Below() ? below_->GetInt(key, def) : def;
}

float OverlayPreferenceStore::GetFloat(const std::string& key, float def) {
  if (const auto* c = Changed(key)) return *c && std::holds_alternative<float>(**c) ? std::get<float>(**c) : def;
  return Below() ? below_->GetFloat(key, def) : def;
}

std::string OverlayPreferenceStore::GetString(const std::string& key, const std::string& def) {
  if (const auto* c = Changed(key)) return *c && std::holds_alternative<std::string>(**c) ? std::get<std::string>(**c) : def;
  return Below() ? below_->GetString(key, def) : def;
}

bool OverlayPreferenceStore::SetInt(const std::string& key, int value) {
  changed_[key] = Value(value);
  return true;
}
bool OverlayPreferenceStore::SetFloat(const std::string& key, float value) {
  changed_[key] = Value(value);
  return true;
}
bool OverlayPreferenceStore::SetString(const std::string& key, const std::string& value) {
  changed_[key] = Value(value);
  return true;
}

bool OverlayPreferenceStore::SetEntries(const std::vector<PrefEntry>& entries) {
  auto decoded = DecodeEntries(entries);
  if (!decoded) return false;
  for (auto& [key, value] : *decoded) changed_[key] = std::move(value);
  return true;
}

bool OverlayPreferenceStore::HasKey(const std::string& key) { return KindOf(key).has_value(); }

std::optional<PrefKind> OverlayPreferenceStore::KindOf(const std::string& key) {
  if (const auto* c = Changed(key)) return *c ? std::optional(static_cast<PrefKind>((*c)->index())) : std::nullopt;
  return Below() ? below_->KindOf(key) : std::nullopt;
}

bool OverlayPreferenceStore::DeleteKey(const std::string& key) {
  // An empty optional is stored rather than the key erased, since without it the value in below_
  // would show again.
  changed_[key] = std::nullopt;
  return true;
}

bool OverlayPreferenceStore::DeleteAll() {
  // Deletion marks can go too, as below_ is no longer consulted.
  changed_.clear();
  cleared_ = true;
  return true;
}

std::vector<PrefEntry> OverlayPreferenceStore::List() {
  std::map<std::string, PrefEntry> all;
  if (Below())
    for (PrefEntry& e : below_->List()) all.emplace(e.key, std::move(e));
  // Changes go on after the lower entries, so they replace or erase them; the map's key order
  // gives the sorted result.
  for (const auto& [key, value] : changed_) {
    if (value) all.insert_or_assign(key, EntryOf(key, *value));
    else all.erase(key);
  }
  std::vector<PrefEntry> out;
  out.reserve(all.size());
  for (auto& [key, e] : all) out.push_back(std::move(e));
  return out;
}

}  // namespace engine

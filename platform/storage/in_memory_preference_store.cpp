/*
 * Keeps typed preference values in the map values_, with nothing written to disk. The getters go
 * through Find, which gives null both for a missing key and for a value of another type, so the
 * caller's default comes back in either case. Setters replace the value and its type together.
 */
#include "platform/storage/in_memory_preference_store.h"

#include "platform/storage/float_text.h"
#include "platform/storage/pref_value.h"

namespace engine {
namespace {
template <typename T, typename Map>
const T* Find(const Map& values, const std::string& key) {
  auto it = values.find(key);
  // The pointer refers into the map, so it must be read before the entry is changed or erased.
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int InMemoryPreferenceStore::GetInt(const std::string& key, int def) {
  const int* v = Find<int>(values_, key);
  return v ? *v : def;
}

float InMemoryPreferenceStore::GetFloat(const std::string& key, float def) {
  const float* v = Find<float>(values_, key);
  return v ? *v : def;
}

std::string InMemoryPreferenceStore::GetString(const std::string& key, const std::string& def) {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : def;
}

bool InMemoryPreferenceStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  return true;
}
bool InMemoryPreferenceStore::SetFloat(const std::string& key, float value) {
  values_[key] = value;
  return true;
}
bool InMemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  return true;
}

bool InMemoryPreferenceStore::SetEntries(const std::vector<PrefEntry>& entries) {
  auto decoded = DecodeEntries(entries);
  // Decoding finishes before the first write, so a batch that fails to decode leaves the store
  // unchanged.
  if (!decoded) return false;
  for (auto& [key, value] : *decoded) values_[key] = std::move(value);
  return true;
}

bool InMemoryPreferenceStore::HasKey(const std::string& key) { return values_.count(key) != 0; }

std::optional<PrefKind> InMemoryPreferenceStore::KindOf(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // The variant's index is cast straight to PrefKind, so its alternatives must keep the order of
  // the enumerators; List relies on this too.
  return static_cast<PrefKind>(it->second.index());
}

bool InMemoryPreferenceStore::DeleteKey(const std::string& key) {
  // Erasing a missing key does nothing and still counts as success.
  values_.erase(key);
  return true;
}
bool InMemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return true;
}

std::vector<PrefEntry> InMemoryPreferenceStore::List() {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    PrefEntry e{key, static_cast<PrefKind>(value.index()), {}};
    // The value holds one type at a time, so at most one of these three tests fills the text.
    if (const int* i = std::get_if<int>(&value)) e.value = std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) e.value = FloatToText(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) e.value = *s;
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace engine

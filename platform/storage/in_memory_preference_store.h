// Preference store kept in memory only: tests, the simulator, and the fallback when no file can be used.
#pragma once
#include <map>
#include <variant>

#include "platform/storage/pref_value.h"
#include "platform/storage/preference_store.h"

namespace engine {

class InMemoryPreferenceStore final : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int def) override;
  float GetFloat(const std::string& key, float def) override;
  std::string GetString(const std::string& key, const std::string& def) override;
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetEntries(const std::vector<PrefEntry>& entries) override;
  bool HasKey(const std::string& key) override;
  std::optional<PrefKind> KindOf(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<PrefEntry> List() override;

 private:
  // Alternative index == PrefKind value.
  using Value = PrefValue;
  std::map<std::string, Value> values_;
};

}  // namespace engine

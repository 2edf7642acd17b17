// A store over one that must not be written: the game reads what the file holds, and what it
// changes in this run lives in memory on top of it, so it plays as usual and nothing of the file
// is ever written over.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "platform/storage/pref_value.h"
#include "platform/storage/preference_store.h"

namespace engine {

class OverlayPreferenceStore final : public PreferenceStore {
 public:
  /// `below` is only ever read.
  explicit OverlayPreferenceStore(std::unique_ptr<PreferenceStore> below);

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
  // Alternative index == PrefKind value; an empty optional is a key deleted in this run.
  using Value = PrefValue;
  std::unique_ptr<PreferenceStore> below_;
  std::map<std::string, std::optional<Value>> changed_;
  bool cleared_ = false;  ///< DeleteAll ran: nothing below counts any more

  /// The key's own change in this run, if any (an empty optional inside: deleted).
  const std::optional<Value>* Changed(const std::string& key) const;
  bool Below() const { return !cleared_; }
};

}  // namespace engine

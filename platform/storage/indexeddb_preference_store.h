// The game's preferences in the browser, in IndexedDB: database "brickshot" (or the page's
// Module.brickshotPrefsDatabase), object store "prefs", one record {key, kind, value} per key as
// the desktop's SQLite table has them (kind "int", "float" or "string"; value its text form).
// Keys and values are any bytes, kept one byte per character of the record's strings.
//
// IndexedDB only answers asynchronously and the game reads synchronously, so the page's loader
// (indexeddb_preference_store.js, linked with this library) reads every record before main()
// runs, and the store serves reads from that copy. A write changes the copy and queues one
// IndexedDB transaction with everything it changes (a batch, a clear and its writes), so a value
// is the old one or the new one however the tab ends; transactions land in the order they were
// queued, so a later change never lands without an earlier one. A write returns once queued,
// as with the desktop's writer thread: a tab closed in the same instant may keep the old values.
//
// A transaction the browser refuses (quota, storage cleared under the page) is seen at the next
// write: one error line, and from then on writes return false with LastError() saying why.
#pragma once
#include <memory>
#include <string>

#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store.h"

namespace engine {

class IndexedDbPreferenceStore final : public PreferenceStore {
 public:
  /// The store over what the page's loader read, or nullptr with `why` when the browser gave no
  /// database (no IndexedDB, storage turned off, the loader timed out or did not run).
  static std::unique_ptr<IndexedDbPreferenceStore> Open(std::string* why);

  int GetInt(const std::string& key, int def) override { return values_.GetInt(key, def); }
  float GetFloat(const std::string& key, float def) override { return values_.GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return values_.GetString(key, def); }
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetEntries(const std::vector<PrefEntry>& entries) override;
  bool Apply(const std::vector<PrefChange>& changes, bool clearFirst) override;
  bool HasKey(const std::string& key) override { return values_.HasKey(key); }
  std::optional<PrefKind> KindOf(const std::string& key) override { return values_.KindOf(key); }
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<PrefEntry> List() override { return values_.List(); }
  std::string LastError() const override { return lastError_; }

  /// Transactions queued and not yet landed (tests wait for zero before a reload).
  static int Pending();

 private:
  IndexedDbPreferenceStore() = default;
  // Queues `changes` (entries already checked) and applies them to the copy.
  bool Commit(const std::vector<PrefChange>& changes, bool clearFirst);

  InMemoryPreferenceStore values_;
  std::string lastError_;
  bool failureLogged_ = false;
};

}  // namespace engine

// PlayerSaves: the guarded preference store. Every lasting value of the game is written and read
// here; each value carries an integrity tag (CriptPrefs) under "Hash" + key, checked on every read.
//
// The store: PlayerSaves reaches the engine's preference store through one process-wide hook,
// UseStore(). The app sets it at start-up with the store of the data folder; game test fixtures
// set it to an InMemoryPreferenceStore per test. Until it is set (or after UseStore(nullptr))
// PlayerSaves works on a process-wide in-memory store and logs one error line, so nothing
// crashes, but nothing lasts either. The hook does not own the store; the caller keeps it alive
// until it sets another one.
//
// Crash safety and full disks: a guarded write commits the value and its tag together
// (PreferenceStore::SetEntries), so a process killed at any instant, or a disk that refuses part
// of the write, leaves either the old value or the new one, each with its matching tag. A write
// that cannot complete returns false and logs one error line the first time for its key (later
// ones are counted); the caller goes on with the value in memory. The app's store may commit on a
// writer thread (WriteBehindStore): a write then returns once handed over, the same old-or-new
// holds for what reaches the file, and a refusal is that store's one line. Older versions wrote a
// note under kPendingWriteKey, then the value, then the tag;
// UseStore() still settles such a note before anything reads.
#pragma once
#include <string>
#include <string_view>

#include "game/persistence/cript_prefs.h"
#include "platform/core/event.h"

namespace engine {
class PreferenceStore;
}

class PlayerSaves : public CriptPrefs {
 public:
  /// Key of the note of an unfinished write left by an older version (internal, never shown by
  /// the tool).
  static constexpr const char* kPendingWriteKey = "PendingGuardedWrite";

  /// Raised with the key before every guarded write, so the cloud sync can mark what changed
  /// (it sits above the store and subscribes while it is the registered one).
  static engine::Event<const std::string&> BeforeGuardedWrite;

  /// Sets the store every call below uses and settles a note of an unfinished write left in it. nullptr goes back to the
  /// process-wide in-memory store.
  static void UseStore(engine::PreferenceStore* store);
  /// The store set by UseStore, or null when none is.
  static engine::PreferenceStore* InstalledStore();
  /// The store in use (never null).
  static engine::PreferenceStore& Store();

  /// Guarded writes: APIManager::Instance->TestNeedUpload(key) (skipped when no APIManager
  /// exists, e.g. in tools), then the value, then its tag. False when the store refused it; the
  /// old value and its tag are then as they were. The first refusal of a key while a store is in
  /// use is one error line; later ones are counted, and the count is one information line when
  /// the store goes out of use (UseStore of another).
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);

  /// Reads the stored value (the default when absent or of another kind), verifies it and
  /// returns the value read whatever the check found: a reset shows from the next read on.
  static int GetInt(const std::string& key, int defautValue = 0);
  static float GetFloat(const std::string& key, float defautValue = 0.f);
  static std::string GetString(const std::string& key);
  /// Returns the verified value: the stored string when its tag matches, "" otherwise.
  static std::string GetString(const std::string& key, const std::string& defautValue);

  /// Deletes `key` and "Hash" + key; false when the store refused to delete `key`.
  static bool DeleteKey(const std::string& key);
  /// Deletes every key of the store; false when the store refused.
  static bool DeleteAll();
  /// Whether the store holds `key` (its tag is not looked at).
  static bool HasKey(const std::string& key);
};

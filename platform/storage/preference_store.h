// The key-value store that every lasting value of the game goes through.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PrefKind { Int, Float, String };

/// The kind's name as written in the stored file: "int", "float" or "string".
std::string_view PrefKindName(PrefKind kind);
/// Inverse of PrefKindName; nullopt for any other text.
std::optional<PrefKind> PrefKindFromName(std::string_view name);

/// The whole of `text` as a decimal 32-bit integer; nullopt otherwise.
std::optional<int> IntFromText(std::string_view text);

struct PrefEntry {
  std::string key;    ///< the key, any bytes
  PrefKind kind;      ///< type of the stored value
  std::string value;  ///< the value as text: decimal integer, FloatToText() of a float, or the string itself
  bool operator==(const PrefEntry&) const = default;
};

/// One change of a batch: `entry` written under `key`, or the key deleted when it is empty.
struct PrefChange {
  std::string key;
  std::optional<PrefEntry> entry;
  bool operator==(const PrefChange&) const = default;
};

/// Integers, floats and strings under string keys. Each key holds one value of one kind; writing
/// a value of another kind replaces it. Main thread only.
///
/// - A read of an absent key, or of a key that holds another kind, returns the caller's default.
/// - Every write and delete is committed before it returns: a process killed at any instant
///   leaves either the old or the new value, never a torn one.
/// - A read that fails (file gone, damaged) is logged as an error line and gives the default.
/// - A write or delete that fails (disk full, file read-only) changes nothing and returns false,
///   with LastError() saying why. It logs nothing: the caller knows what the value was for and
///   says so once.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(const std::string& key, int def) = 0;
  virtual float GetFloat(const std::string& key, float def) = 0;
  virtual std::string GetString(const std::string& key, const std::string& def) = 0;

  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;

  /// Writes every entry (value in its text form) or none of them, in one commit. False, with
  /// nothing changed, when the store refused any of them or an entry's text is not of its kind.
  virtual bool SetEntries(const std::vector<PrefEntry>& entries) = 0;

  /// Every key deleted first when `clearFirst`, then `changes` in their order. A store that can
  /// commits them all or none in one commit; this default applies them one by one and stops at
  /// the first refusal.
  virtual bool Apply(const std::vector<PrefChange>& changes, bool clearFirst);

  /// True when the store holds `key`, whatever its kind.
  virtual bool HasKey(const std::string& key) = 0;
  /// The kind of the value under `key`; nullopt when absent.
  virtual std::optional<PrefKind> KindOf(const std::string& key) = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  /// Every entry, sorted by key (byte order).
  virtual std::vector<PrefEntry> List() = 0;
  /// Why the last write or delete that returned false failed.
  virtual std::string LastError() const { return {}; }
};

}  // namespace engine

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

struct PrefEntry {
  std::string key;    ///< the key, any bytes
  PrefKind kind;      ///< type of the stored value
  std::string value;  ///< the value as text: decimal integer, FloatToText() of a float, or the string itself
  bool operator==(const PrefEntry&) const = default;
};

/// Integers, floats and strings under string keys. Each key holds one value of one kind; writing
/// a value of another kind replaces it. Main thread only.
///
/// - A read of an absent key, or of a key that holds another kind, returns the caller's default.
/// - Every write and delete is committed before it returns: a process killed at any instant
///   leaves either the old or the new value, never a torn one.
/// - Failures (disk full, file gone) are logged as error lines; reads then give the default.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(const std::string& key, int def) = 0;
  virtual float GetFloat(const std::string& key, float def) = 0;
  virtual std::string GetString(const std::string& key, const std::string& def) = 0;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;

  /// True when the store holds `key`, whatever its kind.
  virtual bool HasKey(const std::string& key) = 0;
  /// The kind of the value under `key`; nullopt when absent.
  virtual std::optional<PrefKind> KindOf(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  /// Every entry, sorted by key (byte order).
  virtual std::vector<PrefEntry> List() = 0;
};

}  // namespace engine

// Integrity tags of the guarded preferences: a fixed text transformation followed by SHA-256.
// A tag is stored under "Hash" + key beside every guarded value; PlayerSaves writes and checks it.
#pragma once
#include <string>
#include <string_view>

class CriptPrefs {
 public:
  // ---- tag constants -------------------------------------------------------------------------
  // Every tag ever written on a player's device depends on these three numbers: changing any of
  // them makes every stored tag fail, which resets all of every player's data. Never change them.
  /// Position offset m at position 0 of the position step.
  static constexpr int kOffsetStart = 7;
  /// Change of the position offset from one position to the next.
  static constexpr int kOffsetStep = 3;
  /// Fixed addend k of every character code.
  static constexpr int kAddend = 48;
  /// Prefix of the key that holds a value's tag.
  static constexpr std::string_view kTagPrefix = "Hash";

  /// Working text of the tag computation; holds the last computed tag between calls.
  static std::string hash;

  /// Computes the tag of (key, value), stores it under "Hash" + key and returns it.
  static std::string OnCreateHash(const std::string& key, int value);
  static std::string OnCreateHash(const std::string& key, float value);
  static std::string OnCreateHash(const std::string& key, const std::string& value);

  /// Verifies `value` against the stored tag. On a match returns `value`; otherwise resets the
  /// entry (guarded write of the type's zero, then the key alone is deleted, its new tag stays)
  /// and returns the zero.
  static int OnUnpackCript(const std::string& key, int value);
  static float OnUnpackCript(const std::string& key, float value);
  static std::string OnUnpackCript(const std::string& key, const std::string& value);

  /// Position step then digest: turns the working text (32 hexadecimal digits) into the tag.
  static void OnCripHash();
  /// 64 lowercase hexadecimal digits of SHA-256 over the bytes of `str`.
  static std::string Sha256(const std::string& str);
  /// Stores `hash` as a plain string under "Hash" + key.
  static void OnCriptPrefs(const std::string& key, const std::string& hash);

  // ---- pure helpers (nothing stored) --------------------------------------------------------
  /// The tag of a key and its value's text (decimal integer, FloatText(), or the string itself).
  static std::string TagOf(std::string_view key, std::string_view valueText);
  /// Text of a value as the tag reads it.
  static std::string IntText(int value);
  static std::string FloatText(float value);
  /// "Hash" + key.
  static std::string TagKey(std::string_view key);
  /// True when the stored tag of `key` equals TagOf(key, valueText). Reads only, resets nothing.
  static bool Matches(const std::string& key, std::string_view valueText);
};

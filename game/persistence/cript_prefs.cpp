#include "game/persistence/cript_prefs.h"

#include <functional>
#include <map>
#include <string>

#include "game/persistence/player_saves.h"
#include "platform/storage/float_text.h"
#include "platform/storage/hash128.h"
#include "platform/storage/preference_store.h"
#include "platform/storage/sha256.h"

std::string CriptPrefs::hash;

namespace {

constexpr int kDigits = static_cast<int>(engine::Hash128::kDigits);

// Every code of the position step must be a valid character on its own: not negative and not
// a UTF-16 surrogate (and below it, so one to three UTF-8 bytes).
constexpr int LowestCode() { return -1 + CriptPrefs::kAddend; }
// Walks all 32 positions at compile time. The top code is at position 31, where m is 7 + 31 * 3 =
// 100: 9 + 31 * (100 + 32) + 48 = 4149, far below 0xD800. A negative code gives -1, which the
// assertion below rejects.
constexpr int HighestCode() {
  int highest = 0;
  for (int i = 0; i < kDigits; ++i) {
    const int m = CriptPrefs::kOffsetStart + i * CriptPrefs::kOffsetStep;
    const int lo = -1 + i * (m + kDigits) + CriptPrefs::kAddend;
    const int hi = 9 + i * (m + kDigits) + CriptPrefs::kAddend;
    if (lo < 0) return -1;
    if (hi > highest) highest = hi;
  }
  return highest;
}
static_assert(LowestCode() >= 0, "tag constants give a negative character code");
static_assert(HighestCode() >= 0 && HighestCode() < 0xD800, "tag constants reach the surrogate range");

void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::string CriptPrefs::IntText(int value) { return std::to_string(value); }
std::string CriptPrefs::FloatText(float value) { return engine::FloatToText(value); }

std::string CriptPrefs::TagKey(std::string_view key) {
  std::string k(kTagPrefix);
  k += key;
  return k;
}

namespace {
// The last tag worked out for each key: every guarded read checks its value's tag, and the game
// reads the same values again and again (a digest costs some 20,000 instructions). A tag depends
// on the key and the value's text alone.
struct KnownTag {
  std::string valueText, tag;
};
constexpr std::size_t kMostKnownTags = 256;  // past it the memo starts over; games use a few dozen keys
std::map<std::string, KnownTag, std::less<>>& KnownTags() {
  thread_local std::map<std::string, KnownTag, std::less<>> known;
  return known;
}
}  // namespace

std::string CriptPrefs::TagOf(std::string_view key, std::string_view valueText) {
  auto& known = KnownTags();
  auto it = known.find(key);
  if (it != known.end() && it->second.valueText == valueText) {
    hash = it->second.tag;
    return hash;
  }
  std::string t(key);
  t += valueText;
  hash = engine::Hash128::Parse(t).ToString();
  OnCripHash();
  if (it == known.end()) {
    if (known.size() >= kMostKnownTags) known.clear();
    it = known.emplace(std::string(key), KnownTag{}).first;
  }
  it->second.valueText.assign(valueText);
  it->second.tag = hash;
  return hash;
}

void CriptPrefs::OnCripHash() {
  const int n = static_cast<int>(hash.size());
  std::string u;
  u.reserve(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    const char c = hash[static_cast<std::size_t>(i)];
    // Letters a to f all count as -1. Stored tags depend on this as much as on the three
    // constants.
    const int d = (c >= '0' && c <= '9') ? c - '0' : -1;
    const int m = kOffsetStart + i * kOffsetStep;
    // For digit 5 at position 2, m is 13 and the code is 5 + 2 * (13 + 32) + 48 = 143, written as
    // the bytes C2 8F. At position 0 a digit stays itself, since 5 + 48 is '5'.
    const double code = static_cast<double>(d) + static_cast<double>(i) * (m + n) + kAddend;
    AppendUtf8(u, static_cast<char16_t>(static_cast<int>(code)));
  }
  hash = Sha256(u);
}

std::string CriptPrefs::Sha256(const std::string& str) { return engine::Sha256Hex(str); }

void CriptPrefs::OnCriptPrefs(const std::string& key, const std::string& tag) {
  PlayerSaves::Store().SetString(TagKey(key), tag);
}

bool CriptPrefs::Matches(const std::string& key, std::string_view valueText) {
  // A missing tag reads as "", which never equals a 64-digit tag, so a value without a tag counts
  // as a mismatch.
  const std::string stored = PlayerSaves::Store().GetString(TagKey(key), "");
  return TagOf(key, valueText) == stored;
}

std::string CriptPrefs::OnCreateHash(const std::string& key, int value) {
  OnCriptPrefs(key, TagOf(key, IntText(value)));
  return hash;
}
std::string CriptPrefs::OnCreateHash(const std::string& key, float value) {
  OnCriptPrefs(key, TagOf(key, FloatText(value)));
  return hash;
}
std::string CriptPrefs::OnCreateHash(const std::string& key, const std::string& value) {
  OnCriptPrefs(key, TagOf(key, value));
  return hash;
}

// A mismatch resets the entry: the zero is written with its tag (a guarded write, so the upload
// mark is considered too), then the value alone is deleted and its tag stays.
int CriptPrefs::OnUnpackCript(const std::string& key, int value) {
  if (Matches(key, IntText(value))) return value;
  PlayerSaves::SetInt(key, 0);
  // The tag left behind is that of "0". A later read with default 0 finds no value, passes 0 in
  // and matches without another write; a read with default 5 mismatches and returns 0 again.
  PlayerSaves::Store().DeleteKey(key);
  return 0;
}
float CriptPrefs::OnUnpackCript(const std::string& key, float value) {
  if (Matches(key, FloatText(value))) return value;
  PlayerSaves::SetFloat(key, 0.f);
  PlayerSaves::Store().DeleteKey(key);
  return 0.f;
}
std::string CriptPrefs::OnUnpackCript(const std::string& key, const std::string& value) {
  if (Matches(key, value)) return value;
  PlayerSaves::SetString(key, "");
  PlayerSaves::Store().DeleteKey(key);
  return "";
}

#include "game/persistence/player_saves.h"

#include <charconv>
#include <map>
#include <optional>

#include "game/persistence/pending_write.h"
#include "game/persistence/stored_bounds.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/float_text.h"
#include "platform/storage/in_memory_preference_store.h"

engine::Event<const std::string&> PlayerSaves::BeforeGuardedWrite;

namespace {

engine::PreferenceStore* gStore = nullptr;

engine::PreferenceStore& Fallback() {
  static engine::InMemoryPreferenceStore store;
  static bool warned = false;
  if (!warned) {
    warned = true;
    engine::Log::Error("PlayerSaves: no preference store set; values are kept in memory only");
  }
  return store;
}

// The value as the store holds it now, in the note's text form; nullopt when absent.
std::optional<PendingWrite> Current(engine::PreferenceStore& s, const std::string& key) {
  const auto kind = s.KindOf(key);
  if (!kind) return std::nullopt;
  switch (*kind) {
    case engine::PrefKind::Int: return PendingWrite{*kind, key, CriptPrefs::IntText(s.GetInt(key, 0))};
    case engine::PrefKind::Float: return PendingWrite{*kind, key, CriptPrefs::FloatText(s.GetFloat(key, 0.f))};
    case engine::PrefKind::String: return PendingWrite{*kind, key, s.GetString(key, "")};
  }
  return std::nullopt;
}

engine::PrefEntry TagEntry(const PendingWrite& w) {
  return {CriptPrefs::TagKey(w.key), engine::PrefKind::String, CriptPrefs::TagOf(w.key, w.valueText)};
}

bool WriteTag(engine::PreferenceStore& s, const PendingWrite& w) { return s.SetEntries({TagEntry(w)}); }

// Writes the store refused while it is in use. A full disk refuses every save of a game: one
// line (and one error report) per key, and the rest counted, so the log and the reports file
// keep what came before.
struct Refused {
  std::map<std::string, long> byKey;
  long total = 0;
};
Refused& Refusals() {
  static Refused r;
  return r;
}

void LogFailed(const std::string& key, const std::string& why) {
  Refused& r = Refusals();
  ++r.total;
  if (r.byKey[key]++ > 0) return;
  engine::Log::Error("PlayerSaves: \"" + key + "\" could not be saved (" + why +
                     "); the game goes on with the value in memory, and further refusals of it are counted");
}

// The count, when the store that refused goes out of use (the app closes or a test ends).
void SayRefusals() {
  Refused& r = Refusals();
  if (r.total == 0) return;
  std::string keys;
  for (const auto& [key, n] : r.byKey) keys += (keys.empty() ? "" : ", ") + ("\"" + key + "\" " + std::to_string(n));
  engine::Log::Info("PlayerSaves: " + std::to_string(r.total) + " writes were refused in this run (" + keys + ")");
  r = {};
}

// The value and its tag in one commit: a disk that refuses either leaves both as they were.
bool GuardedWrite(const std::string& key, engine::PrefKind kind, std::string valueText) {
  if (!ENGINE_CHECK(key != PlayerSaves::kPendingWriteKey, "PlayerSaves: reserved key")) return false;
  PlayerSaves::BeforeGuardedWrite.Raise(key);
  auto& s = PlayerSaves::Store();
  const PendingWrite w{kind, key, std::move(valueText)};
  if (!s.SetEntries({{w.key, w.kind, w.valueText}, TagEntry(w)})) {
    LogFailed(key, s.LastError());
    return false;
  }
  return true;
}

std::optional<PendingWrite> Note(engine::PreferenceStore& s) {
  if (s.KindOf(PlayerSaves::kPendingWriteKey) != engine::PrefKind::String) return std::nullopt;
  return DecodePendingWrite(s.GetString(PlayerSaves::kPendingWriteKey, ""));
}

// A note left by a killed process of an older version, which wrote note, value, tag, then dropped
// the note: a value that landed gets its tag; one that never landed leaves the old one, whose tag
// was never touched.
void FinishPendingWrite(engine::PreferenceStore& s) {
  if (s.KindOf(PlayerSaves::kPendingWriteKey) != engine::PrefKind::String) {
    if (s.HasKey(PlayerSaves::kPendingWriteKey)) s.DeleteKey(PlayerSaves::kPendingWriteKey);
    return;
  }
  const auto w = Note(s);
  if (!w) {
    engine::Log::Error("PlayerSaves: dropped an unreadable note of an interrupted write");
    s.DeleteKey(PlayerSaves::kPendingWriteKey);
    return;
  }
  if (Current(s, w->key) == *w) {
    if (!WriteTag(s, *w)) {
      LogFailed(w->key, s.LastError());
      return;
    }
    engine::Log::Info("PlayerSaves: finished an interrupted write of \"" + w->key + "\"");
  }
  s.DeleteKey(PlayerSaves::kPendingWriteKey);
}

}  // namespace

void PlayerSaves::UseStore(engine::PreferenceStore* store) {
  if (store != gStore) SayRefusals();
  gStore = store;
  if (gStore) FinishPendingWrite(*gStore);
}

engine::PreferenceStore* PlayerSaves::InstalledStore() { return gStore; }

engine::PreferenceStore& PlayerSaves::Store() { return gStore ? *gStore : Fallback(); }

bool PlayerSaves::SetInt(const std::string& key, int value) { return GuardedWrite(key, engine::PrefKind::Int, IntText(value)); }
bool PlayerSaves::SetFloat(const std::string& key, float value) {
  return GuardedWrite(key, engine::PrefKind::Float, FloatText(value));
}
bool PlayerSaves::SetString(const std::string& key, const std::string& value) {
  return GuardedWrite(key, engine::PrefKind::String, value);
}

int PlayerSaves::GetInt(const std::string& key, int defautValue) {
  const int value = Store().GetInt(key, defautValue);
  if (OnUnpackCript(key, value) != value || !Store().HasKey(key)) return value;  // reset, or never written
  for (const auto& b : stored_bounds::kIntBounds) {
    if (key != b.key || (value >= b.min && value <= b.max)) continue;
    engine::Log::Error("PlayerSaves: \"" + key + "\" " + std::to_string(value) + " is outside " + std::to_string(b.min) + ".." +
                       std::to_string(b.max) + ", a value no game reaches; it is reset");
    // As a mismatched tag is: the zero with its tag, then the key gone, so reads give their default.
    SetInt(key, 0);
    Store().DeleteKey(key);
    return defautValue;
  }
  return value;
}
float PlayerSaves::GetFloat(const std::string& key, float defautValue) {
  const float value = Store().GetFloat(key, defautValue);
  OnUnpackCript(key, value);
  return value;
}
std::string PlayerSaves::GetString(const std::string& key) {
  std::string value = Store().GetString(key, "");
  OnUnpackCript(key, value);
  return value;
}
std::string PlayerSaves::GetString(const std::string& key, const std::string& defautValue) {
  return OnUnpackCript(key, Store().GetString(key, defautValue));
}

// The value goes first: a kill between the two leaves a tag without a value, which reads as a
// key never written, never as a value without its tag.
bool PlayerSaves::DeleteKey(const std::string& key) {
  auto& s = Store();
  if (!s.DeleteKey(key)) return false;
  s.DeleteKey(TagKey(key));  // a tag left behind reads as a key never written
  return true;
}
bool PlayerSaves::DeleteAll() { return Store().DeleteAll(); }
bool PlayerSaves::HasKey(const std::string& key) { return Store().HasKey(key); }

#include "game/persistence/player_saves.h"

#include <charconv>

#include "game/online/api_manager.h"
#include "game/persistence/pending_write.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/float_text.h"
#include "platform/storage/in_memory_preference_store.h"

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

// Value, then tag, between the note and its removal (see the header).
void WriteValueAndTag(engine::PreferenceStore& s, const PendingWrite& w) {
  switch (w.kind) {
    case engine::PrefKind::Int: {
      int v = 0;
      std::from_chars(w.valueText.data(), w.valueText.data() + w.valueText.size(), v);
      s.SetInt(w.key, v);
      break;
    }
    case engine::PrefKind::Float:
      s.SetFloat(w.key, engine::FloatFromText(w.valueText).value_or(0.f));
      break;
    case engine::PrefKind::String:
      s.SetString(w.key, w.valueText);
      break;
  }
  CriptPrefs::OnCriptPrefs(w.key, CriptPrefs::TagOf(w.key, w.valueText));
}

void GuardedWrite(const std::string& key, engine::PrefKind kind, std::string valueText) {
  if (!ENGINE_CHECK(key != PlayerSaves::kPendingWriteKey, "PlayerSaves: reserved key")) return;
  if (APIManager::Instance) APIManager::Instance->TestNeedUpload(key);
  auto& s = PlayerSaves::Store();
  const PendingWrite w{kind, key, std::move(valueText)};
  s.SetString(PlayerSaves::kPendingWriteKey, EncodePendingWrite(w));
  WriteValueAndTag(s, w);
  s.DeleteKey(PlayerSaves::kPendingWriteKey);
}

// A note left by a killed process: the write it describes may have been cut anywhere after the
// note was committed, so it is done again whole.
void FinishPendingWrite(engine::PreferenceStore& s) {
  if (s.KindOf(PlayerSaves::kPendingWriteKey) != engine::PrefKind::String) {
    if (s.HasKey(PlayerSaves::kPendingWriteKey)) s.DeleteKey(PlayerSaves::kPendingWriteKey);
    return;
  }
  const auto w = DecodePendingWrite(s.GetString(PlayerSaves::kPendingWriteKey, ""));
  if (w) {
    WriteValueAndTag(s, *w);
    engine::Log::Info("PlayerSaves: finished an interrupted write of \"" + w->key + "\"");
  } else {
    engine::Log::Error("PlayerSaves: dropped an unreadable note of an interrupted write");
  }
  s.DeleteKey(PlayerSaves::kPendingWriteKey);
}

}  // namespace

void PlayerSaves::UseStore(engine::PreferenceStore* store) {
  gStore = store;
  if (gStore) FinishPendingWrite(*gStore);
}

engine::PreferenceStore& PlayerSaves::Store() { return gStore ? *gStore : Fallback(); }

void PlayerSaves::SetInt(const std::string& key, int value) {
  GuardedWrite(key, engine::PrefKind::Int, IntText(value));
}
void PlayerSaves::SetFloat(const std::string& key, float value) {
  GuardedWrite(key, engine::PrefKind::Float, FloatText(value));
}
void PlayerSaves::SetString(const std::string& key, const std::string& value) {
  GuardedWrite(key, engine::PrefKind::String, value);
}

int PlayerSaves::GetInt(const std::string& key, int defautValue) {
  const int value = Store().GetInt(key, defautValue);
  OnUnpackCript(key, value);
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
void PlayerSaves::DeleteKey(const std::string& key) {
  auto& s = Store();
  s.DeleteKey(key);
  s.DeleteKey(TagKey(key));
}
void PlayerSaves::DeleteAll() { Store().DeleteAll(); }
bool PlayerSaves::HasKey(const std::string& key) { return Store().HasKey(key); }

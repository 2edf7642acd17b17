/*
 * Serves preferences from a copy in memory and sends each change to the page's JavaScript as one
 * byte buffer. Open takes the loader's records, decodes them with Reader and fills values_, which
 * the reads use from then on. Writes and deletes all end in Commit, which packs the changes, hands
 * them over and touches values_ only when they were accepted. SetEntries goes through Apply first,
 * because a caller's texts need checking before they reach Commit.
 */
#include "platform/storage/indexeddb_preference_store.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/float_text.h"
#include "platform/storage/pref_value.h"

// The JavaScript half is Module.brickshotPrefs (indexeddb_preference_store.js). A buffer crosses
// each way in the layouts that file gives.

// clang-format off
EM_JS(int, brickshot_prefs_take, (std::uint8_t** out), {
  var s = Module.brickshotPrefs;
  var taken = s ? s.encodeRecords() : null;
  if (!taken) return -1;
  HEAPU32[out >> 2] = taken.pointer;
  return taken.size;
});

// The reason there is no database, or the last transaction's failure: malloc'd, or null.
EM_JS(char*, brickshot_prefs_error, (), {
  var s = Module.brickshotPrefs;
  var text = s ? s.error : "the page did not run the preferences loader";
  if (!text) return 0;
  var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});

EM_JS(int, brickshot_prefs_skipped, (), { return Module.brickshotPrefs ? Module.brickshotPrefs.skipped : 0; });
EM_JS(int, brickshot_prefs_pending, (), { return Module.brickshotPrefs ? Module.brickshotPrefs.pending : 0; });
EM_JS(bool, brickshot_prefs_commit, (const std::uint8_t* data, std::size_t size),
      { return Module.brickshotPrefs ? Module.brickshotPrefs.commit(data, size) : false; });
// clang-format on

namespace engine {
namespace {

// Copies the malloc'd text and frees it here; empty when JavaScript reports no reason.
std::string TakeError() {
  char* p = brickshot_prefs_error();
  if (!p) return {};
  std::string text = p;
  std::free(p);
  return text;
}

// Four bytes, lowest first, the order Reader::String puts back together: 300 is 0x12c and goes out
// as 2c 01 00 00.
void PutLength(std::string& out, std::size_t n) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<char>((n >> (8 * b)) & 0xff));
}

void PutString(std::string& out, const std::string& s) {
  PutLength(out, s.size());
  out += s;
}

// Walks the loader's buffer without owning it, so the buffer must outlive the reader. at_ never
// passes size_: a read that would run over the end returns false.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  bool Byte(std::uint8_t* b) {
    if (at_ + 1 > size_) return false;
    *b = data_[at_++];
    return true;
  }
  bool String(std::string* s) {
    if (at_ + 4 > size_) return false;
    std::size_t n = 0;
    for (int b = 0; b < 4; ++b) n |= static_cast<std::size_t>(data_[at_ + b]) << (8 * b);
    at_ += 4;
    // Compared with what is left rather than as at_ + n, which could wrap for a huge length and
    // pass. With 10 bytes and at_ at 4, a length of 7 is refused since 6 remain.
    if (n > size_ - at_) return false;
    s->assign(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<IndexedDbPreferenceStore> IndexedDbPreferenceStore::Open(std::string* why) {
  std::uint8_t* data = nullptr;
  const int size = brickshot_prefs_take(&data);
  // Zero is no failure: the loop below then does not run and the store starts empty.
  if (size < 0) {
    *why = TakeError();
    return nullptr;
  }
  std::unique_ptr<IndexedDbPreferenceStore> store(new IndexedDbPreferenceStore());
  std::vector<PrefEntry> entries;
  Reader in(data, static_cast<std::size_t>(size));
  int skipped = brickshot_prefs_skipped();
  while (!in.done()) {
    PrefEntry e;
    std::uint8_t kind = 0;
    const bool whole = in.String(&e.key) && in.Byte(&kind) && in.String(&e.value);
    // The kind byte is cast straight to PrefKind, so 0, 1 and 2 must stay Int, Float and String.
    // Nothing marks where a record starts, so after a broken one the next cannot be found; reading
    // stops and the records before it are kept.
    if (!ENGINE_CHECK(whole && kind <= 2, "the preferences loader handed over a broken buffer")) break;
    e.kind = static_cast<PrefKind>(kind);
    // A text that does not read as its kind is left out alone, as the SQLite store leaves it.
    if (!store->values_.SetEntries({e})) ++skipped;
  }
  std::free(data);
  if (skipped > 0) Log::Error(std::to_string(skipped) + " damaged preference record(s) in this browser's storage were left out");
  return store;
}

int IndexedDbPreferenceStore::Pending() { return brickshot_prefs_pending(); }

bool IndexedDbPreferenceStore::Commit(const std::vector<PrefChange>& changes, bool clearFirst) {
  // The clear flag comes first, then per change a flag, the key and, for a write, the kind byte
  // and the text. Deleting "ab" without a clear gives 00 00 02 00 00 00 61 62, eight bytes.
  std::string batch(1, clearFirst ? '\1' : '\0');
  for (const PrefChange& c : changes) {
    batch.push_back(c.entry ? '\1' : '\0');
    PutString(batch, c.entry ? c.entry->key : c.key);
    if (c.entry) {
      batch.push_back(static_cast<char>(c.entry->kind));
      PutString(batch, c.entry->value);
    }
  }
  if (!brickshot_prefs_commit(reinterpret_cast<const std::uint8_t*>(batch.data()), batch.size())) {
    lastError_ = TakeError();
    // One line per store however many writes fail; values_ is left as it was, so reads still give
    // what was last accepted.
    if (!failureLogged_) {
      failureLogged_ = true;
      Log::Error("preferences cannot be saved in this browser (" + lastError_ +
                 "); the game plays on, and changes made now will not be kept");
    }
    return false;
  }
  // The copy follows what was queued; the checks above already passed.
  if (clearFirst) values_.DeleteAll();
  // Same order as in the batch, so a key changed twice ends with its last value.
  for (const PrefChange& c : changes) {
    if (c.entry) values_.SetEntries({*c.entry});
    else values_.DeleteKey(c.key);
  }
  return true;
}

bool IndexedDbPreferenceStore::SetInt(const std::string& key, int value) {
  return Commit({{key, PrefEntry{key, PrefKind::Int, std::to_string(value)}}}, false);
}
bool IndexedDbPreferenceStore::SetFloat(const std::string& key, float value) {
  return Commit({{key, PrefEntry{key, PrefKind::Float, FloatToText(value)}}}, false);
}
bool IndexedDbPreferenceStore::SetString(const std::string& key, const std::string& value) {
  return Commit({{key, PrefEntry{key, PrefKind::String, value}}}, false);
}

bool IndexedDbPreferenceStore::SetEntries(const std::vector<PrefEntry>& entries) {
  std::vector<PrefChange> changes;
  changes.reserve(entries.size());
  for (const PrefEntry& e : entries) changes.push_back({e.key, e});
  return Apply(changes, false);
}

bool IndexedDbPreferenceStore::Apply(const std::vector<PrefChange>& changes, bool clearFirst) {
  // Each entry checked and stored in its canonical text ("007" as "7"), as the SQLite store keeps
  // the number rather than the text.
  std::vector<PrefChange> canonical = changes;
  for (PrefChange& c : canonical) {
    if (!c.entry) continue;
    // Decoded one at a time so the error can name the key. The return comes before Commit, so one
    // bad entry keeps the whole batch from being queued.
    auto decoded = DecodeEntries({*c.entry});
    if (!decoded) {
      lastError_ = "\"" + c.entry->key + "\" is not a value of its kind";
      return false;
    }
    const PrefValue& v = decoded->front().second;
    if (const int* i = std::get_if<int>(&v)) c.entry->value = std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) c.entry->value = FloatToText(*f);
  }
  return Commit(canonical, clearFirst);
}

bool IndexedDbPreferenceStore::DeleteKey(const std::string& key) { return Commit({{key, std::nullopt}}, false); }
bool IndexedDbPreferenceStore::DeleteAll() { return Commit({}, true); }

}  // namespace engine

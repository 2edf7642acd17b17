// The IndexedDB preference store in a real browser, one phase per page load (run.mjs drives the
// loads, reloads and closes). Prints "RESULT ok" or one "FAIL ..." line per broken expectation.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/storage/indexeddb_preference_store.h"
#include "platform/storage/open_preference_store.h"

namespace {

using engine::PrefChange;
using engine::PrefEntry;
using engine::PrefKind;

int failures = 0;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL %s\n", what.c_str());
}

int Finish() {
  std::printf(failures == 0 ? "RESULT ok\n" : "RESULT failed\n");
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

std::unique_ptr<engine::PreferenceStore> OpenStore() { return engine::OpenPreferenceStore("unused"); }

// Bytes the browser's strings must not bend: a NUL, high bytes, UTF-8 and something not UTF-8.
const std::string kOddKey = std::string("odd\0key\xc3\xa9\xff", 10);
const std::string kOddValue = std::string("\0\x01\x80\xfe\xff", 5) + std::string(100000, 'v') + "\xe2\x82\xac";

// What the contract phase leaves, sorted by bytes as List() gives it.
std::vector<PrefEntry> ContractState() {
  return {
      {"A", PrefKind::Int, "2147483647"},     {"a", PrefKind::Int, "-2147483648"},     {"batch1", PrefKind::String, "one"},
      {"f", PrefKind::Float, "0.1"},          {"k", PrefKind::String, "now a string"}, {"leading", PrefKind::Int, "7"},
      {kOddKey, PrefKind::String, kOddValue}, {"\xff", PrefKind::Float, "-1.5"},
  };
}

// On an empty database: every kind of write, then the state they leave, read in the same page.
int Contract() {
  auto s = OpenStore();
  Expect(dynamic_cast<engine::IndexedDbPreferenceStore*>(s.get()) != nullptr, "the store is IndexedDB's");
  Expect(s->List().empty(), "the database starts empty");
  // A clear-first batch removes what was there.
  Expect(s->SetInt("gone", 1) && s->SetString("gone too", "x"), "plain writes");
  Expect(s->Apply({{"batch1", PrefEntry{"batch1", PrefKind::String, "one"}}, {"gone too", std::nullopt}}, true),
         "Apply clear-first");
  Expect(!s->HasKey("gone") && s->GetString("batch1", "") == "one", "Apply cleared, then wrote");
  Expect(s->SetInt("A", 2147483647) && s->SetInt("a", -2147483648) && s->SetFloat("f", 0.1f) && s->SetFloat("\xff", -1.5f) &&
             s->SetString(kOddKey, kOddValue),
         "typed writes");
  // A value of another kind replaces the old one.
  Expect(s->SetInt("k", 5) && s->SetString("k", "now a string"), "kind replaced");
  Expect(s->GetInt("k", -1) == -1 && s->KindOf("k") == PrefKind::String, "reading another kind gives the default");
  // One entry that is not of its kind refuses the whole batch.
  Expect(!s->SetEntries({{"leading", PrefKind::Int, "007"}, {"bad", PrefKind::Int, "1.5"}}), "a bad batch is refused");
  Expect(!s->HasKey("leading") && !s->HasKey("bad") && !s->LastError().empty(), "a refused batch changes nothing");
  Expect(s->SetEntries({{"leading", PrefKind::Int, "007"}}), "a good batch");
  Expect(s->SetString("temp", "t") && s->DeleteKey("temp") && !s->HasKey("temp"), "delete");
  Expect(s->List() == ContractState(), "the state in this page");
  return Finish();
}

// After a reload: the same state, read from IndexedDB.
int Reread() {
  auto s = OpenStore();
  const auto list = s->List();
  Expect(list == ContractState(), "the state after a reload (" + std::to_string(list.size()) + " entries)");
  Expect(s->GetFloat("f", 0) == 0.1f && s->GetString(kOddKey, "") == kOddValue, "values read back exactly");
  return Finish();
}

// A batch of kBatchKeys values, all of one generation; the page is closed or killed right after
// it is queued. Every load checks the last batch landed whole or not at all, then queues the next.
constexpr int kBatchKeys = 2000;

std::string BatchKey(int i) { return "batch/" + std::to_string(i); }

int Batch(bool queueNext) {
  auto s = OpenStore();
  const int generation = s->GetInt("generation", 0);
  int torn = 0;
  for (int i = 0; i < kBatchKeys; ++i) {
    const std::string want = generation == 0 ? "" : "gen " + std::to_string(generation) + std::string(200, '.');
    if (s->GetString(BatchKey(i), "") != want) ++torn;
  }
  Expect(torn == 0, std::to_string(torn) + " values are not of generation " + std::to_string(generation));
  std::printf("GENERATION %d\n", generation);
  if (!queueNext) return Finish();
  std::vector<PrefChange> changes;
  const std::string value = "gen " + std::to_string(generation + 1) + std::string(200, '.');
  for (int i = 0; i < kBatchKeys; ++i) changes.push_back({BatchKey(i), PrefEntry{BatchKey(i), PrefKind::String, value}});
  // The generation goes last: a batch cut after some of its values would show here.
  changes.push_back({"generation", PrefEntry{"generation", PrefKind::Int, std::to_string(generation + 1)}});
  Expect(s->Apply(changes, false), "the batch is queued");
  std::printf("QUEUED %d\n", generation + 1);
  std::fflush(stdout);
  // The page stays until the test closes it.
  static auto kept = std::move(s);
  emscripten_exit_with_live_runtime();
  return 0;
}

// The database deleted under the page (as clearing the site's data does): the next write is
// refused with one error line, and the values shown stay as they were.
std::unique_ptr<engine::PreferenceStore> refusing;

void AfterDeletion() {
  if (!EM_ASM_INT({ return Module.brickshotGoOn ? 1 : 0; })) return;
  emscripten_cancel_main_loop();
  auto& s = *refusing;
  const std::string line = "preferences cannot be saved in this browser";
  Expect(!s.SetInt("b", 2) && !s.HasKey("b"), "a write after the deletion is refused");
  Expect(!s.LastError().empty(), "LastError says why: " + s.LastError());
  Expect(!s.DeleteKey("a") && s.GetInt("a", 0) == 1, "a delete is refused too, and the value shown stays");
  int lines = 0;
  for (const auto& l : engine::Log::Lines()) lines += l.text.rfind(line, 0) == 0 ? 1 : 0;
  Expect(lines == 1, "one error line for the refusals, not " + std::to_string(lines));
  emscripten_force_exit(Finish());
}

int Refusal() {
  refusing = OpenStore();
  Expect(refusing->SetInt("a", 1), "a write before the deletion");
  std::printf("READY\n");
  std::fflush(stdout);
  emscripten_set_main_loop(AfterDeletion, 10, 0);
  return 0;
}

// A browser with no IndexedDB: one error line, and a store in memory that still works.
int NoDatabase() {
  auto s = OpenStore();
  Expect(dynamic_cast<engine::IndexedDbPreferenceStore*>(s.get()) == nullptr, "no IndexedDB store");
  Expect(engine::Log::Lines().size() == 1 && engine::Log::Lines()[0].level == engine::LogLevel::Error, "one error line");
  Expect(s->SetInt("x", 3) && s->GetInt("x", 0) == 3, "the memory store works");
  return Finish();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string phase = argc > 1 ? argv[1] : "";
  if (phase == "contract") return Contract();
  if (phase == "reread") return Reread();
  if (phase == "batch") return Batch(true);
  if (phase == "check") return Batch(false);
  if (phase == "refusal") return Refusal();
  if (phase == "none") return NoDatabase();
  std::printf("FAIL unknown phase \"%s\"\n", phase.c_str());
  return 1;
}

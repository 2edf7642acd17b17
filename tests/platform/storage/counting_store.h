// A store in front of another that counts the commits reaching it: the tests and benchmarks of
// the writer thread read how many writes a turn makes.
#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"

namespace engine::testing {

// Reads go straight through, while each call that changes the store passes its result through
// Count on the way back.
class CountingStore final : public engine::PreferenceStore {
 public:
  // Keeps a reference and does not own the store, which has to outlive this object.
  explicit CountingStore(engine::PreferenceStore& in) : in_(in) {}
  int GetInt(const std::string& k, int d) override { return in_.GetInt(k, d); }
  float GetFloat(const std::string& k, float d) override { return in_.GetFloat(k, d); }
  std::string GetString(const std::string& k, const std::string& d) override { return in_.GetString(k, d); }
  bool SetInt(const std::string& k, int v) override { return Count(in_.SetInt(k, v)); }
  bool SetFloat(const std::string& k, float v) override { return Count(in_.SetFloat(k, v)); }
  bool SetString(const std::string& k, const std::string& v) override { return Count(in_.SetString(k, v)); }
  // Counts as one commit however many entries it carries: three entries in one call add 1, three
  // SetInt calls add 3.
  bool SetEntries(const std::vector<engine::PrefEntry>& e) override { return Count(in_.SetEntries(e)); }
  bool Apply(const std::vector<engine::PrefChange>& c, bool clear) override { return Count(in_.Apply(c, clear)); }
  bool HasKey(const std::string& k) override { return in_.HasKey(k); }
  std::optional<engine::PrefKind> KindOf(const std::string& k) override { return in_.KindOf(k); }
  bool DeleteKey(const std::string& k) override { return Count(in_.DeleteKey(k)); }
  bool DeleteAll() override { return Count(in_.DeleteAll()); }
  std::vector<engine::PrefEntry> List() override { return in_.List(); }
  std::string LastError() const override { return in_.LastError(); }
  long long commits() const { return commits_.load(); }

 private:
  // A bool adds 1 or 0, so a write that failed is not counted, and the caller still gets the
  // result unchanged.
  bool Count(bool ok) {
    commits_ += ok;
    return ok;
  }
  engine::PreferenceStore& in_;
  // Atomic so that a test can read the count while another thread is writing.
  std::atomic<long long> commits_{0};
};

}  // namespace engine::testing

// A preference store whose commits run on a writer thread, so the frame never waits on the disk.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/in_memory_preference_store.h"
#include "platform/storage/preference_store.h"

namespace engine {

/// Wraps `inner`, which from then on only the writer thread touches. Every value is copied into
/// memory at the start and every read is served from there, so reads see each write at once.
/// A write changes the copy and is handed to the writer, which commits everything handed over
/// since its last commit in one Apply(): a newer value of a key replaces a queued older one, and
/// the order of the last changes is kept (a guarded value is deleted before its tag).
///
/// Writes made while a Hold() is open go over together at its Release(): a frame's writes are
/// one commit. Writes outside any hold go over at once.
///
/// A commit the inner store refuses (a full disk) keeps its changes queued, ahead of newer ones,
/// and they are tried again with the next hand-over and at Flush(). The game reads its values
/// from memory meanwhile. The first refusal of a run of them logs one error line, on the thread
/// that writes, and LastError() says why; writes still return true, as the values are kept.
///
/// Rows the inner store holds but cannot list (a kind it does not know) are not seen here.
class WriteBehindStore final : public PreferenceStore {
 public:
  /// Waits past this at the end only for the commit the writer is in, not for the rest.
  static constexpr std::chrono::milliseconds kCloseBound{5000};

  explicit WriteBehindStore(PreferenceStore& inner);
  /// Flushes (bounded by kCloseBound) and stops the writer.
  ~WriteBehindStore() override;
  WriteBehindStore(const WriteBehindStore&) = delete;
  WriteBehindStore& operator=(const WriteBehindStore&) = delete;

  int GetInt(const std::string& key, int def) override { return memory_.GetInt(key, def); }
  float GetFloat(const std::string& key, float def) override { return memory_.GetFloat(key, def); }
  std::string GetString(const std::string& key, const std::string& def) override { return memory_.GetString(key, def); }
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool SetEntries(const std::vector<PrefEntry>& entries) override;
  bool Apply(const std::vector<PrefChange>& changes, bool clearFirst) override;
  bool HasKey(const std::string& key) override { return memory_.HasKey(key); }
  std::optional<PrefKind> KindOf(const std::string& key) override { return memory_.KindOf(key); }
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  std::vector<PrefEntry> List() override { return memory_.List(); }
  std::string LastError() const override;

  void Hold();
  void Release();
  /// Hands over what is held, tries again what was refused, and waits until the writer has
  /// tried it all or `bound` has passed. True when everything handed over has landed.
  bool Flush(std::chrono::milliseconds bound);

  /// Commits the writer has made and refused since the start.
  struct Counts {
    long long commits = 0;
    long long refused = 0;
  };
  Counts counts() const;

 private:
  void Queue(std::vector<PrefChange> changes, bool clearFirst);
  void HandOver();
  void ReportRefusal();
  void Writer();

  PreferenceStore& inner_;
  InMemoryPreferenceStore memory_;
  int holds_ = 0;
  // Main thread only: the changes of the open hold.
  std::vector<PrefChange> held_;
  bool heldClear_ = false;

  mutable std::mutex m_;
  std::condition_variable work_, idle_;
  std::vector<PrefChange> queued_;  // handed over, not yet committed
  bool queuedClear_ = false;
  bool wake_ = false;   // something new to try
  bool busy_ = false;   // the writer is in a commit
  bool stop_ = false;
  bool refusing_ = false;  // the last commit was refused
  bool reported_ = false;  // the refusal's line is written
  std::string lastError_;
  Counts counts_;
  std::thread writer_;
};

}  // namespace engine

/*
 * Takes each change into a copy in memory at once and leaves the slow write to one background
 * thread. Changes pass from held_, which the calling side fills without a lock, to queued_ under
 * m_, and from there Writer commits them to inner_ as one batch. A true from a setter therefore
 * speaks for memory only; whether the disk took the change shows later, through Flush or
 * LastError.
 */
#include "platform/storage/write_behind_store.h"

#include <algorithm>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/storage/float_text.h"

namespace engine {
namespace {

// `c` after everything in `into`: an older change of its key goes.
void Merge(std::vector<PrefChange>& into, PrefChange c) {
  // Leaves one change per key, the newest last: a=1, b=2 followed by a=3 becomes b=2, a=3.
  std::erase_if(into, [&](const PrefChange& o) { return o.key == c.key; });
  into.push_back(std::move(c));
}

void MergeAll(std::vector<PrefChange>& into, std::vector<PrefChange> changes) {
  for (auto& c : changes) Merge(into, std::move(c));
}

}  // namespace

WriteBehindStore::WriteBehindStore(PreferenceStore& inner) : inner_(inner) {
  // Must come before the thread starts, since from then on Writer uses inner_ without a lock.
  memory_.SetEntries(inner_.List());
  writer_ = std::thread([this] { Writer(); });
}

WriteBehindStore::~WriteBehindStore() {
  // Drops open holds so that Flush hands over what they kept back. Flush waits only up to
  // kCloseBound, but the join below waits for a running Apply however long it takes.
  holds_ = 0;
  Flush(kCloseBound);
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  work_.notify_one();
  writer_.join();
}

bool WriteBehindStore::SetInt(const std::string& key, int value) {
  return SetEntries({{key, PrefKind::Int, std::to_string(value)}});
}
bool WriteBehindStore::SetFloat(const std::string& key, float value) {
  return SetEntries({{key, PrefKind::Float, FloatToText(value)}});
}
bool WriteBehindStore::SetString(const std::string& key, const std::string& value) {
  return SetEntries({{key, PrefKind::String, value}});
}

bool WriteBehindStore::SetEntries(const std::vector<PrefEntry>& entries) {
  // The copy in memory checks every text against its kind, all or none.
  if (!memory_.SetEntries(entries)) {
    std::lock_guard lock(m_);
    lastError_ = "a value is not of its kind";
    return false;
  }
  std::vector<PrefChange> changes;
  changes.reserve(entries.size());
  for (const auto& e : entries) changes.push_back({e.key, e});
  Queue(std::move(changes), false);
  return true;
}

bool WriteBehindStore::Apply(const std::vector<PrefChange>& changes, bool clearFirst) {
  // Tried on a copy, so a refused change leaves memory_ as it was, even with clearFirst.
  InMemoryPreferenceStore trial = memory_;
  if (!trial.Apply(changes, clearFirst)) {
    std::lock_guard lock(m_);
    lastError_ = "a value is not of its kind";
    return false;
  }
  memory_ = std::move(trial);
  Queue(changes, clearFirst);
  return true;
}

bool WriteBehindStore::DeleteKey(const std::string& key) {
  memory_.DeleteKey(key);
  Queue({{key, std::nullopt}}, false);
  return true;
}

bool WriteBehindStore::DeleteAll() {
  memory_.DeleteAll();
  Queue({}, true);
  return true;
}

std::string WriteBehindStore::LastError() const {
  std::lock_guard lock(m_);
  return lastError_;
}

void WriteBehindStore::Queue(std::vector<PrefChange> changes, bool clearFirst) {
  if (clearFirst) {
    // The clear runs before the batch's changes, so older ones have nothing left to do.
    held_.clear();
    heldClear_ = true;
  }
  MergeAll(held_, std::move(changes));
  if (holds_ == 0) HandOver();
}

void WriteBehindStore::Hold() { ++holds_; }

void WriteBehindStore::Release() {
  if (!ENGINE_CHECK(holds_ > 0, "WriteBehindStore: Release without Hold")) return;
  // Holds nest: only the outermost Release hands over, so everything set in between reaches the
  // writer together.
  if (--holds_ == 0) HandOver();
}

void WriteBehindStore::HandOver() {
  // Writer never logs; a refusal is reported from here or Flush, once until a commit succeeds
  // again.
  ReportRefusal();
  if (held_.empty() && !heldClear_) return;
  {
    std::lock_guard lock(m_);
    if (heldClear_) {
      queued_.clear();
      queuedClear_ = true;
    }
    MergeAll(queued_, std::move(held_));
    wake_ = true;
  }
  held_.clear();
  heldClear_ = false;
  work_.notify_one();
}

void WriteBehindStore::ReportRefusal() {
  std::string why;
  {
    std::lock_guard lock(m_);
    if (!refusing_ || reported_) return;
    reported_ = true;
    why = lastError_;
  }
  Log::Error("preferences: the disk refused a write (" + why +
             "); the values are kept in memory and written again with the next change");
}

bool WriteBehindStore::Flush(std::chrono::milliseconds bound) {
  if (holds_ == 0) HandOver();
  std::unique_lock lock(m_);
  // A refused batch waits in queued_ with wake_ off, so this is what makes Flush try it again.
  if (!queued_.empty() || queuedClear_) wake_ = true;
  work_.notify_one();
  // busy_ alone is not enough: it is still false between the wake-up and the moment Writer takes
  // the batch.
  auto done = [this] { return !busy_ && !wake_; };
  idle_.wait_for(lock, bound, done);
  const bool landed = done() && queued_.empty() && !queuedClear_;
  lock.unlock();
  ReportRefusal();
  return landed;
}

WriteBehindStore::Counts WriteBehindStore::counts() const {
  std::lock_guard lock(m_);
  return counts_;
}

void WriteBehindStore::Writer() {
  std::unique_lock lock(m_);
  for (;;) {
    work_.wait(lock, [this] { return wake_ || stop_; });
    // wake_ is tested before stop_, so a batch handed over before closing still gets its attempt.
    if (!wake_) return;
    wake_ = false;
    std::vector<PrefChange> batch = std::move(queued_);
    queued_.clear();
    const bool clear = queuedClear_;
    queuedClear_ = false;
    busy_ = true;
    // Unlocked during the disk write, so callers can go on queueing.
    lock.unlock();
    const bool ok = inner_.Apply(batch, clear);
    std::string why = ok ? std::string() : inner_.LastError();
    lock.lock();
    busy_ = false;
    if (ok) {
      ++counts_.commits;
      refusing_ = reported_ = false;
    } else {
      ++counts_.refused;
      // What came over meanwhile is newer than the refused batch and stays after it.
      if (queuedClear_) {
        // A later DeleteAll supersedes the refused batch.
      } else {
        // Refused a=1, b=2 with a=3 queued meanwhile gives b=2, a=3. wake_ is not set here, so a
        // failing disk is not retried in a loop.
        MergeAll(batch, std::move(queued_));
        queued_ = std::move(batch);
        queuedClear_ = clear;
      }
      refusing_ = true;
      lastError_ = std::move(why);
    }
    idle_.notify_all();
  }
}

}  // namespace engine

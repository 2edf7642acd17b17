/*
 * Plays a range of games in one process or spreads it over forked workers, and hands the results
 * over in game order. Workers take indexes from a counter in shared memory, so a slow game does
 * not hold up the others, and each sends its results through its own pipe. The parent polls the
 * pipes, puts the bytes back together into records and keeps each result until those before it are
 * out. End of file on a pipe marks a finished worker, and its exit status then tells whether it
 * succeeded.
 */
#include "app/sim/sim_jobs.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace sim {

namespace {

// What a worker sends for each game it played; small enough for one atomic pipe write.
struct Record {
  // Counts from the start of the range, not of the whole run, so it serves directly as an index
  // into the parent's results.
  long long index = 0;
  GameResult result;
};
// Records travel as raw bytes, so a member such as a std::string in GameResult would stop the
// build here.
static_assert(std::is_trivially_copyable_v<Record> && sizeof(Record) <= PIPE_BUF);

// A write may take only part of the data or be interrupted by a signal, so it goes on until all is
// sent; other errors give false.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A worker's life: take the next game from the shared counter until none is left.
[[noreturn]] void Work(int fd, std::atomic<long long>* next, GameRange range, const ServicesRunner& inServices,
                       const std::function<GameResult(long long)>& play) {
  bool ok = true;
  inServices([&] {
    // fetch_add gives each index to one worker only. ok is tested first, so a worker whose pipe
    // failed claims no further game. The counter may end above range.count, which still reads as
    // nothing left.
    for (long long i; ok && (i = next->fetch_add(1)) < range.count;) {
      Record r;
      r.index = i;
      r.result = play(range.first + i);
      ok = WriteAll(fd, &r, sizeof r);
    }
  });
  close(fd);
  _exit(ok ? 0 : 1);  // no atexit handlers or buffers of the parent's
}

// The fd becomes -1 once the pipe is closed, while the pid is kept for the wait at the end.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  std::vector<char> pending;  // a record read in part
};

}  // namespace

// The library may return 0 when it can't tell the number, so at least 1 is given.
int MachineCores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

bool PlayGames(GameRange range, int jobs, const ServicesRunner& inServices, const std::function<GameResult(long long)>& play,
               const std::function<void(const GameResult&)>& done) {
  if (range.count <= 0) return true;
  // At least one job and no more than there are games: 8 jobs for 3 games become 3.
  jobs = static_cast<int>(std::min<long long>(std::max(jobs, 1), range.count));
  // One job needs no fork: the games run here and each result is handed over at once, inside the
  // services.
  if (jobs == 1) {
    inServices([&] {
      for (long long i = 0; i < range.count; ++i) done(play(range.first + i));
    });
    return true;
  }

  // The counter the workers share: lock-free, so it works across processes in shared memory.
  static_assert(std::atomic<long long>::is_always_lock_free);
  // MAP_SHARED keeps this page common to parent and children after the fork; an ordinary variable
  // would be copied, and every worker would play all the games.
  void* shared = mmap(nullptr, sizeof(std::atomic<long long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) {
    std::fprintf(stderr, "brickshot-sim: no shared memory for the jobs: %s\n", std::strerror(errno));
    return false;
  }
  auto* next = new (shared) std::atomic<long long>(0);

  std::fflush(nullptr);  // nothing buffered is written twice
  std::vector<Worker> workers;
  bool ok = true;
  for (int j = 0; j < jobs && ok; ++j) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::fprintf(stderr, "brickshot-sim: no pipe for job %d: %s\n", j + 1, std::strerror(errno));
      ok = false;
      break;
    }
    const pid_t pid = fork();
    // The child also closes the read ends it inherited from earlier workers. Left open, they would
    // keep those pipes alive after the parent closes them, and their writers would not notice.
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& w : workers) close(w.fd);
      Work(fds[1], next, range, inServices, play);
    }
    // The parent must drop its write end, or the pipe would never report end of file and the loop
    // below would not finish.
    close(fds[1]);
    if (pid < 0) {
      std::fprintf(stderr, "brickshot-sim: job %d did not start: %s\n", j + 1, std::strerror(errno));
      close(fds[0]);
      ok = false;
      break;
    }
    workers.push_back({pid, fds[0], {}});
  }
  if (!ok) next->store(range.count);  // the started workers stop after their current game

  // Results arrive in any order; they leave in game order.
  std::vector<std::optional<GameResult>> results(static_cast<std::size_t>(range.count));
  // The index of the next game to hand over; all below it are done.
  long long printed = 0;
  std::vector<pollfd> polls;
  for (;;) {
    // Rebuilt each round because finished workers drop out; an empty list means that all pipes are
    // closed.
    polls.clear();
    for (const Worker& w : workers)
      if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "brickshot-sim: waiting for the jobs: %s\n", std::strerror(errno));
      ok = false;
      break;
    }
    for (const pollfd& p : polls) {
      // A hang-up is read like data, since records may still be waiting in the pipe; the close
      // comes when read returns 0.
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
      char buf[sizeof(Record) * 16];
      const ssize_t n = read(w.fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(w.fd);
        w.fd = -1;
        continue;
      }
      w.pending.insert(w.pending.end(), buf, buf + n);
      // A read can end in the middle of a record. If records were 100 bytes, 30 pending and 220
      // new ones would make two records and leave 50 for the next read.
      std::size_t at = 0;
      for (; w.pending.size() - at >= sizeof(Record); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, w.pending.data() + at, sizeof r);
        if (r.index >= 0 && r.index < range.count) results[static_cast<std::size_t>(r.index)] = r.result;
      }
      w.pending.erase(w.pending.begin(), w.pending.begin() + static_cast<std::ptrdiff_t>(at));
      // Stops at the first gap: with games 0 and 2 in, only 0 goes out, and when 1 arrives both 1
      // and 2 follow.
      while (printed < range.count && results[static_cast<std::size_t>(printed)])
        done(*results[static_cast<std::size_t>(printed++)]);
    }
  }
  // After a failure some may still be open: closing them stops their workers at the next write.
  next->store(range.count);
  for (Worker& w : workers)
    if (w.fd >= 0) close(w.fd), w.fd = -1;
  // Waits for every started worker, even after a failure, so none is left as a zombie. A signal or
  // a non-zero exit status makes the whole run fail, though results already handed over stay so.
  for (const Worker& w : workers) {
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "brickshot-sim: a job (process %d) failed\n", static_cast<int>(w.pid));
      ok = false;
    }
  }
  munmap(shared, sizeof(std::atomic<long long>));
  // Catches missing games when no worker reported a failure.
  if (ok && printed < range.count) {
    std::fprintf(stderr, "brickshot-sim: the jobs sent %lld of %lld games\n", printed, range.count);
    ok = false;
  }
  return ok;
}

}  // namespace sim

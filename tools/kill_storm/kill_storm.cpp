// brickshot-kill-storm: plays the game headless on one data folder and SIGKILLs it at random
// instants, again and again, each start continuing what the last one left. After every kill it
// checks that the store opens as it is (nothing moved aside), that every guarded value verifies,
// and that the saved game is the last one the killed run committed (the last finished turn or the
// shot in flight) or the one it was committing at that instant.
//
//   brickshot-kill-storm [--kills N] [--seed S] [--data-dir DIR] [--max-delay-ms M]
//
// The player runs in a forked child and reports every write of "Json" to the parent through a
// pipe: before it is committed (the one in flight) and after (the one that landed). Its store
// commits on a writer thread as the game's does, so the reports come from there. Exit codes:
// 0 every check held, 1 a check failed (one line each on stderr), 2 a bad command line.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/command_line.h"
#include "app/headless/game_session.h"
#include "game/flow/game_manager.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/pref_keys.h"
#include "game/persistence/save_game_data.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/log.h"
#include "platform/storage/open_preference_store.h"
#include "platform/storage/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSavedGameKey = "Json";

// ---- the child: a player whose store reports the saved game's writes ----------------------------

// Messages on the pipe: one type byte, a 32-bit length, the bytes. A kill may cut the last one.
enum class Msg : char { Begin = 'B', Landed = 'L', EraseBegin = 'e', Erased = 'E' };

void Send(int fd, Msg type, const std::string& text) {
  std::string m(1, static_cast<char>(type));
  const auto n = static_cast<std::uint32_t>(text.size());
  m.append(reinterpret_cast<const char*>(&n), sizeof n);
  m += text;
  for (std::size_t done = 0; done < m.size();) {
    const ssize_t w = ::write(fd, m.data() + done, m.size() - done);
    if (w <= 0) _exit(3);
    done += static_cast<std::size_t>(w);
  }
}

class ReportingStore final : public engine::PreferenceStore {
 public:
  ReportingStore(engine::PreferenceStore& inner, int fd) : in_(inner), fd_(fd) {}
  int GetInt(const std::string& k, int d) override { return in_.GetInt(k, d); }
  float GetFloat(const std::string& k, float d) override { return in_.GetFloat(k, d); }
  std::string GetString(const std::string& k, const std::string& d) override { return in_.GetString(k, d); }
  bool SetInt(const std::string& k, int v) override { return Guard(k, in_.SetInt(k, v)); }
  bool SetFloat(const std::string& k, float v) override { return Guard(k, in_.SetFloat(k, v)); }
  bool SetString(const std::string& k, const std::string& v) override {
    if (k == kSavedGameKey) Send(fd_, Msg::Begin, v);
    const bool ok = in_.SetString(k, v);
    if (ok && k == kSavedGameKey) Send(fd_, Msg::Landed, v);
    return ok;
  }
  bool SetEntries(const std::vector<engine::PrefEntry>& entries) override {
    const engine::PrefEntry* saved = nullptr;
    for (const auto& e : entries)
      if (e.key == kSavedGameKey) saved = &e;
    if (saved) Send(fd_, Msg::Begin, saved->value);
    const bool ok = in_.SetEntries(entries);
    if (ok && saved) Send(fd_, Msg::Landed, saved->value);
    return ok;
  }
  // The writer's commits: what the batch leaves under the saved game's key is what is in flight.
  bool Apply(const std::vector<engine::PrefChange>& changes, bool clearFirst) override {
    const engine::PrefChange* saved = nullptr;
    for (const auto& c : changes)
      if (c.key == kSavedGameKey) saved = &c;
    const bool erases = saved ? !saved->entry || saved->entry->kind != engine::PrefKind::String : clearFirst;
    const bool touches = saved || clearFirst;
    const std::string text = saved && !erases ? saved->entry->value : std::string();
    if (touches) Send(fd_, erases ? Msg::EraseBegin : Msg::Begin, text);
    const bool ok = in_.Apply(changes, clearFirst);
    if (ok && touches) Send(fd_, erases ? Msg::Erased : Msg::Landed, text);
    return ok;
  }
  bool HasKey(const std::string& k) override { return in_.HasKey(k); }
  std::optional<engine::PrefKind> KindOf(const std::string& k) override { return in_.KindOf(k); }
  bool DeleteKey(const std::string& k) override {
    if (k == kSavedGameKey) Send(fd_, Msg::EraseBegin, {});
    const bool ok = in_.DeleteKey(k);
    if (ok && k == kSavedGameKey) Send(fd_, Msg::Erased, {});
    return ok;
  }
  bool DeleteAll() override {
    Send(fd_, Msg::EraseBegin, {});
    const bool ok = in_.DeleteAll();
    if (ok) Send(fd_, Msg::Erased, {});
    return ok;
  }
  std::vector<engine::PrefEntry> List() override { return in_.List(); }
  std::string LastError() const override { return in_.LastError(); }

 private:
  // Another kind under the saved game's key is no saved game: reported as erased.
  bool Guard(const std::string& k, bool ok) {
    if (ok && k == kSavedGameKey) Send(fd_, Msg::Erased, {});
    return ok;
  }
  engine::PreferenceStore& in_;
  int fd_;
};

// Plays until killed: into the game from the menu (the stored game, or a new one), random shots,
// now and then the pause and back to the menu and in again, and a new game after each lost one
// (the video shown after it closed as a player would).
[[noreturn]] void Play(const fs::path& dir, std::uint64_t seed, int fd) {
  engine::Log::SetEcho(false);
  auto disk = engine::OpenPreferenceStore(dir);
  ReportingStore store(*disk, fd);
  headless::SessionOptions so;
  so.seed = seed;
  so.prefs = &store;
  so.writeBehind = true;
  headless::GameSession g(so);
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
  std::uniform_real_distribution<float> dx(-1.f, 1.f), dy(0.2f, 1.f);
  std::uniform_int_distribution<int> roll(0, 9);
  auto waiting = [&] { return g.gameManager().StateScene == GAMING && g.launcher().StateBall == WAITING; };
  // A lost game: no revival, then a new game.
  auto playAgain = [&] {
    g.Seconds(1.f);
    g.Click("BtnNoThanks");
    g.RunUntil([&] { return g.Click("BtnPlayAgain"); }, 30.f);
  };
  // From wherever the last step left the game: the menu ball at the play button, a continued shot
  // still in flight, or a continued shot that lost the game.
  auto enter = [&] {
    for (int attempt = 0; attempt < 10 && !waiting(); ++attempt) {
      g.Click("BtnCloseAd");  // the video after a lost game covers every control until closed
      if (g.gameManager().StateScene == MENU) {
        g.Seconds(1.f);
        g.AimAt("BtnPlay");
      } else if (g.launcher().StateBall == GAMEOVER) {
        playAgain();
      }
      g.RunUntil([&] { return waiting() || g.launcher().StateBall == GAMEOVER; }, 60.f);
    }
    if (!waiting()) {
      std::fprintf(stderr, "kill-storm: the player could not get into a game (screen %s, launcher %s)\n",
                   EnumSceneManagerName(g.gameManager().StateScene), EnumBallStateName(g.launcher().StateBall));
      _exit(4);
    }
  };
  g.Frame();
  for (;;) {
    enter();
    for (;;) {
      if (roll(rng) == 0) {  // to the menu and back in: the stored game is rebuilt
        g.Click("BtnPause");
        g.Seconds(0.2f);
        g.Click("BtnHome");
        g.RunUntil([&] { return g.gameManager().StateScene == MENU; }, 10.f);
        break;
      }
      g.Click("BtnCloseAd");
      g.Shoot({dx(rng), dy(rng)});
      g.RunUntil([&] { return g.launcher().StateBall == WAITING || g.launcher().StateBall == GAMEOVER; }, 300.f);
      if (g.launcher().StateBall == GAMEOVER) {
        playAgain();
        enter();
      }
    }
  }
}

// ---- the parent: kills, then checks ---------------------------------------------------------------

struct Args {
  long long kills = 50;
  std::uint64_t seed = 1;
  std::string dataDir;
  long long maxDelayMs = 1500;
};

// nullopt: go on; otherwise the exit code (help, version, a wrong command line).
std::optional<int> ParseCommandLine(int argc, char** argv, Args* a) {
  CLI::App app{
      "Plays the game headless on one data folder and SIGKILLs it at random instants,\n"
      "checking the store after every kill."};
  cli::Configure(app, "brickshot-kill-storm");
  std::optional<long long> kills, delay;
  std::optional<std::uint64_t> seed;
  cli::AddInteger(app, "--kills", &kills, 1, 1000000, "Kills (default 50)");
  cli::AddUnsigned(app, "--seed", &seed, "Seed of the kill instants and of the players (default 1)");
  cli::AddInteger(app, "--max-delay-ms", &delay, 1, 600000, "Kill instants fall in 0..this after each start (default 1500)");
  app.add_option("--data-dir", a->dataDir, "The data folder (default: a fresh one in the temporary folder, removed after)")
      ->check(CLI::Validator([](const std::string& s) { return s.empty() ? std::string("an empty folder name") : std::string(); },
                             "DIR"));
  if (auto rc = cli::Parse(app, argc, argv)) return rc;
  if (kills) a->kills = *kills;
  if (seed) a->seed = *seed;
  if (delay) a->maxDelayMs = *delay;
  return std::nullopt;
}

// The saved game as the store holds it: nullopt when absent.
using SavedGame = std::optional<std::string>;

SavedGame ReadSavedGame(engine::PreferenceStore& s) {
  if (s.KindOf(kSavedGameKey) != engine::PrefKind::String) return std::nullopt;
  return s.GetString(kSavedGameKey, "");
}

// What the killed run committed last, and what it was committing when it died.
struct Reported {
  SavedGame landed;
  std::optional<SavedGame> inFlight;
  int writes = 0;
};

Reported ReadReports(int fd, SavedGame before) {
  std::string bytes;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  Reported r{std::move(before), std::nullopt, 0};
  std::size_t at = 0;
  while (at + 1 + sizeof(std::uint32_t) <= bytes.size()) {
    const Msg type = static_cast<Msg>(bytes[at]);
    std::uint32_t n = 0;
    std::copy_n(bytes.data() + at + 1, sizeof n, reinterpret_cast<char*>(&n));
    const std::size_t body = at + 1 + sizeof n;
    if (body + n > bytes.size()) break;  // cut by the kill
    std::string text = bytes.substr(body, n);
    at = body + n;
    switch (type) {
      case Msg::Begin: r.inFlight = SavedGame{text}; break;
      case Msg::EraseBegin: r.inFlight = SavedGame{}; break;
      case Msg::Landed:
        r.landed = std::move(text);
        r.inFlight.reset();
        ++r.writes;
        break;
      case Msg::Erased:
        r.landed.reset();
        r.inFlight.reset();
        ++r.writes;
        break;
    }
  }
  return r;
}

std::string Show(const SavedGame& g) {
  if (!g) return "(none)";
  return g->size() > 80 ? g->substr(0, 80) + "..." : *g;
}

int failures = 0;
void Fail(int kill, const std::string& what) {
  ++failures;
  std::fprintf(stderr, "kill-storm: kill %d: %s\n", kill, what.c_str());
}

// The checks after one kill, on the file as the killed run left it.
void Check(int kill, const fs::path& dir, const Reported& r) {
  const fs::path file = dir / engine::SqlitePreferenceStore::kFileName;
  if (!fs::exists(file)) {
    if (r.landed) Fail(kill, "the preference file is gone");
    return;
  }
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos)
      Fail(kill, "the preference file was moved aside: " + e.path().filename().string());
  auto store = engine::SqlitePreferenceStore::Open(file);
  if (!store) {
    Fail(kill, "the preference file does not open");
    return;
  }
  if (store->HasKey(PlayerSaves::kPendingWriteKey)) Fail(kill, "a note of an unfinished write was left");
  for (const auto& e : store->List()) {
    const PrefKeyInfo* info = FindPrefKey(e.key);
    if (!info || !info->guarded) continue;
    if (store->GetString(CriptPrefs::TagKey(e.key), "") != CriptPrefs::TagOf(e.key, e.value))
      Fail(kill, "\"" + e.key + "\" = " + Show(e.value) + " does not verify");
  }
  const SavedGame stored = ReadSavedGame(*store);
  const bool asLanded = stored == r.landed;
  const bool asInFlight = r.inFlight && stored == *r.inFlight;
  if (!asLanded && !asInFlight)
    Fail(kill, "the saved game is " + Show(stored) + ", not the last one committed, " + Show(r.landed) +
                   (r.inFlight ? ", nor the one in flight, " + Show(*r.inFlight) : std::string()));
  if (stored && !stored->empty()) {
    std::string why;
    const auto record = ParseSaveGameData(*stored, &why);
    if (!record || !WithinStoredBounds(*record, &why)) Fail(kill, "the saved game cannot be continued: " + why);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (auto rc = ParseCommandLine(argc, argv, &args)) return *rc;
  const fs::path dir = !args.dataDir.empty() ? fs::path(args.dataDir)
                                             : fs::temp_directory_path() / ("brickshot-kill-storm-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Log::SetEcho(false);

  std::mt19937_64 rng(args.seed);
  std::uniform_int_distribution<long long> delay(0, args.maxDelayMs);
  SavedGame before;
  int inFlightKills = 0, finished = 0, writes = 0, killedAtStart = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (int k = 0; k < args.kills; ++k) {
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    const pid_t pid = ::fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      ::close(fds[0]);
      Play(dir, args.seed * 1000003u + static_cast<std::uint64_t>(k), fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
    ::kill(pid, SIGKILL);
    const Reported r = ReadReports(fds[0], before);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {  // the player gave up: it could not get into a game
      Fail(k, "the player stopped on its own, exit " + std::to_string(WEXITSTATUS(status)));
      ++finished;
    }
    if (r.inFlight) ++inFlightKills;
    if (r.writes == 0) ++killedAtStart;
    writes += r.writes;
    Check(k, dir, r);
    auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    before = store ? ReadSavedGame(*store) : SavedGame{};
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf(
      "kill-storm: %lld kills in %.0f s: %d while a saved game was being written, %d before the run wrote "
      "one, %d runs stopped on their own; %d saved-game writes seen; %d failed checks\n",
      args.kills, seconds, inFlightKills, killedAtStart, finished, writes, failures);
  if (args.dataDir.empty()) fs::remove_all(dir);
  return failures == 0 ? 0 : 1;
}

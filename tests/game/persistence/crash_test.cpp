// A headless game killed with SIGKILL at random instants while it plays: after every kill the
// store opens and every tagged value verifies (once the game's start-up has finished the one
// guarded write a kill may have cut, every value is the old or the new one with its tag).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/persistence/pending_write.h"
#include "game/persistence/player_saves.h"
#include "game/persistence/pref_keys.h"
#include "game/persistence/save_game_data.h"
#include "platform/storage/sqlite_preference_store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;

// Starts `brickshot --headless --demo` on `dir`; the child's output goes nowhere.
pid_t StartGame(const fs::path& dir, int seed) {
  std::vector<std::string> words = {BRICKSHOT_BINARY,     "--headless", "--demo",    "--seed",
                                    std::to_string(seed), "--data-dir", dir.string()};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

// Microseconds a whole demo run takes on this machine, so the kills fall while it plays.
long long RunLength(const fs::path& dir) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = StartGame(dir, 1);
  if (pid <= 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
}

std::string TextOf(engine::PreferenceStore& s, const std::string& key) {
  switch (*s.KindOf(key)) {
    case engine::PrefKind::Int: return std::to_string(s.GetInt(key, 0));
    case engine::PrefKind::Float: return CriptPrefs::FloatText(s.GetFloat(key, 0));
    case engine::PrefKind::String: return s.GetString(key, "");
  }
  return "";
}

// Every value with a tag verifies, except the one a note of an unfinished write names.
void ExpectTagsVerify(engine::PreferenceStore& s, const std::string& allowedToDiffer) {
  for (const auto& e : s.List()) {
    if (e.key.starts_with(CriptPrefs::kTagPrefix) || e.key == PlayerSaves::kPendingWriteKey) continue;
    const PrefKeyInfo* info = FindPrefKey(e.key);
    const bool tagged = s.HasKey(CriptPrefs::TagKey(e.key));
    if (info && info->guarded) {
      EXPECT_TRUE(tagged || e.key == allowedToDiffer) << e.key << " has no tag";
    }
    if (!tagged || e.key == allowedToDiffer) continue;
    EXPECT_EQ(s.GetString(CriptPrefs::TagKey(e.key), ""), CriptPrefs::TagOf(e.key, TextOf(s, e.key)))
        << e.key << " = " << e.value;
  }
}

TEST(CrashTest, KilledAtRandomInstantsLeavesEveryValueWithItsTag) {
  ASSERT_TRUE(fs::exists(BRICKSHOT_BINARY)) << BRICKSHOT_BINARY;
  const fs::path dir = fs::temp_directory_path() / ("brickshot-crash-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const long long length = RunLength(dir);
  ASSERT_GT(length, 0);
  fs::remove_all(dir);

  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<long long> instant(0, length);
  int notesFound = 0;
  for (int k = 0; k < kKills; ++k) {
    const long long at = instant(rng);
    SCOPED_TRACE("kill " + std::to_string(k) + " after " + std::to_string(at) + " us");
    const pid_t pid = StartGame(dir, 100 + k);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(at));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    // Killed before the game made its data folder: nothing was written, nothing can be torn.
    if (!fs::exists(dir / engine::SqlitePreferenceStore::kFileName)) continue;
    auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store) << "the store opens";
    for (const auto& f : fs::directory_iterator(dir))
      EXPECT_EQ(f.path().filename().string().find(".broken-"), std::string::npos) << "the file was not set aside";

    std::string cut;
    if (store->HasKey(PlayerSaves::kPendingWriteKey)) {
      const auto note = DecodePendingWrite(store->GetString(PlayerSaves::kPendingWriteKey, ""));
      ASSERT_TRUE(note) << "a note is whole or absent";
      cut = note->key;
      ++notesFound;
    }
    ExpectTagsVerify(*store, cut);

    // The next start finishes the cut write; from then on everything verifies.
    PlayerSaves::UseStore(store.get());
    EXPECT_FALSE(store->HasKey(PlayerSaves::kPendingWriteKey));
    ExpectTagsVerify(*store, "");
    // "" is the erased record: a verified read of a missing key writes the empty string's tag
    // before it deletes the key, and a kill between the two leaves "" behind.
    if (store->HasKey("Json") && !store->GetString("Json", "").empty()) {
      EXPECT_TRUE(ParseSaveGameData(store->GetString("Json", ""))) << "a whole record";
    }
    PlayerSaves::UseStore(nullptr);
  }
  std::printf("%d of %d kills cut a guarded write in the middle\n", notesFound, kKills);
  fs::remove_all(dir);
}

}  // namespace

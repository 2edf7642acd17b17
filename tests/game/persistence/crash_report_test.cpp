// A real crash: a child plays a turn on a store in a folder and faults on an unmapped page in the
// middle of it. Its report is in errors.jsonl with the faulting function in the backtrace, the
// process still dies of the signal, the store opens with every tag verifying, and
// `brickshot errors` prints the report.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/services/services_scope.h"
#include "game/persistence/cript_prefs.h"
#include "game/persistence/player_saves.h"
#include "platform/diagnostics/error_log_file.h"
#include "platform/diagnostics/error_report.h"
#include "platform/storage/sqlite_preference_store.h"
#include "tests/game/game_fixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr const char* kChildVar = "BRICKSHOT_CRASH_REPORT_CHILD";

// The child: a game in flight on the folder's store, then a write to a page that is not there.
[[gnu::noinline]] void CrashMidTurn(const fs::path& dir) {
  auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
  if (!store) std::_Exit(3);
  app::ServicesSetup s;
  s.errorReportsDir = dir;
  s.version = "crash-test";
  s.logEcho = false;
  app::ServicesScope scope(std::move(s));
  game_test::HeadlessGame game(7, store.get());
  if (!game.EnterGame()) std::_Exit(4);
  PlayerSaves::SetInt("Coins", 25);
  game.Shoot({0.4f, 1});
  game.Frames(30);
  void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  *static_cast<volatile int*>(page) = 1;
  std::_Exit(5);  // not reached
}

// Runs this test again in a child process, in child mode; returns its wait status.
int RunChild(const fs::path& dir) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!std::string(*e).starts_with("ASAN_OPTIONS=")) env.emplace_back(*e);
  env.push_back(std::string(kChildVar) + "=" + dir.string());
  // AddressSanitizer would take the fault first; the child is about the game's own handler.
  const char* asan = std::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "handle_segv=0:detect_leaks=0");
  std::vector<std::string> words = {"/proc/self/exe", "--gtest_filter=CrashReport.*"};
  std::vector<char*> argv, envp;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  pclose(p);
  return out;
}

}  // namespace

TEST(CrashReport, ASegfaultWritesItsReportAndLeavesTheStoreWhole) {
  if (const char* child = std::getenv(kChildVar)) CrashMidTurn(child);

  const fs::path dir = fs::temp_directory_path() / ("brickshot-crash-report-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const int status = RunChild(dir);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the process still dies of its crash";

  const auto lines = engine::diagnostics::LastReportLines(dir / engine::diagnostics::kErrorsFileName, 1);
  ASSERT_TRUE(lines && lines->size() == 1u) << "one report";
  const auto j = nlohmann::json::parse(lines->front());
  EXPECT_EQ(j["kind"], "crash");
  EXPECT_EQ(j["fatal"], true);
  EXPECT_EQ(j["version"], "crash-test");
  EXPECT_TRUE(j["message"].get<std::string>().starts_with("SIGSEGV (invalid memory access) at 0x")) << j["message"];
  bool faultingFrame = false;
  for (const auto& f : j["backtrace"])
    faultingFrame = faultingFrame || f.value("function", "").find("CrashMidTurn") != std::string::npos;
  EXPECT_TRUE(faultingFrame) << j["backtrace"].dump(1);

  // The store as the last commit left it: it opens, nothing set aside, every tag verifies.
  {
    auto store = engine::SqlitePreferenceStore::Open(dir / engine::SqlitePreferenceStore::kFileName);
    ASSERT_TRUE(store);
    for (const auto& f : fs::directory_iterator(dir)) EXPECT_EQ(f.path().filename().string().find(".broken-"), std::string::npos);
    app::ServicesSetup s;
    s.prefs = store.get();
    app::ServicesScope scope(std::move(s));
    EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 25);
    for (const auto& e : store->List()) {
      if (e.key.starts_with(CriptPrefs::kTagPrefix) || e.key == PlayerSaves::kPendingWriteKey ||
          !store->HasKey(CriptPrefs::TagKey(e.key)))
        continue;
      if (store->KindOf(e.key) == engine::PrefKind::String) {
        EXPECT_EQ(PlayerSaves::GetString(e.key), store->GetString(e.key, "")) << e.key << " verifies";
      } else if (store->KindOf(e.key) == engine::PrefKind::Int) {
        EXPECT_EQ(PlayerSaves::GetInt(e.key, -12345), store->GetInt(e.key, 0)) << e.key << " verifies";
      }
    }
  }

  const std::string printed = Output(std::string(BRICKSHOT_BINARY) + " errors --data-dir " + dir.string());
  EXPECT_NE(printed.find("crash (fatal)  SIGSEGV"), std::string::npos) << printed;
  EXPECT_NE(printed.find("CrashMidTurn"), std::string::npos) << printed;
  fs::remove_all(dir);
}

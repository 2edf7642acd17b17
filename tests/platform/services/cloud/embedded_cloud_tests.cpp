// The embedded store: two back-ends on one shared folder see each other's documents and scores,
// a document is replaced whole, the worker delivers on the main thread, and a file that another
// process holds fails an inline request instead of holding the caller's frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "cloud_wait.h"
#include "platform/services/cloud/embedded_cloud.h"

namespace cloud_test {
namespace {

using engine::CloudStatus;
using engine::EmbeddedCloud;

TEST(EmbeddedCloud, TwoDataFoldersShareOneStoreAndDocumentsAreReplacedWhole) {
  // The process id keeps test runs side by side apart. The removal then clears what an earlier
  // process with the same id may have left, since the NotFound check below needs an empty store.
  const auto dir = std::filesystem::temp_directory_path() / ("brickshot-embedded-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    EmbeddedCloud a(dir, {"ana", "Ana"});
    // The extra "." spells the same folder differently, so the two must meet in one store although
    // their paths differ as text. One back-end uses the default threading and the other runs
    // inline.
    EmbeddedCloud b(dir / ".", {"ana", "Ana"}, EmbeddedCloud::Threading::Inline);
    auto signIn = Await<engine::CloudSignInResult>([&](auto done) { a.SignInWithGameServicesCode("code", done); });
    EXPECT_EQ(signIn->user.uid, "ana");
    // An empty code is refused even though the account is fixed in the constructor.
    EXPECT_EQ(Await<engine::CloudSignInResult>([&](auto done) { a.SignInWithGameServicesCode("", done); })->status,
              CloudStatus::Failed);
    EXPECT_EQ(Await<engine::CloudReadResult>([&](auto done) { b.ReadDocument("users", "ana", done); })->status,
              CloudStatus::NotFound);
    const engine::Json first = {{"UpdateID", 0}, {"Coins", 3}};
    ASSERT_EQ(Await<engine::CloudWriteResult>([&](auto done) { a.WriteDocument("users", "ana", first, done); })->status,
              CloudStatus::Ok);
    EXPECT_EQ(Await<engine::CloudReadResult>([&](auto done) { b.ReadDocument("users", "ana", done); })->document, first);
    // This document has no Coins, so the comparison below fails if the write merges it into the
    // first one.
    const engine::Json second = {{"UpdateID", 1}};
    Await<engine::CloudWriteResult>([&](auto done) { b.WriteDocument("users", "ana", second, done); });
    EXPECT_EQ(Await<engine::CloudReadResult>([&](auto done) { a.ReadDocument("users", "ana", done); })->document, second);
    // A bare number is valid JSON but not a document, and it must be refused.
    EXPECT_EQ(Await<engine::CloudWriteResult>([&](auto done) { a.WriteDocument("users", "ana", engine::Json(3), done); })->status,
              CloudStatus::Failed);
  }
  // Checked after the block, when both back-ends are closed and the folder can be removed.
  EXPECT_TRUE(std::filesystem::exists(dir / EmbeddedCloud::kFileName));
  std::filesystem::remove_all(dir);
}

// Nobody, not even root, can create a folder in /proc, so this works under any account. The
// constructor does not report the problem; it arrives as the result of the request.
TEST(EmbeddedCloud, AFolderThatCannotBeMadeFailsEveryRequest) {
  EmbeddedCloud c(std::filesystem::path("/proc/brickshot-no-such-place"), {"ana", "Ana"});
  auto read = Await<engine::CloudReadResult>([&](auto done) { c.ReadDocument("users", "ana", done); });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, CloudStatus::Failed);
}

TEST(EmbeddedCloud, AnInlineWriteDoesNotWaitForAnotherProcessesLock) {
  const auto dir = std::filesystem::temp_directory_path() / ("brickshot-locked-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const engine::Json doc = {{"UpdateID", 0}};
  EmbeddedCloud inlined(dir, {"ana", "Ana"}, EmbeddedCloud::Threading::Inline);
  EmbeddedCloud worker(dir, {"ana", "Ana"});
  auto write = [&](EmbeddedCloud& c) {
    return Await<engine::CloudWriteResult>([&](auto done) { c.WriteDocument("users", "ana", doc, done); })->status;
  };
  ASSERT_EQ(write(inlined), CloudStatus::Ok);  // the file and its tables exist

  // The other device's process holds the file's write lock, and lets go a second later.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir / EmbeddedCloud::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(write(inlined), CloudStatus::Failed) << "an inline write waited for the lock";
  EXPECT_EQ(write(worker), CloudStatus::Ok) << "the worker waits, off every frame";
  release.join();
  sqlite3_close(other);
  EXPECT_EQ(write(inlined), CloudStatus::Ok);
  std::filesystem::remove_all(dir);
}

// A document past the read bound is a failed read, refused unparsed; one at the bound reads.
TEST(EmbeddedCloud, ADocumentPastTheBoundIsAFailedRead) {
  EmbeddedCloud c(std::nullopt, {"ana", "Ana"}, EmbeddedCloud::Threading::Inline);
  // {"x":"..."} is 8 bytes around the text.
  for (const std::size_t text : {engine::kMaxDocumentBytes - 8, engine::kMaxDocumentBytes - 7}) {
    engine::Json doc = {{"x", std::string(text, 'a')}};
    ASSERT_EQ(Await<engine::CloudWriteResult>([&](auto done) { c.WriteDocument("users", "ana", doc, done); })->status,
              engine::CloudStatus::Ok);
    const auto read = Await<engine::CloudReadResult>([&](auto done) { c.ReadDocument("users", "ana", done); });
    const bool fits = text + 8 <= engine::kMaxDocumentBytes;
    EXPECT_EQ(read->status, fits ? engine::CloudStatus::Ok : engine::CloudStatus::Failed) << text;
    if (!fits) {
      EXPECT_NE(read->error.find("longer than"), std::string::npos) << read->error;
    }
  }
}

}  // namespace
}  // namespace cloud_test


// The embedded store: two back-ends on one shared folder see each other's documents and scores,
// a document is replaced whole, and the worker delivers on the main thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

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

}  // namespace
}  // namespace cloud_test

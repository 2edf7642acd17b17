// The CouchDB client against a real CouchDB-compatible server (pouchdb-server in memory): the
// session sign-in, whole-document replacement with revisions and the 409 re-read, the write rule
// that keeps each player to their own documents, and the leaderboard read through its index.
#include <gtest/gtest.h>

#include "cloud_wait.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/couchdb_setup.h"
#include "platform/services/cloud/http_client.h"
#include "pouch_server.h"

namespace cloud_test {
namespace {

using engine::CloudStatus;

// The tests of one process share one server and its contents, and nothing is cleared between them.
// They keep apart by using different players or boards, so a new test should pick names whose
// contents it does not need to be empty, or a board of its own.
class CouchDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = &PouchServer::Get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a server that did not start
    // is reported by its own message and not by a row of failed requests.
    ASSERT_EQ(server->error, "");
  }
  // Each call makes a separate client with its own session and known revisions, so two clients for
  // one player act as two devices.
  std::unique_ptr<engine::CouchDbCloud> Client(const std::string& user, const std::string& password) {
    engine::CouchDbConfig c;
    c.url = server->url;
    c.user = user;
    c.password = password;
    return std::make_unique<engine::CouchDbCloud>(c);
  }
  // Only UpdateID varies, so a test can tell from that one number whose write a later read
  // returns.
  static engine::Json Doc(int version) {
    return {{"UserId", "u"}, {"UserName", "n"}, {"UpdateID", version}, {"HighScore", 1},
            {"Chests", 0},   {"Coins", 5},      {"JsonInventory", ""}};
  }
  // Turns the callback interface into a plain return value, so that the tests read as a sequence
  // of steps. Write does the same.
  static std::optional<engine::CloudReadResult> Read(engine::CloudBackend& c, const std::string& db, const std::string& id) {
    return Await<engine::CloudReadResult>([&](auto done) { c.ReadDocument(db, id, done); });
  }
  static std::optional<engine::CloudWriteResult> Write(engine::CloudBackend& c, const std::string& db, const std::string& id,
                                                       const engine::Json& doc) {
    return Await<engine::CloudWriteResult>([&](auto done) { c.WriteDocument(db, id, doc, done); });
  }
  // A raw request as `user` (empty: nobody), for what the game's client never sends.
  engine::HttpResponse Raw(const std::string& method, const std::string& path, const std::string& body, const std::string& user,
                           const std::string& password) {
    // Goes past CouchDbCloud and its session: the name and password travel with this one request,
    // and the caller sees the bare HTTP status.
    engine::HttpClient http({}, nullptr);
    engine::HttpRequest r;
    r.method = method;
    r.url = server->url + path;
    r.body = body;
    r.user = user;
    r.password = password;
    return http.Send(r);
  }
  PouchServer* server = nullptr;
};

TEST_F(CouchDbTest, SignInGivesTheServersUserNameAndRefusesAWrongPassword) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto ok = Await<engine::CloudSignInResult>([&](auto done) { alice->SignInWithGameServicesCode("code", done); });
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, CloudStatus::Ok) << ok->error;
  EXPECT_EQ(ok->user.uid, "alice");

  // The code is the same as in the accepted sign-in; only the configured password differs, so that
  // is what decides.
  auto wrong = Client(PouchServer::kAlice, "not-her-password");
  auto refused = Await<engine::CloudSignInResult>([&](auto done) { wrong->SignInWithGameServicesCode("code", done); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, CloudStatus::Failed);
  // The message must carry the HTTP status, so the cause can be found, but never the password that
  // was tried.
  EXPECT_NE(refused->error.find("401"), std::string::npos) << refused->error;
  EXPECT_EQ(refused->error.find("not-her-password"), std::string::npos);
  auto read = Read(*wrong, "users", "alice");
  // The result must be Failed and not NotFound: a missing session may not look like a player
  // without a document.
  EXPECT_EQ(read->status, CloudStatus::Failed) << "no session, no read";
}

TEST_F(CouchDbTest, DocumentsAreReplacedWholeAndAStaleRevisionIsReReadOnce) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  // Needs a server on which nobody has written alice's user document yet, so no test run earlier
  // in the same process may do so.
  EXPECT_EQ(Read(*alice, "users", "alice")->status, CloudStatus::NotFound);
  ASSERT_EQ(Write(*alice, "users", "alice", Doc(0))->status, CloudStatus::Ok);
  auto back = Read(*alice, "users", "alice");
  ASSERT_EQ(back->status, CloudStatus::Ok);
  EXPECT_EQ(back->document, Doc(0)) << "the same seven fields, no server members";

  // One field replaces seven. A merging write would leave Coins and the rest behind and fail the
  // comparison below.
  ASSERT_EQ(Write(*alice, "users", "alice", engine::Json{{"UpdateID", 1}})->status, CloudStatus::Ok);
  EXPECT_EQ(Read(*alice, "users", "alice")->document, (engine::Json{{"UpdateID", 1}})) << "nothing of the old one is kept";

  // Another device of the same player has never seen a revision: its write meets a 409, re-reads
  // and lands; the first device's revision is stale now and goes the same way.
  auto other = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto w = Write(*other, "users", "alice", Doc(2));
  ASSERT_EQ(w->status, CloudStatus::Ok) << w->error;
  ASSERT_EQ(Write(*alice, "users", "alice", Doc(3))->status, CloudStatus::Ok);
  // The last write wins. This client's own last write was version 2, so reading 3 shows that the
  // answer comes from the server and not from what the client remembers.
  EXPECT_EQ(Read(*other, "users", "alice")->document["UpdateID"], 3);
}

TEST_F(CouchDbTest, APlayerWritesOnlyTheirOwnDocumentAndScore) {
  auto bob = Client(PouchServer::kBob, PouchServer::kBobPassword);
  // No step here signs bob in. The server refuses writes from nobody (see the 401 below), so the
  // client must have opened its session by itself.
  ASSERT_EQ(Write(*bob, "users", "bob", Doc(7))->status, CloudStatus::Ok);
  auto posted = Await<engine::CloudWriteResult>([&](auto done) { bob->PostScore("lb", "Bob", 40, done); });
  ASSERT_EQ(posted->status, CloudStatus::Ok) << posted->error;

  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto w = Write(*alice, "users", "bob", Doc(99));
  EXPECT_EQ(w->status, CloudStatus::Failed);
  EXPECT_NE(w->error.find("403"), std::string::npos) << w->error;
  // PostScore takes no player id, so a score in another player's name can only be tried as a raw
  // request.
  const std::string fake = engine::DumpCompact(engine::Json{{"board", "lb"}, {"name", "Bob"}, {"score", 1}});
  EXPECT_EQ(Raw("PUT", "/leaderboard/bob", fake, PouchServer::kAlice, PouchServer::kAlicePassword).status, 403);
  // 401 means that the server does not know who asks; the 403 above means that it knows alice and
  // still refuses her.
  EXPECT_EQ(Raw("PUT", "/users/bob", engine::DumpCompact(Doc(98)), "", "").status, 401) << "nobody signed in";

  // Bob's version is still 7, not the 99 or 98 of the refused writes, and his score is still 40,
  // not the forged 1.
  EXPECT_EQ(Read(*bob, "users", "bob")->document["UpdateID"], 7);
  auto top = Await<engine::LeaderboardResult>([&](auto done) { bob->TopScores("lb", 10, done); });
  // Fatal, because the next line indexes the first row and would read past the end of an empty
  // list.
  ASSERT_EQ(top->rows.size(), 1u);
  EXPECT_EQ(top->rows[0].score, 40);
}

// Uses a board of its own, "best", so that bob's 40 on "lb" cannot show up among these rows.
TEST_F(CouchDbTest, TheLeaderboardKeepsEachPlayersBestAndReadsBestFirst) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto bob = Client(PouchServer::kBob, PouchServer::kBobPassword);
  auto post = [](engine::CloudBackend& c, std::int64_t score) {
    return Await<engine::CloudWriteResult>([&](auto done) { c.PostScore("best", "P", score, done); })->status;
  };
  EXPECT_EQ(post(*alice, 5), CloudStatus::Ok);
  EXPECT_EQ(post(*alice, 3), CloudStatus::Ok) << "a lower score is kept out, not refused";
  EXPECT_EQ(post(*bob, 9), CloudStatus::Ok);
  // Alice posted 5 and then 3, bob 9. With the 3 kept out, the rows are bob with 9 and alice with
  // 5: one row for each player, not one for each post.
  auto top = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("best", 10, done); });
  ASSERT_EQ(top->status, CloudStatus::Ok) << top->error;
  ASSERT_EQ(top->rows.size(), 2u);
  EXPECT_EQ(top->rows[0].playerId, "bob");
  EXPECT_EQ(top->rows[0].score, 9);
  EXPECT_EQ(top->rows[1].playerId, "alice");
  EXPECT_EQ(top->rows[1].score, 5);
  // The limit must apply after sorting: cut to one row, the list keeps bob's 9 and not alice's
  // earlier post.
  auto one = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("best", 1, done); });
  ASSERT_EQ(one->rows.size(), 1u);
  EXPECT_EQ(one->rows[0].playerId, "bob");
  auto other = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("another", 10, done); });
  EXPECT_TRUE(other->rows.empty()) << "boards are apart";
}

// Get() has already run the same setup, so this call finds the databases and rules in place and
// must still report success.
TEST_F(CouchDbTest, SetupRunsAgainOnAServerThatHasItAll) {
  const engine::CouchDbSetupResult again =
      engine::SetUpCouchDb(server->url, PouchServer::kAdmin, PouchServer::kAdminPassword, {});
  EXPECT_TRUE(again.ok) << again.error;
  // A wrong admin password has to fail even though there is nothing left to set up, and the error
  // may not repeat that password.
  const engine::CouchDbSetupResult refused = engine::SetUpCouchDb(server->url, PouchServer::kAdmin, "wrong-admin-pw", {});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error.find("wrong-admin-pw"), std::string::npos);
}

}  // namespace
}  // namespace cloud_test

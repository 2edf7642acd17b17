// The CouchDB client and the operator's set-up against a real CouchDB-compatible server
// (pouchdb-server in memory): the session sign-in, whole-document replacement with revisions and
// the 409 re-read, progress that only its owner reads and writes, the leaderboard's write rule and
// its index, and the set-up on a fresh server and on one from earlier versions.
#include <gtest/gtest.h>

#include <algorithm>

#include "cloud_wait.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/couchdb_setup.h"
#include "platform/services/cloud/http_client.h"
#include "pouch_server.h"

namespace cloud_test {
namespace {

using engine::CloudStatus;

// Tests reach the server in two ways: Read and Write go through the game's client and wait for its
// completion, while Raw sends a hand-made request and looks at the bare HTTP answer. The first
// shows what a player gets, the second what the server itself enforces.
class CouchDbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = &PouchServer::Get();
    // A fatal failure in SetUp keeps the test body from running, so a server that did not start
    // shows up as its own error text and not as a row of failed requests.
    ASSERT_EQ(server->error, "");
  }
  // Every call makes a new client that has no session and knows no revision yet. A second client
  // for the same user therefore acts as another device of that player.
  std::unique_ptr<engine::CouchDbCloud> Client(const std::string& user, const std::string& password) {
    engine::CouchDbConfig c;
    c.url = server->url;
    c.user = user;
    c.password = password;
    return std::make_unique<engine::CouchDbCloud>(c);
  }
  // Seven fields, of which the version alone varies. The number read back tells which write the
  // server kept.
  static engine::Json Doc(int version) {
    return {{"UserId", "u"}, {"UserName", "n"}, {"UpdateID", version}, {"HighScore", 1},
            {"Chests", 0},   {"Coins", 5},      {"JsonInventory", ""}};
  }
  // Waiting inside the helper lets a test be written as a plain sequence. The result is empty if
  // the request did not complete within Await's limit.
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
    // Send returns the response directly, so unlike the client's calls this one needs neither
    // Await nor a drained queue.
    engine::HttpClient http({}, nullptr);
    engine::HttpRequest r;
    r.method = method;
    // The path is appended as it stands: it has to begin with a slash and may carry a query
    // string.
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

  auto wrong = Client(PouchServer::kAlice, "not-her-password");
  auto refused = Await<engine::CloudSignInResult>([&](auto done) { wrong->SignInWithGameServicesCode("code", done); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, CloudStatus::Failed);
  // The error names the status the server gave, so a refused password can be told from a server
  // that did not answer; the next check keeps the password itself out of that text.
  EXPECT_NE(refused->error.find("401"), std::string::npos) << refused->error;
  EXPECT_EQ(refused->error.find("not-her-password"), std::string::npos);
  auto read = Read(*wrong, "users", "alice");
  EXPECT_EQ(read->status, CloudStatus::Failed) << "no session, no read";
}

TEST_F(CouchDbTest, DocumentsAreReplacedWholeAndAStaleRevisionIsReReadOnce) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  // This has to come before the first write: a missing document is reported as NotFound, which is
  // a different outcome from Failed.
  EXPECT_EQ(Read(*alice, "users", "alice")->status, CloudStatus::NotFound);
  ASSERT_EQ(Write(*alice, "users", "alice", Doc(0))->status, CloudStatus::Ok);
  auto back = Read(*alice, "users", "alice");
  ASSERT_EQ(back->status, CloudStatus::Ok);
  EXPECT_EQ(back->document, Doc(0)) << "the same seven fields, no server members";

  // A document with a single field replaces one with seven. If the write merged the two, the read
  // below would still show Coins and the others.
  ASSERT_EQ(Write(*alice, "users", "alice", engine::Json{{"UpdateID", 1}})->status, CloudStatus::Ok);
  EXPECT_EQ(Read(*alice, "users", "alice")->document, (engine::Json{{"UpdateID", 1}})) << "nothing of the old one is kept";

  // Another device of the same player has never seen a revision: its write meets a 409, re-reads
  // and lands; the first device's revision is stale now and goes the same way.
  auto other = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto w = Write(*other, "users", "alice", Doc(2));
  ASSERT_EQ(w->status, CloudStatus::Ok) << w->error;
  ASSERT_EQ(Write(*alice, "users", "alice", Doc(3))->status, CloudStatus::Ok);
  // This client last wrote version 2, so reading 3 shows that the answer is the server's copy and
  // that the later write won.
  EXPECT_EQ(Read(*other, "users", "alice")->document["UpdateID"], 3);
}

TEST_F(CouchDbTest, AProgressDocumentIsReadAndWrittenByItsOwnerAlone) {
  auto bob = Client(PouchServer::kBob, PouchServer::kBobPassword);
  // The owner's version is 7, while the attempts below carry 99 and 98. Whichever number is read
  // at the end shows whether one of them got through.
  ASSERT_EQ(Write(*bob, "users", "bob", Doc(7))->status, CloudStatus::Ok);

  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  // The outcome is Failed and not NotFound, although the document exists: another player's
  // database is closed to this account.
  EXPECT_EQ(Read(*alice, "users", "bob")->status, CloudStatus::Failed);
  EXPECT_EQ(Write(*alice, "users", "bob", Doc(99))->status, CloudStatus::Failed);
  // What a player could send by hand: the document, the whole database, the list of databases'
  // contents, and the shared collection of earlier versions.
  const std::string bobDb = "/" + engine::CouchDbPlayerDb("bob");
  for (const std::string& path : {bobDb + "/users", bobDb + "/_all_docs?include_docs=true", bobDb + "/_changes?include_docs=true",
                                  std::string("/users/bob"), std::string("/users/_all_docs?include_docs=true")}) {
    SCOPED_TRACE(path);
    const engine::HttpResponse r = Raw("GET", path, {}, PouchServer::kAlice, PouchServer::kAlicePassword);
    // The paths may be refused in different ways, so three statuses are accepted. The body is
    // searched as well, because a refusal must not carry any of the document along.
    EXPECT_TRUE(r.status == 401 || r.status == 403 || r.status == 404) << r.status;
    EXPECT_EQ(r.body.find("UpdateID"), std::string::npos) << r.body;
  }
  EXPECT_EQ(Raw("PUT", bobDb + "/users", engine::DumpCompact(Doc(98)), "", "").status, 401) << "nobody signed in";
  EXPECT_EQ(Raw("GET", bobDb + "/users", {}, "", "").status, 401);
  // Still 7, so neither the client's write nor the raw one without a user changed the document.
  EXPECT_EQ(Read(*bob, "users", "bob")->document["UpdateID"], 7);
  // The admin's 200 shows that the path is right and the document is there, so the refusals above
  // were about rights and not about a wrong address.
  EXPECT_EQ(Raw("GET", bobDb + "/users", {}, PouchServer::kAdmin, PouchServer::kAdminPassword).status, 200) << "admins read it";
}

TEST_F(CouchDbTest, TheServerRefusesAVersionPastTheTopOfItsRange) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  // The highest version accepted is one below the largest signed 32-bit number, 2147483647, which
  // is the first value refused below.
  ASSERT_EQ(Write(*alice, "users", "alice", Doc(2147483646))->status, CloudStatus::Ok);
  // One value past the top, one below zero, a fraction, and a number written as text: each breaks
  // the rule in its own way.
  for (const engine::Json& bad : {engine::Json(2147483647), engine::Json(-1), engine::Json(1.5), engine::Json("3")}) {
    // The rest of the document is valid, which leaves UpdateID as the one thing the server can
    // object to.
    engine::Json d = Doc(0);
    d["UpdateID"] = bad;
    auto w = Write(*alice, "users", "alice", d);
    EXPECT_EQ(w->status, CloudStatus::Failed) << bad;
    EXPECT_NE(w->error.find("UpdateID is a whole number"), std::string::npos) << w->error;
  }
  // The version from the first write is still there, so a refused write leaves the stored document
  // as it was.
  EXPECT_EQ(Read(*alice, "users", "alice")->document["UpdateID"], 2147483646);
}

TEST_F(CouchDbTest, ALeaderboardRowCarriesItsWritersNameAndALevelTheGameCanReach) {
  auto bob = Client(PouchServer::kBob, PouchServer::kBobPassword);
  // The name passed here is not the account's own. The post is accepted all the same, and the end
  // of the test checks which name the row shows.
  auto posted = Await<engine::CloudWriteResult>([&](auto done) { bob->PostScore("lb", "ana", 40, done); });
  ASSERT_EQ(posted->status, CloudStatus::Ok) << posted->error;

  struct Case {
    const char* what;
    const char* id;
    engine::Json row;
  };
  // The rows are sent by hand as alice, and each breaks one rule while the rest of it is in order.
  // In the first, id and name agree with each other but belong to somebody else; in the second,
  // the id is her own and the name is not.
  const Case refused[] = {
      {"another player's row", "bob", {{"board", "lb"}, {"name", "bob"}, {"score", 1}}},
      {"another player's name", "alice", {{"board", "lb"}, {"name", "bob"}, {"score", 50}}},
      {"no name", "alice", {{"board", "lb"}, {"score", 50}}},
      {"a level past the last", "alice", {{"board", "lb"}, {"name", "alice"}, {"score", 999999}}},
      {"level 0", "alice", {{"board", "lb"}, {"name", "alice"}, {"score", 0}}},
      {"not a whole level", "alice", {{"board", "lb"}, {"name", "alice"}, {"score", 2.5}}},
      {"no board", "alice", {{"name", "alice"}, {"score", 5}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Raw("PUT", std::string("/leaderboard/") + c.id, engine::DumpCompact(c.row), PouchServer::kAlice,
                  PouchServer::kAlicePassword)
                  .status,
              403);
  }
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  // The same limit seen through the client: the post completes as Failed, and the error states the
  // range that 999999 lies outside.
  auto tooHigh = Await<engine::CloudWriteResult>([&](auto done) { alice->PostScore("lb", "alice", 999999, done); });
  EXPECT_EQ(tooHigh->status, CloudStatus::Failed);
  EXPECT_NE(tooHigh->error.find("from 1 to 10000"), std::string::npos) << tooHigh->error;

  auto top = Await<engine::LeaderboardResult>([&](auto done) { bob->TopScores("lb", 10, done); });
  // One row, the one posted at the start: none of the refused rows was stored on this board.
  ASSERT_EQ(top->rows.size(), 1u);
  EXPECT_EQ(top->rows[0].name, "bob") << "the name asked for is not the name shown";
  EXPECT_EQ(top->rows[0].score, 40);
}

TEST_F(CouchDbTest, TheLeaderboardKeepsEachPlayersBestAndReadsBestFirst) {
  auto alice = Client(PouchServer::kAlice, PouchServer::kAlicePassword);
  auto bob = Client(PouchServer::kBob, PouchServer::kBobPassword);
  // Both players post under the same name "P", so the checks below tell the rows apart by player
  // id.
  auto post = [](engine::CloudBackend& c, std::int64_t score) {
    return Await<engine::CloudWriteResult>([&](auto done) { c.PostScore("best", "P", score, done); })->status;
  };
  EXPECT_EQ(post(*alice, 5), CloudStatus::Ok);
  // The post of 3 after 5 reports Ok, yet the row keeps 5. A caller cannot take Ok to mean that
  // the stored score changed.
  EXPECT_EQ(post(*alice, 3), CloudStatus::Ok) << "a lower score is kept out, not refused";
  EXPECT_EQ(post(*bob, 9), CloudStatus::Ok);
  auto top = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("best", 10, done); });
  ASSERT_EQ(top->status, CloudStatus::Ok) << top->error;
  // Three posts leave two rows, because a player has one row on a board however often they post.
  ASSERT_EQ(top->rows.size(), 2u);
  EXPECT_EQ(top->rows[0].playerId, "bob");
  EXPECT_EQ(top->rows[0].score, 9);
  EXPECT_EQ(top->rows[1].playerId, "alice");
  EXPECT_EQ(top->rows[1].score, 5);
  // With a limit of 1 the row returned is the 9 and not the 5, so the limit cuts the list after it
  // is ordered from the best down.
  auto one = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("best", 1, done); });
  ASSERT_EQ(one->rows.size(), 1u);
  EXPECT_EQ(one->rows[0].playerId, "bob");
  auto other = Await<engine::LeaderboardResult>([&](auto done) { alice->TopScores("another", 10, done); });
  EXPECT_TRUE(other->rows.empty()) << "boards are apart";
}

TEST_F(CouchDbTest, TheSetUpMadeTheFirstAdminAndRunsAgainOnAServerThatHasItAll) {
  // These are the steps noted when the server was first set up. They have to be read from there,
  // since a later run finds the admin already in place.
  const auto& steps = server->firstSetupSteps;
  EXPECT_TRUE(
      std::any_of(steps.begin(), steps.end(), [](const std::string& s) { return s.find("first admin") != std::string::npos; }));
  // On a server without an admin this request would create one. The 401 shows that the set-up
  // closed that door to requests without an account.
  EXPECT_EQ(Raw("PUT", "/_config/admins/mallory", "\"pw\"", "", "").status, 401) << "no longer open to anyone";

  engine::CouchDbAdmin admin{server->url, PouchServer::kAdmin, PouchServer::kAdminPassword, {}};
  // Running the set-up again with the right password must succeed, so an operator can repeat it
  // without harm to a finished server.
  const engine::CouchDbToolResult again = engine::SetUpCouchDb(admin);
  EXPECT_TRUE(again.ok) << again.error;
  // Nothing but the password changes, so the failure that follows comes from the login. Its text
  // has to give the operator a hint without repeating the password.
  admin.password = "wrong-admin-pw";
  const engine::CouchDbToolResult refused = engine::SetUpCouchDb(admin);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("first admin when it is installed"), std::string::npos) << refused.error;
  EXPECT_EQ(refused.error.find("wrong-admin-pw"), std::string::npos);
}

TEST_F(CouchDbTest, TheSetUpMovesTheSharedProgressOfEarlierVersionsIntoThePlayersOwnDatabases) {
  const std::string admin = PouchServer::kAdmin, pw = PouchServer::kAdminPassword;
  // A server from before: one shared collection every player could read, and an account made by
  // hand with no database of its own.
  ASSERT_TRUE(Raw("PUT", "/users", {}, admin, pw).status == 201 || Raw("GET", "/users", {}, admin, pw).status == 200);
  ASSERT_EQ(Raw("PUT", "/users/dora", engine::DumpCompact(Doc(12)), admin, pw).status, 201);
  // CouchDB expects an account document to have the type "user" and an id made of the prefix
  // org.couchdb.user: and the name, as in the path below. The role is the one the set-up's rules
  // know players by.
  const engine::Json dora = {{"name", "dora"}, {"password", "dora-test-pw"}, {"roles", {engine::kPlayerRole}}, {"type", "user"}};
  ASSERT_EQ(Raw("PUT", "/_users/org.couchdb.user:dora", engine::DumpCompact(dora), admin, pw).status, 201);

  // The set-up has two things to do for this account: make the database it lacks and bring version
  // 12 over from the shared collection.
  const engine::CouchDbToolResult r = engine::SetUpCouchDb({server->url, admin, pw, {}});
  ASSERT_TRUE(r.ok) << r.error;
  auto client = Client("dora", "dora-test-pw");
  auto mine = Read(*client, "users", "dora");
  ASSERT_EQ(mine->status, CloudStatus::Ok) << mine->error;
  // The ordinary client reads from the player's own database, so getting all of version 12 back
  // shows that the document was moved whole.
  EXPECT_EQ(mine->document, Doc(12));
  EXPECT_EQ(Raw("GET", "/users/dora", {}, PouchServer::kAlice, PouchServer::kAlicePassword).status, 401)
      << "the old collection is for admins only now";
}

TEST_F(CouchDbTest, TheSetUpLetsInThePagesOfTheGivenOriginsOnly) {
  const std::string admin = PouchServer::kAdmin, pw = PouchServer::kAdminPassword;
  // The fifth member holds the web origins whose pages may call the server; the empty braces
  // before it leave the fourth at its default.
  engine::CouchDbAdmin a{server->url, admin, pw, {}, {"http://127.0.0.1:8123", "https://play.example.org"}};
  const engine::CouchDbToolResult r = engine::SetUpCouchDb(a);
  ASSERT_TRUE(r.ok) << r.error;
  // The setting is read from the server anew at each call, so the same lambda serves before and
  // after the refused runs. The answer is a JSON string with a line end, hence the quotes and the
  // newline in the expected text.
  const auto origins = [&] { return Raw("GET", "/_config/cors/origins", {}, admin, pw).body; };
  EXPECT_EQ(origins(), "\"http://127.0.0.1:8123, https://play.example.org\"\n");
  // Browsers send the session cookie to another origin's server just when credentials are allowed,
  // so this belongs with the list of origins.
  EXPECT_EQ(Raw("GET", "/_config/cors/credentials", {}, admin, pw).body, "\"true\"\n");

  // What would open the server to other sites, or write more than one origin, is refused
  // before anything changes.
  for (const char* origin : {"*", "http://a.example/path", "http://a.example, http://b.example", "ftp://a.example", "http://",
                             "http://[::1", "http://a.example:80x", "http://a.example:", "a.example", "http://a.example\r\nx"}) {
    // The list is replaced by the one bad entry, so a good origin beside it cannot hide the
    // refusal.
    a.corsOrigins = {origin};
    const engine::CouchDbToolResult bad = engine::SetUpCouchDb(a);
    EXPECT_FALSE(bad.ok) << origin;
    // An empty list of steps means that the origins are checked before the first request that
    // changes something, which leaves no half-finished set-up behind.
    EXPECT_TRUE(bad.steps.empty()) << origin;
  }
  EXPECT_EQ(origins(), "\"http://127.0.0.1:8123, https://play.example.org\"\n");
  // An empty text means that there is no problem. These are close relatives of refused ones: a
  // bracketed address with its bracket closed, a host without a port, and a port made of digits
  // alone.
  for (const char* origin : {"http://[::1]:8080", "http://localhost", "https://a-b.example.org:443"})
    EXPECT_EQ(engine::CorsOriginProblem(origin), "") << origin;
}

}  // namespace
}  // namespace cloud_test

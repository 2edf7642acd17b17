// The CouchDB client against servers that fail: down, 5xx, 401, 409 for ever, bodies that are
// not JSON, a stall past the request timeout, and a shutdown with requests still out. Every one
// completes as a failure on the main thread; none crashes or hangs.
#include <gtest/gtest.h>

#include "cloud_wait.h"
#include "fault_server.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/plain_http.h"

namespace cloud_test {
namespace {

using engine::CloudStatus;

// The connection limit is fixed while the request timeout is the caller's choice: 10000 ms by
// default, 300 where a stall has to end soon, 600000 where the timeout must not be what ends the
// request. The password is an unusual word, so a search for it in an error text cannot hit by
// chance.
std::unique_ptr<engine::CouchDbCloud> Client(const std::string& url, long timeoutMs = 10000) {
  engine::CouchDbConfig c;
  c.url = url;
  c.user = "alice";
  c.password = "secret-pw";
  c.http.connectTimeoutMs = 2000;
  c.http.timeoutMs = timeoutMs;
  return std::make_unique<engine::CouchDbCloud>(c);
}

const engine::Json kDoc = {{"UpdateID", 1}};

TEST(CouchDbFaults, EveryWrongAnswerIsAFailureOfEveryRequest) {
  struct Case {
    const char* name;
    int status;
    const char* body;
  };
  const Case cases[] = {
      {"server error", 500, "{\"error\":\"internal\"}"},
      {"unavailable", 503, ""},
      {"unauthorized", 401, "{\"error\":\"unauthorized\"}"},
      {"conflict for ever", 409, "{\"error\":\"conflict\"}"},
      {"not JSON", 200, "<html>hello</html>"},
      {"cut-off JSON", 200, "{\"ok\":true,\"name\":"},
      {"JSON but not an object", 200, "[1,2,3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The server comes first because the client needs its URL, and so at the end of each round the
    // client is destroyed before the server it talks to.
    FaultServer server(c.status, c.body);
    auto client = Client(server.url());
    // The requests run one after another on one client, each waited for before the next starts.
    // The later ones still go out after the failed sign-in, and each has to report its own
    // failure.
    auto signIn = Await<engine::CloudSignInResult>([&](auto done) { client->SignInWithGameServicesCode("x", done); });
    auto read = Await<engine::CloudReadResult>([&](auto done) { client->ReadDocument("users", "alice", done); });
    auto write = Await<engine::CloudWriteResult>([&](auto done) { client->WriteDocument("users", "alice", kDoc, done); });
    auto top = Await<engine::LeaderboardResult>([&](auto done) { client->TopScores("b", 10, done); });
    // Await gives an empty optional when its 60 seconds run out, so this check has to stand before
    // the results are dereferenced.
    ASSERT_TRUE(signIn && read && write && top);
    EXPECT_EQ(signIn->status, CloudStatus::Failed);
    EXPECT_EQ(read->status, CloudStatus::Failed);
    EXPECT_EQ(write->status, CloudStatus::Failed);
    EXPECT_EQ(top->status, CloudStatus::Failed);
    for (const std::string* e : {&signIn->error, &read->error, &write->error, &top->error})
      EXPECT_EQ(e->find("secret-pw"), std::string::npos) << *e;
  }
}

TEST(CouchDbFaults, ADownServerFails) {
  int port;
  {
    // This server lives just long enough to yield a port number, and its end at the closing brace
    // leaves nothing of this test listening there. The last colon is the one before the port, as
    // the scheme has a colon too: a URL ending in ":4567" gives 4567.
    FaultServer gone(500, "");
    port = std::stoi(gone.url().substr(gone.url().rfind(':') + 1));
  }
  auto client = Client("http://127.0.0.1:" + std::to_string(port));
  auto read = Await<engine::CloudReadResult>([&](auto done) { client->ReadDocument("users", "alice", done); });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, CloudStatus::Failed);
  // The text tells a connection that got no reply from a server that replied with an error status.
  EXPECT_NE(read->error.find("no answer"), std::string::npos) << read->error;
}

TEST(CouchDbFaults, PlainHttpGoesOnlyToALiteralLoopbackAddressOrLocalhost) {
  struct Case {
    const char* url;
    bool refused;
  };
  // The table covers the decision alone, without a client or a request. An https URL passes
  // whatever its host is, since the rule concerns plain HTTP. In the last row the host is what
  // follows the @; the part before it is user information and must not count as loopback.
  const Case cases[] = {
      {"http://127.0.0.1:5984", false},
      {"http://127.200.3.4/", false},
      {"http://localhost:5984", false},
      {"http://LocalHost:5984", false},
      {"http://[::1]:5984", false},
      {"http://127.1:5984", false},  // libcurl connects to 127.0.0.1
      {"https://couch.example.org:6984", false},
      // Names that only look like this machine: each resolves wherever its owner likes.
      {"http://127.evil.example", true},
      {"http://127.0.0.1.example.com:5984", true},
      {"http://localhost.example.com", true},
      {"http://localhost.:5984", true},
      {"http://mylocalhost", true},
      {"http://[::ffff:10.0.0.1]", true},
      {"http://[::2]", true},
      {"http://128.0.0.1", true},
      {"http://10.0.0.1:5984", true},
      {"HTTP://couch.example.invalid", true},
      {"http://127.0.0.1@couch.example.invalid", true},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::PlainHttpToAnotherMachine(c.url), c.refused) << c.url;
}

TEST(CouchDbFaults, PlainHttpToAnotherMachineIsRefusedBeforeAnyLookup) {
  // .invalid never resolves, so a refusal that came from the network would say so instead.
  for (const char* url : {"http://127.evil.invalid:5984", "http://127.0.0.1.example.invalid", "http://localhost.invalid"}) {
    SCOPED_TRACE(url);
    auto client = Client(url);
    auto signIn = Await<engine::CloudSignInResult>([&](auto done) { client->SignInWithGameServicesCode("x", done); });
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->status, CloudStatus::Failed);
    // These words come from the client's own check of the URL, which is how the test knows that
    // the request ended before a name lookup.
    EXPECT_NE(signIn->error.find("use https"), std::string::npos) << signIn->error;
  }
}

TEST(CouchDbFaults, AStallEndsAtTheRequestTimeout) {
  FaultServer stall(0, "");
  // 300 ms lies far below the 60 seconds Await allows, so the client's timeout is what ends the
  // wait.
  auto client = Client(stall.url(), 300);
  auto read = Await<engine::CloudReadResult>([&](auto done) { client->ReadDocument("users", "alice", done); });
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, CloudStatus::Failed);
  EXPECT_NE(read->error.find("timed out"), std::string::npos) << read->error;
}

TEST(CouchDbFaults, AShutdownStopsTheRunningRequestAndCancelsTheQueuedOnes) {
  FaultServer stall(0, "");
  auto client = Client(stall.url(), 600000);
  // The completions write to these two by reference, so they must outlive the client's shutdown
  // and the drain that runs the callbacks.
  std::optional<engine::CloudReadResult> first, second;
  client->ReadDocument("users", "alice", [&](const engine::CloudReadResult& r) { first = r; });
  client->ReadDocument("users", "alice", [&](const engine::CloudReadResult& r) { second = r; });
  while (stall.requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  client.reset();  // would wait ten minutes if the running request were not stopped
  // Completions are delivered through the main thread's queue, so both optionals can still be
  // empty after the reset until this call runs what was queued.
  engine::MainThread::Drain();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, CloudStatus::Failed);
  // The two outcomes differ: a request already at the server ends as Failed, one that was still
  // waiting its turn as Cancelled.
  EXPECT_EQ(second->status, CloudStatus::Cancelled);
}

}  // namespace
}  // namespace cloud_test

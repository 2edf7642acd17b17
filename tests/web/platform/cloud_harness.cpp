// The cloud's HTTP client over the page's fetch, against the real pouchdb-server that run.mjs set
// up with the operator's tool (brickshot cloud setup --cors-origin). Built with threads: the
// client waits on worker threads while the page's main thread pumps the completions.
// Arguments: SERVER_URL PLAYER PASSWORD (allowed | foreign). Prints "RESULT ok" or FAIL lines.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/main_thread.h"
#include "platform/services/cloud/couchdb_cloud.h"
#include "platform/services/cloud/http_client.h"

namespace {

using engine::CloudStatus;

int failures = 0;
std::string url, player, password, mode;

void Expect(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL %s\n", what.c_str());
  std::fflush(stdout);
}

// Runs `start(done)` on the main thread and waits here for what `done` is given.
template <class Result, class Start>
Result OnMain(Start start) {
  auto promise = std::make_shared<std::promise<Result>>();
  auto answer = promise->get_future();
  engine::MainThread::Post([start, promise]() mutable { start([promise](Result r) { promise->set_value(std::move(r)); }); });
  if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    Expect(false, "no completion within a minute");
    std::printf("RESULT failed\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::hours(1));
  }
  return answer.get();
}

engine::HttpResponse Get(const std::string& target) {
  engine::HttpClient http({}, nullptr);
  engine::HttpRequest r;
  r.url = target;
  return http.Send(r);
}

std::unique_ptr<engine::CouchDbCloud> Client(const std::string& user, const std::string& pw) {
  engine::CouchDbConfig c;
  c.url = url;
  c.user = user;
  c.password = pw;
  return OnMain<std::unique_ptr<engine::CouchDbCloud>>([c](auto done) { done(std::make_unique<engine::CouchDbCloud>(c)); });
}

void Destroy(std::unique_ptr<engine::CouchDbCloud> cloud) {
  OnMain<bool>([&cloud](auto done) {
    cloud.reset();
    done(true);
  });
}

// The page's origin is let in: the game's own client signs in, keeps its progress, posts a
// score; the transport's refusals hold in the browser too.
void Allowed() {
  engine::HttpResponse root = Get(url + "/");
  Expect(root.status == 200, "the server answers this page: " + std::to_string(root.status) + " " + root.error);

  auto alice = Client(player, password);
  auto in = OnMain<engine::CloudSignInResult>([&](auto done) { alice->SignInWithGameServicesCode("", done); });
  Expect(in.status == CloudStatus::Ok && in.user.uid == player, "sign-in: " + in.error);
  const engine::Json doc = {{"UserId", player},
                            {"UserName", player},
                            {"UpdateID", 3},
                            {"HighScore", 41},
                            {"Chests", 1},
                            {"Coins", 250},
                            {"JsonInventory", "{\"Tiers\":[]}"}};
  auto wrote = OnMain<engine::CloudWriteResult>([&](auto done) { alice->WriteDocument("users", player, doc, done); });
  Expect(wrote.status == CloudStatus::Ok, "write: " + wrote.error);
  auto read = OnMain<engine::CloudReadResult>([&](auto done) { alice->ReadDocument("users", player, done); });
  Expect(read.status == CloudStatus::Ok && read.document == doc,
         "read back: " + read.error + " " + engine::DumpCompact(read.document));
  auto posted = OnMain<engine::CloudWriteResult>([&](auto done) { alice->PostScore("best", player, 41, done); });
  Expect(posted.status == CloudStatus::Ok, "post a score: " + posted.error);
  auto top = OnMain<engine::LeaderboardResult>([&](auto done) { alice->TopScores("best", 5, done); });
  Expect(top.status == CloudStatus::Ok && top.rows.size() == 1 && top.rows[0].playerId == player && top.rows[0].score == 41,
         "the leaderboard: " + top.error);
  Destroy(std::move(alice));

  auto wrong = Client(player, "not-the-password");
  auto refused = OnMain<engine::CloudSignInResult>([&](auto done) { wrong->SignInWithGameServicesCode("", done); });
  Expect(refused.status == CloudStatus::Failed, "a wrong password does not sign in");
  Expect(refused.error.find("not-the-password") == std::string::npos, "the error holds no password");
  Destroy(std::move(wrong));

  engine::HttpResponse plain = Get("http://192.0.2.1:5984/");
  Expect(plain.status == 0 && plain.error.find("only used for a server on this machine") != std::string::npos,
         "plain http off this machine is refused: " + plain.error);
  engine::HttpResponse nobody = Get("http://127.0.0.1:1/");
  Expect(nobody.status == 0 && !nobody.error.empty(), "no server: an error, not a status");

  // An answer past the bound is cut off, not kept: a document of 9 MiB in the player's own
  // database, read back.
  engine::HttpClient http({}, nullptr);
  engine::HttpRequest put;
  put.method = "PUT";
  put.url = url + "/" + engine::CouchDbPlayerDb(player) + "/big";
  put.user = player;
  put.password = password;
  put.body = "{\"filler\":\"" + std::string(9u << 20, 'x') + "\"}";
  engine::HttpResponse stored = http.Send(put);
  Expect(stored.status == 201, "a large document is stored: " + std::to_string(stored.status) + " " + stored.error);
  engine::HttpRequest get = put;
  get.method = "GET";
  get.body.clear();
  engine::HttpResponse big = http.Send(get);
  Expect(big.status == 0 && big.body.empty() && big.error.find("larger than") != std::string::npos,
         "a body past the bound is refused: " + big.error);
}

// A page of another origin: the browser keeps it out, since the tool let in only the other.
void Foreign() {
  engine::HttpResponse root = Get(url + "/");
  Expect(root.status == 0 && !root.error.empty(), "another origin's page gets no answer: " + std::to_string(root.status));
}

void Pump() { engine::MainThread::Drain(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::printf("FAIL arguments: SERVER_URL PLAYER PASSWORD MODE\nRESULT failed\n");
    return 1;
  }
  url = argv[1];
  player = argv[2];
  password = argv[3];
  mode = argv[4];
  // The main thread cannot wait for an exchange it would have to run itself.
  engine::HttpResponse onMain = Get(url + "/");
  Expect(onMain.status == 0 && onMain.error.find("main thread") != std::string::npos, "Send on the main thread is refused");
  std::thread([] {
    if (mode == "allowed") Allowed();
    else Foreign();
    std::printf(failures == 0 ? "RESULT ok\n" : "RESULT failed\n");
    std::fflush(stdout);
  }).detach();
  emscripten_set_main_loop(Pump, 0, 0);
  return 0;
}

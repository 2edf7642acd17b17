/*
 * Runs pouchdb-server as a child process on a free loopback port, polls it over HTTP until it
 * answers, then gives it an admin and two players. Get calls Start once and keeps the outcome, so
 * a failure stays in error and is not tried again. Start records the child's pid and its scratch
 * folder in two file-level variables, and Stop reads them when the process exits to end the one
 * and delete the other.
 */
#include "pouch_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/cloud/couchdb_setup.h"
#include "platform/services/cloud/http_client.h"
#include "platform/storage/json.h"

namespace cloud_test {

namespace {

pid_t child = 0;
std::filesystem::path workDir;

// Binding to port 0 lets the kernel pick an unused port, which getsockname reads back. The socket
// is closed again so that the server can bind the same number. 0 means that no port was found.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

void Stop() {
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = 0;
  }
  // The error_code overload keeps a failed delete from throwing while the process is exiting.
  std::error_code ec;
  if (!workDir.empty()) std::filesystem::remove_all(workDir, ec);
}

engine::HttpResponse Get(engine::HttpClient& http, const std::string& url) {
  engine::HttpRequest r;
  r.url = url;
  return http.Send(r);
}

std::string Start(PouchServer& s) {
  const char* server = BRICKSHOT_POUCHDB_SERVER;
  if (!std::filesystem::exists(server))
    return std::string("pouchdb-server is not installed at ") + server + " (./test.sh installs it with npm ci)";
  const int port = FreePort();
  if (!port) return "no free port on 127.0.0.1";
  workDir = std::filesystem::temp_directory_path() / ("brickshot-pouch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(workDir);
  std::atexit(Stop);
  const std::string portText = std::to_string(port);
  const std::string logFile = (workDir / "server.log").string();
  const pid_t parent = ::getpid();
  child = ::fork();
  if (child == 0) {
    // Dies with the test process, however that ends (a failed assertion, a crash, a kill).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Covers a parent that died between fork and prctl: its death signal would never come, but the
    // child already has another parent by then.
    if (::getppid() != parent) ::_exit(127);
    if (::chdir(workDir.c_str()) != 0) ::_exit(127);
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
      ::dup2(log, 1);
      ::dup2(log, 2);
    }
    ::execl(server, server, "--in-memory", "--host", "127.0.0.1", "--port", portText.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (child < 0) return "cannot start pouchdb-server";
  s.url = "http://127.0.0.1:" + portText;

  engine::HttpOptions o;
  o.connectTimeoutMs = 1000;
  o.timeoutMs = 10000;
  engine::HttpClient http(o, nullptr);
  // The time limit is checked between requests, so one slow request can run past the minute by up
  // to its own timeout.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (Get(http, s.url + "/").status == 200) break;
    if (std::chrono::steady_clock::now() > deadline) return "pouchdb-server did not answer within a minute";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // A fresh server is open to anyone; the set-up makes the admin its first.
  engine::CouchDbAdmin admin;
  admin.url = s.url;
  admin.user = PouchServer::kAdmin;
  admin.password = PouchServer::kAdminPassword;
  admin.http = o;
  const engine::CouchDbToolResult setup = engine::SetUpCouchDb(admin);
  if (!setup.ok) return "setup: " + setup.error;
  s.firstSetupSteps = setup.steps;
  for (auto [name, password] :
       {std::pair{PouchServer::kAlice, PouchServer::kAlicePassword}, std::pair{PouchServer::kBob, PouchServer::kBobPassword}}) {
    const engine::CouchDbToolResult added = engine::AddCouchDbPlayer(admin, name, password);
    if (!added.ok) return std::string("cannot make the player ") + name + ": " + added.error;
  }
  return {};
}

}  // namespace

// The function-local static runs the lambda on the first call, and later calls return the same
// object whether or not the start worked.
PouchServer& PouchServer::Get() {
  static PouchServer server = [] {
    PouchServer s;
    s.error = Start(s);
    return s;
  }();
  return server;
}

}  // namespace cloud_test

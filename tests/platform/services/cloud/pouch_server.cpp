/*
 * Starts a pouchdb-server child process on the first call of Get() and prepares it for the tests.
 * The order is fixed: wait until it answers, create the admin while the server is still open to
 * everyone, run the game's setup as that admin, then add the two players. A failing step ends the
 * sequence with a text that Get() keeps in `error`. The child's process id and its work folder are
 * shared with an exit handler, which kills the one and deletes the other.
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

// Stays 0 until the fork and after Stop. A failed fork leaves -1, which must not reach kill(),
// where it would mean every process.
pid_t child = 0;
std::filesystem::path workDir;

// Binding to port 0 lets the system pick a free port, which getsockname then reads back. Returns 0
// on failure.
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

// The server is killed and waited for before its folder goes, so it can no longer write there. The
// error code keeps remove_all from throwing while the process exits.
void Stop() {
  if (child > 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = 0;
  }
  std::error_code ec;
  if (!workDir.empty()) std::filesystem::remove_all(workDir, ec);
}

// Pass `admin` as false for requests made before the admin account exists.
engine::HttpResponse Send(engine::HttpClient& http, const std::string& method, const std::string& url,
                          const std::string& body = {}, bool admin = true) {
  engine::HttpRequest r;
  r.method = method;
  r.url = url;
  r.body = body;
  if (admin) {
    r.user = PouchServer::kAdmin;
    r.password = PouchServer::kAdminPassword;
  }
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
  // Registered before the fork, so every later early return is cleaned up as well.
  std::atexit(Stop);
  // Both texts are built before the fork, which leaves the child with little more than system
  // calls to make before it becomes the server.
  const std::string portText = std::to_string(port);
  const std::string logFile = (workDir / "server.log").string();
  child = ::fork();
  if (child == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The child leaves with _exit and not exit, which would run the inherited Stop handler and
    // delete the parent's folder.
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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (Send(http, "GET", s.url + "/", {}, false).status == 200) break;
    if (std::chrono::steady_clock::now() > deadline) return "pouchdb-server did not answer within a minute";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The first admin ends the open "admin party" that a fresh server starts in.
  engine::HttpResponse admin = Send(http, "PUT", s.url + "/_config/admins/" + PouchServer::kAdmin,
                                    engine::DumpCompact(engine::Json(PouchServer::kAdminPassword)), false);
  if (admin.status != 200) return "cannot make the admin: HTTP " + std::to_string(admin.status);
  const engine::CouchDbSetupResult setup = engine::SetUpCouchDb(s.url, PouchServer::kAdmin, PouchServer::kAdminPassword, o);
  if (!setup.ok) return "setup: " + setup.error;
  for (auto [name, password] :
       {std::pair{PouchServer::kAlice, PouchServer::kAlicePassword}, std::pair{PouchServer::kBob, PouchServer::kBobPassword}}) {
    engine::Json user = {{"name", name}, {"password", password}, {"roles", {engine::kPlayerRole}}, {"type", "user"}};
    // CouchDB requires a user's document id to be this prefix followed by the same name as in the
    // document.
    engine::HttpResponse r = Send(http, "PUT", s.url + "/_users/org.couchdb.user:" + name, engine::DumpCompact(user));
    if (r.status != 201 && r.status != 202) return std::string("cannot make the player ") + name;
  }
  return {};
}

}  // namespace

PouchServer& PouchServer::Get() {
  // A function-local static is initialised once, even with several threads. A failed start is kept
  // too, so later tests get the same error at once instead of another try.
  static PouchServer server = [] {
    PouchServer s;
    s.error = Start(s);
    return s;
  }();
  return server;
}

}  // namespace cloud_test

// FakeCouch: just enough of a CouchDB server on 127.0.0.1 for one player's progress document:
// `_session` signs anyone in, and the document `users` of the player's database answers with the
// body the test gives it, whatever that holds, until a PUT replaces it. It may start down (the
// port refuses connections) and come up later on the same port.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace couch_game {

// Serves HTTP from one background thread: Loop accepts a connection, and Serve reads one request,
// answers it and closes. The constructor binds a loopback port and starts the thread, which idles
// until Up makes the socket listen. The test's thread and the server's share the document under a
// mutex, and the flags and counters as atomics. The destructor raises the stop flag and joins the
// thread before it closes the socket, so the thread never polls a closed descriptor.
class FakeCouch {
 public:
  // The path is built from `player` before the name is moved away; this holds because docPath_ is
  // declared ahead of player_, and members are initialised in that order.
  FakeCouch(std::string player, bool up) : docPath_("/" + PlayerDb(player) + "/users"), player_(std::move(player)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The port stays zero, which lets the system pick a free one; getsockname then reads the
    // choice back into the same struct.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (up) Up();
    // Started last, when the socket and port are set.
    thread_ = std::thread([this] { Loop(); });
  }
  ~FakeCouch() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  /// Until now a bound socket that does not listen: every connection was refused.
  void Up() {
    ::listen(fd_, 16);
    // Set after listen, so Loop does not poll a socket that is not listening yet.
    up_ = true;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  /// The progress document's body as stored; nullopt: there is none (404).
  void SetDocument(std::optional<std::string> body) {
    std::lock_guard lock(mu_);
    doc_ = std::move(body);
  }
  std::optional<std::string> document() const {
    std::lock_guard lock(mu_);
    return doc_;
  }
  int puts() const { return puts_.load(); }
  int requests() const { return requests_.load(); }

 private:
  // CouchDB's name for a per-user database: the prefix, then each byte of the name as two hex
  // digits. "alice" gives userdb-616c696365.
  static std::string PlayerDb(const std::string& name) {
    static const char* hex = "0123456789abcdef";
    std::string db = "userdb-";
    // Unsigned, so a byte above 127 cannot give a negative index.
    for (unsigned char c : name) {
      db += hex[c >> 4];
      db += hex[c & 15];
    }
    return db;
  }
  void Loop() {
    while (!stop_) {
      if (!up_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      // The 20 ms limit lets the loop notice the stop flag while no one connects.
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c >= 0) Serve(c);
    }
  }
  void Serve(int c) {
    std::string in;
    char buf[4096];
    std::size_t end = std::string::npos, length = 0;
    while (!stop_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(c, buf, sizeof buf);
      if (n <= 0) break;
      in.append(buf, static_cast<std::size_t>(n));
      end = in.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      // Both spellings are 16 characters long, so at + 16 is the first digit. A match beyond `end`
      // lies in the body and does not count.
      for (const char* h : {"Content-Length: ", "content-length: "})
        if (const std::size_t at = in.find(h); at != std::string::npos && at < end) length = std::stoul(in.substr(at + 16));
      // A request may arrive in pieces; it is complete once the headers, the four bytes of the
      // blank line and the whole body are in.
      if (in.size() >= end + 4 + length) break;
    }
    ++requests_;
    const std::string method = in.substr(0, in.find(' '));
    const std::size_t pathAt = method.size() + 1;
    const std::string path = in.substr(pathAt, in.find(' ', pathAt) - pathAt);
    const std::string body = end == std::string::npos ? std::string() : in.substr(end + 4, length);
    // The default answer covers unknown paths as well as a player with no document.
    int status = 404;
    std::string out = "{\"error\":\"not_found\",\"reason\":\"missing\"}", extra;
    if (method == "POST" && path == "/_session") {
      status = 200;
      out = "{\"ok\":true,\"name\":\"" + player_ + "\",\"roles\":[\"player\"]}";
      extra = "Set-Cookie: AuthSession=fake-cookie; Version=1; Path=/; HttpOnly\r\n";
    } else if (path == docPath_ && method == "GET") {
      std::lock_guard lock(mu_);
      if (doc_) {
        status = 200;
        out = *doc_;
      }
    } else if (path == docPath_ && method == "PUT") {
      std::lock_guard lock(mu_);
      // The body is stored before the count rises, so a test that sees the new count also reads
      // the new document. No revision is checked.
      doc_ = body;
      ++puts_;
      status = 201;
      out = "{\"ok\":true,\"id\":\"users\",\"rev\":\"" + std::to_string(puts_.load()) + "-fake\"}";
    }
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" + extra +
                               "Content-Length: " + std::to_string(out.size()) + "\r\nConnection: close\r\n\r\n" + out;
    [[maybe_unused]] const ssize_t w = ::write(c, answer.data(), answer.size());
    ::close(c);
  }

  std::string docPath_, player_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> up_{false}, stop_{false};
  std::atomic<int> requests_{0}, puts_{0};
  mutable std::mutex mu_;
  std::optional<std::string> doc_;
  std::thread thread_;
};

}  // namespace couch_game

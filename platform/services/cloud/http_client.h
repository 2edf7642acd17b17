// HttpClient: one HTTP exchange at a time over libcurl, for the worker thread of a cloud client.
// TLS peers and host names are always verified; only http and https are spoken; redirects are
// not followed; plain http goes only to this machine (plain_http.h has the rule) and never
// through a proxy; every exchange has a connect and a whole-request timeout and gives up as soon
// as its owner shuts down. Nothing here logs: bodies, cookies and credentials stay in memory.
//
// In the browser (http_client_fetch.cpp) the page's fetch() does the exchange: the browser's
// trust and proxy settings apply, the timeout is one for the whole exchange, and cookies are the
// browser's: a page can neither read a server's session cookie nor send one of its own, so
// `cookie` is not sent (the browser's jar sends the session) and a sign-in's `authSession` is
// kBrowserHeldSession. The server must allow the page's origin with credentials (CORS: the
// set-up tool writes that) and, for the jar to keep the cookie, be on the page's site.
#pragma once
#include <atomic>
#include <string>
#include <vector>

namespace engine {

/// The `authSession` of a sign-in in the browser: the cookie is in the browser's jar, not here.
inline constexpr const char* kBrowserHeldSession = "(held by the browser)";

struct HttpOptions {
  long connectTimeoutMs = 5000;
  long timeoutMs = 15000;
  /// An extra CA bundle to trust (empty: the system's).
  std::string caFile;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;    ///< sent as application/json when not empty
  std::string cookie;  ///< "NAME=VALUE" sent as the Cookie header, when not empty
  /// Basic authentication (admin tools only; the game signs in through a session).
  std::string user, password;
};

struct HttpResponse {
  long status = 0;  ///< 0: no answer (see error)
  std::string body;
  std::string authSession;  ///< the value of an AuthSession cookie the server set
  std::string error;        ///< transport failure: refused, timed out, TLS, body too large
};

class HttpClient {
 public:
  /// Bodies longer than this are refused: a broken or hostile server cannot fill memory.
  static constexpr std::size_t kMaxBody = 8u << 20;

  /// `stop`: when it turns true, a running exchange ends with an error (may be null).
  HttpClient(HttpOptions options, const std::atomic<bool>* stop);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpResponse Send(const HttpRequest& request);
  /// `text` escaped for one path segment of a URL.
  std::string Escape(const std::string& text);

 private:
  HttpOptions options_;
  const std::atomic<bool>* stop_;
  void* curl_ = nullptr;
};

}  // namespace engine

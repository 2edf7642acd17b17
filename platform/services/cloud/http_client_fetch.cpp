// HttpClient in the browser. The cloud's worker thread waits for each exchange while the page's
// main thread runs it with fetch(): a page's network calls are asynchronous, and only the main
// thread's fetch can refuse a redirect outright and be aborted. The browser verifies TLS with its
// own trust (caFile is not used), and keeps the session cookie in its jar, where a page cannot
// read it: see kBrowserHeldSession.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/services/cloud/http_client.h"
#include "platform/services/cloud/plain_http.h"

namespace engine {
namespace {

struct Exchange {
  HttpRequest request;
  HttpOptions options;
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  HttpResponse response;
};

// Exchanges by id, from the worker's start to the main thread's answer or the worker's giving up.
std::mutex registryMu;
std::map<int, std::shared_ptr<Exchange>> registry;
int lastId = 0;

std::shared_ptr<Exchange> Find(int id) {
  std::lock_guard lock(registryMu);
  auto it = registry.find(id);
  return it == registry.end() ? nullptr : it->second;
}

void Forget(int id) {
  std::lock_guard lock(registryMu);
  registry.erase(id);
}

}  // namespace
}  // namespace engine

// Runs on the main thread; answers through brickshot_http_done. A body over `maxBody` is cut off.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(void, brickshot_http_start,
      (int id, const char* method, const char* url, const std::uint8_t* body, std::size_t bodySize, const char* user,
       const char* password, int timeoutMs, std::size_t maxBody),
      {
        var http = Module.brickshotHttp || (Module.brickshotHttp = {aborts: {}});
        var controller = new AbortController();
        var why = "";
        http.aborts[id] = function(reason) {
          why = reason;
          controller.abort();
        };
        var timer = setTimeout(function() { http.aborts[id]("the server did not answer within " + timeoutMs + " ms"); },
                               timeoutMs);
        var finished = false;
        var finish = function(status, bytes, error) {
          if (finished) return;
          finished = true;
          clearTimeout(timer);
          delete http.aborts[id];
          var bp = 0, ep = 0;
          if (bytes && bytes.length) {
            bp = _malloc(bytes.length);
            HEAPU8.set(bytes, bp);
          }
          if (error) {
            var n = lengthBytesUTF8(error) + 1;
            ep = _malloc(n);
            stringToUTF8(error, ep, n);
          }
          Module["_brickshot_http_done"](id, status, bp, bytes ? bytes.length : 0, ep);
        };
        var headers = {"Accept" : "application/json"};
        if (bodySize) headers["Content-Type"] = "application/json";
        var userText = UTF8ToString(user);
        if (userText) {
          // Basic credentials as bytes: btoa takes one byte per character.
          var utf8 = unescape(encodeURIComponent(userText + ":" + UTF8ToString(password)));
          headers["Authorization"] = "Basic " + btoa(utf8);
        }
        var init = {
          method : UTF8ToString(method),
          headers : headers,
          credentials : "include",  // the session cookie lives in the browser's jar
          redirect : "manual",
          cache : "no-store",
          signal : controller.signal,
        };
        if (bodySize) init.body = HEAPU8.slice(body, body + bodySize);  // a copy: the heap may be shared
        fetch(UTF8ToString(url), init)
            .then(function(response) {
              if (response.type === "opaqueredirect") {
                finish(0, null, "the server answered with a redirect, which is not followed");
                return;
              }
              var reader = response.body.getReader(), chunks = [], total = 0;
              var pump = function() {
                return reader.read().then(function(part) {
                  if (part.done) {
                    var all = new Uint8Array(total), at = 0;
                    chunks.forEach(function(c) {
                      all.set(c, at);
                      at += c.length;
                    });
                    finish(response.status, all, "");
                    return;
                  }
                  total += part.value.length;
                  if (total > maxBody) {
                    why = "the answer was larger than " + maxBody + " bytes";
                    controller.abort();
                    finish(0, null, why);
                    return;
                  }
                  chunks.push(part.value);
                  return pump();
                });
              };
              return pump();
            })
            .catch(function(e) {
              if (!why && e && e.name === "AbortError") why = "stopped";
              // The browser does not say why a fetch failed: refused, unknown host, TLS, or a
              // server that does not let this page's origin in (CORS).
              finish(0, null, why || ("no answer (" + e.message + "): the server is down, unreachable, or does not " +
                                      "allow this page (CORS)"));
            });
      });

EM_JS(void, brickshot_http_abort, (int id), {
  var http = Module.brickshotHttp;
  if (http && http.aborts[id]) http.aborts[id]("stopped");
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void brickshot_http_done(int id, int status, std::uint8_t* body, std::size_t size, char* error) {
  if (auto ex = engine::Find(id)) {
    std::lock_guard lock(ex->mu);
    ex->response.status = status;
    if (body) ex->response.body.assign(reinterpret_cast<const char*>(body), size);
    if (error) ex->response.error = error;
    ex->done = true;
    ex->cv.notify_all();
  }
  std::free(body);
  std::free(error);
}

namespace engine {
namespace {

void StartOnMainThread(int id) {
  auto ex = Find(id);
  if (!ex) return;  // the worker gave up before the main thread got here
  const HttpRequest& r = ex->request;
  brickshot_http_start(id, r.method.c_str(), r.url.c_str(), reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size(),
                       r.user.c_str(), r.password.c_str(), static_cast<int>(ex->options.timeoutMs), HttpClient::kMaxBody);
}

void AbortOnMainThread(int id) { brickshot_http_abort(id); }

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
         c == '~';
}

}  // namespace

HttpClient::HttpClient(HttpOptions options, const std::atomic<bool>* stop) : options_(std::move(options)), stop_(stop) {}

HttpClient::~HttpClient() { (void)curl_; }  // the desktop's handle; no such thing here

// As libcurl's: every byte but the unreserved ones as %XX.
std::string HttpClient::Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  if (PlainHttpToAnotherMachine(request.url)) {
    response.error = "plain http is only used for a server on this machine; use https";
    return response;
  }
  if (emscripten_is_main_browser_thread()) {
    // It would wait for itself: the answer comes on this thread.
    response.error = "an HTTP exchange cannot wait on the page's main thread";
    return response;
  }
  auto ex = std::make_shared<Exchange>();
  ex->request = request;
  ex->options = options_;
  int id = 0;
  {
    std::lock_guard lock(registryMu);
    id = ++lastId;
    registry[id] = ex;
  }
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, StartOnMainThread, id);
  // The page's own timer ends the exchange; this bound only covers a main thread that never
  // runs it (a page that hangs).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.timeoutMs) + std::chrono::seconds(5);
  std::unique_lock lock(ex->mu);
  while (!ex->done) {
    if (stop_ && stop_->load()) {
      lock.unlock();
      emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, AbortOnMainThread, id);
      Forget(id);
      response.error = "stopped";
      return response;
    }
    if (std::chrono::steady_clock::now() > giveUp) {
      lock.unlock();
      emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, AbortOnMainThread, id);
      Forget(id);
      response.error = "the page did not run the exchange";
      return response;
    }
    ex->cv.wait_for(lock, std::chrono::milliseconds(50));
  }
  response = std::move(ex->response);
  lock.unlock();
  Forget(id);
  // The AuthSession cookie a sign-in sets stays in the browser's jar, out of the page's reach.
  if (response.status >= 200 && response.status < 300 && request.method == "POST" && request.url.size() >= 9 &&
      request.url.compare(request.url.size() - 9, 9, "/_session") == 0) {
    response.authSession = kBrowserHeldSession;
  }
  return response;
}

}  // namespace engine

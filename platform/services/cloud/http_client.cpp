/*
 * Runs one blocking HTTP exchange over a libcurl handle that is made on first use and kept between
 * calls, so connections can be reused. Send sets the handle up afresh; while easy_perform runs,
 * the callbacks gather the body and session cookie in a Transfer on Send's stack and poll the
 * owner's stop flag. Body and cookie reach the response only after success, and a failure gives an
 * error text instead. Escape borrows the same handle, so the two must not overlap on one client.
 */
#include "platform/services/cloud/http_client.h"

#include <string_view>

#include "platform/services/cloud/curl_library.h"
#include "platform/services/cloud/plain_http.h"

namespace engine {

namespace {

struct Transfer {
  std::string body;
  std::string authSession;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t len = size * n;
  // Checked before appending, so the body never exceeds the limit: with 8,388,600 bytes held, 8
  // more fit and 9 end the transfer. The flag lets Send tell this from other write errors.
  if (t->body.size() + len > HttpClient::kMaxBody) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, len);
  return len;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t len = size * n;
  // libcurl passes one header line at a time without a terminating null, so the length must be
  // given.
  std::string line(data, len);
  constexpr std::string_view kSetCookie = "set-cookie:";
  if (line.size() > kSetCookie.size()) {
    std::string head = line.substr(0, kSetCookie.size());
    // Header names are case-insensitive, so a lowered copy is compared; the cookie's value keeps
    // its case.
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kSetCookie) {
      std::string v = line.substr(kSetCookie.size());
      v.erase(0, v.find_first_not_of(" \t"));
      constexpr std::string_view kName = "AuthSession=";
      if (v.compare(0, kName.size(), kName) == 0) {
        // "Set-Cookie: AuthSession=abc; Path=/" yields "abc". The line end also stops the search,
        // for a cookie without attributes. A later AuthSession header replaces an earlier one.
        const std::size_t end = v.find_first_of(";\r\n", kName.size());
        t->authSession = v.substr(kName.size(), end == std::string::npos ? std::string::npos : end - kName.size());
      }
    }
  }
  return len;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // Any value but 0 makes easy_perform return CURLE_ABORTED_BY_CALLBACK, which Send reports as
  // "stopped".
  return t->stop && t->stop->load() ? 1 : 0;
}

}  // namespace

HttpClient::HttpClient(HttpOptions options, const std::atomic<bool>* stop) : options_(std::move(options)), stop_(stop) {}

HttpClient::~HttpClient() {
  // The handle is null when neither Send nor Escape ever made one.
  if (curl_) Curl()->easy_cleanup(static_cast<CURL*>(curl_));
}

std::string HttpClient::Escape(const std::string& text) {
  const CurlLibrary* curl = Curl();
  if (!curl) return {};
  if (!curl_) curl_ = curl->easy_init();
  if (!curl_) return {};
  // "a/b" becomes "a%2Fb", so the slash cannot split the path segment. libcurl allocates the
  // result, which must go back through its own free.
  char* e = curl->easy_escape(static_cast<CURL*>(curl_), text.data(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl->free(e);
  return out;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  std::string why;
  const CurlLibrary* curl = Curl(&why);
  if (!curl) {
    response.error = why;
    return response;
  }
  if (!curl_) curl_ = curl->easy_init();
  CURL* c = static_cast<CURL*>(curl_);
  if (!c) {
    response.error = "cannot start an HTTP exchange";
    return response;
  }
  // Refused before any option is set, so neither body nor credentials leave for such an address.
  if (PlainHttpToAnotherMachine(request.url)) {
    response.error = "plain http is only used for a server on this machine; use https";
    return response;
  }
  // Keeps the live connection, drops every option of the last exchange.
  curl->easy_reset(c);

  // libcurl gets pointers to this and to errbuf, so both must outlive easy_perform.
  Transfer t;
  t.stop = stop_;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  headers = curl->slist_append(headers, "Accept: application/json");
  if (!request.body.empty()) headers = curl->slist_append(headers, "Content-Type: application/json");

  curl->easy_setopt(c, CURLOPT_URL, request.url.c_str());
  // Replaces just the method word, so a PUT can carry its body through the POSTFIELDS options
  // below.
  curl->easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  curl->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl->easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
  // A proxy from the environment would take a plain-http exchange off this machine.
  if (IsPlainHttp(request.url)) curl->easy_setopt(c, CURLOPT_PROXY, "");
  // The connect time counts towards the whole timeout: with the defaults, 5 s spent connecting
  // leaves 10 s for the rest.
  curl->easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl->easy_setopt(c, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  curl->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS timeouts
  curl->easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl->easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl->easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
  curl->easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl->easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
  curl->easy_setopt(c, CURLOPT_HEADERDATA, &t);
  // Progress reporting is off by default; without this OnProgress is not called and stop goes
  // unseen.
  curl->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl->easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  if (!request.body.empty()) {
    // libcurl keeps this pointer without copying, so request.body must stay unchanged until
    // easy_perform returns. The explicit size lets the body contain null bytes.
    curl->easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    curl->easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  const std::string cookie = request.cookie.empty() ? std::string() : "AuthSession=" + request.cookie;
  if (!cookie.empty()) curl->easy_setopt(c, CURLOPT_COOKIE, cookie.c_str());
  if (!request.user.empty()) {
    curl->easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl->easy_setopt(c, CURLOPT_USERNAME, request.user.c_str());
    curl->easy_setopt(c, CURLOPT_PASSWORD, request.password.c_str());
  }

  const CURLcode rc = curl->easy_perform(c);
  // The list is not copied by libcurl, so it can be freed only once the exchange is over, and
  // before either return.
  curl->slist_free_all(headers);
  if (rc != CURLE_OK) {
    // Tested first, because libcurl itself reports just a failed write.
    if (t.tooLarge) response.error = "the answer was larger than " + std::to_string(kMaxBody) + " bytes";
    else if (rc == CURLE_ABORTED_BY_CALLBACK) response.error = "stopped";
    else response.error = errbuf[0] ? errbuf : curl->easy_strerror(rc);
    return response;
  }
  // A 404 or 500 also gets here with an empty error: callers must check the status too.
  curl->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(t.body);
  response.authSession = std::move(t.authSession);
  return response;
}

}  // namespace engine

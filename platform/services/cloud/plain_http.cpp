#include "platform/services/cloud/plain_http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstring>
#include <string_view>

namespace engine {

namespace {

struct ParsedUrl {
  bool ok = false;
  std::string scheme, host;
};

// The scheme and host as libcurl will connect to them (it lowercases the scheme and writes an
// IPv4 address in its dotted form, so `127.1` and `0x7f.0.0.1` are the same 127.0.0.1 here).
ParsedUrl Parse(const std::string& url) {
  ParsedUrl out;
  CURLU* u = curl_url();
  if (!u) return out;
  char* scheme = nullptr;
  char* host = nullptr;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    out.ok = true;
    out.scheme = scheme;
    out.host = host;
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return out;
}

bool LoopbackHost(std::string_view host) {
  if (host.size() == 9) {
    bool same = true;
    for (std::size_t i = 0; i < 9; ++i) same = same && (host[i] | 0x20) == "localhost"[i];
    if (same) return true;
  }
  const std::string text(host);
  in_addr v4{};
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    in6_addr v6{};
    const std::string inner = text.substr(1, text.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
  }
  return false;
}

}  // namespace

bool PlainHttpToAnotherMachine(const std::string& url) {
  const ParsedUrl p = Parse(url);
  return p.ok && p.scheme == "http" && !LoopbackHost(p.host);
}

bool IsPlainHttp(const std::string& url) {
  const ParsedUrl p = Parse(url);
  return p.ok && p.scheme == "http";
}

}  // namespace engine

/*
 * Both public functions split the URL with ParseUrlParts and then judge the scheme and host as
 * text, and a URL that does not parse gives false from each.
 */
#include "platform/services/cloud/plain_http.h"

#include <arpa/inet.h>

#include <cstring>
#include <string_view>

#include "platform/services/cloud/url_parts.h"

namespace engine {

namespace {

bool LoopbackHost(std::string_view host) {
  if (host.size() == 9) {
    bool same = true;
    // Setting bit 0x20 folds ASCII capitals to lowercase, so `LOCALHOST` matches too.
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
  const std::optional<UrlParts> p = ParseUrlParts(url);
  return p && p->scheme == "http" && !LoopbackHost(p->host);
}

bool IsPlainHttp(const std::string& url) {
  const std::optional<UrlParts> p = ParseUrlParts(url);
  return p && p->scheme == "http";
}

}  // namespace engine

#include <curl/curl.h>

#include "platform/services/cloud/url_parts.h"

namespace engine {

// libcurl lowercases the scheme and writes an IPv4 address in its dotted form, so `127.1` and
// `0x7f.0.0.1` are the same 127.0.0.1 here.
std::optional<UrlParts> ParseUrlParts(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  char* scheme = nullptr;
  char* host = nullptr;
  std::optional<UrlParts> out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    out = UrlParts{scheme, host};
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return out;
}

}  // namespace engine

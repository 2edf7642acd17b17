#include "platform/services/cloud/url_parts.h"

#include "platform/services/cloud/curl_library.h"

namespace engine {

// libcurl lowercases the scheme and writes an IPv4 address in its dotted form, so `127.1` and
// `0x7f.0.0.1` are the same 127.0.0.1 here.
std::optional<UrlParts> ParseUrlParts(const std::string& url) {
  const CurlLibrary* curl = Curl();
  if (!curl) return std::nullopt;
  CURLU* u = curl->url();
  if (!u) return std::nullopt;
  char* scheme = nullptr;
  char* host = nullptr;
  std::optional<UrlParts> out;
  if (curl->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && curl->url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    out = UrlParts{scheme, host};
  }
  curl->free(scheme);
  curl->free(host);
  curl->url_cleanup(u);
  return out;
}

}  // namespace engine

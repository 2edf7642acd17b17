#include <emscripten.h>

#include <cstdlib>

#include "platform/services/cloud/url_parts.h"

// "scheme host" from the browser's URL parser (lowercase scheme without its colon; IPv4 in dotted
// form, IPv6 in brackets, as for libcurl), malloc'd; null when it cannot parse the text.
// JavaScript, which clang-format would take for C++.
// clang-format off
EM_JS(char*, brickshot_url_parts, (const char* url), {
  var u;
  try {
    u = new URL(UTF8ToString(url));
  } catch (e) {
    return 0;
  }
  var text = u.protocol.slice(0, -1) + " " + u.hostname;
  var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

namespace engine {

std::optional<UrlParts> ParseUrlParts(const std::string& url) {
  char* p = brickshot_url_parts(url.c_str());
  if (!p) return std::nullopt;
  const std::string text = p;
  std::free(p);
  const std::size_t space = text.find(' ');
  return UrlParts{text.substr(0, space), text.substr(space + 1)};
}

}  // namespace engine

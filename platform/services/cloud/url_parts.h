// A URL's scheme and host as the HTTP client will connect to them: libcurl's parser on the
// desktop, the browser's URL parser in the page (each the one its client uses).
#pragma once
#include <optional>
#include <string>

namespace engine {

struct UrlParts {
  std::string scheme;  ///< lowercase
  std::string host;    ///< an IPv4 address in dotted form, an IPv6 one in brackets, or a name
};

/// Nothing when the client could not parse `url`.
std::optional<UrlParts> ParseUrlParts(const std::string& url);

}  // namespace engine

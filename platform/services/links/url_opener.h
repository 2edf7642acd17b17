// Opening a web link with the system. Game code calls OpenUrl; the desktop front end installs
// the system's opener, headless runs keep the default one, which only logs.
#pragma once
#include <string>

namespace engine {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Hands an already checked http(s) link to whatever opens it; false when that failed.
  virtual bool Open(const std::string& url) = 0;
};

/// True for an http:// or https:// link with a host and no spaces or control characters. Other
/// schemes (file:, javascript:, custom app links) could start local programs, so they are refused.
bool IsOpenableUrl(const std::string& url);

/// Opens `url` through the installed opener. A link that is not openable is refused with the log
/// line "OpenUrl: refused <url>"; false then, or when the opener fails.
bool OpenUrl(const std::string& url);

/// The opener OpenUrl uses from now on (not owned); null restores the default, which logs
/// "OpenUrl: <url>" and opens nothing.
void SetUrlOpener(UrlOpener* opener);

}  // namespace engine

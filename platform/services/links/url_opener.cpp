/*
 * Checks a link's form before any opener sees it. OpenUrl calls IsOpenableUrl first, then uses the
 * installed opener or the logging fallback.
 */
#include "platform/services/links/url_opener.h"

#include <cctype>

#include "platform/core/log.h"

namespace engine {

namespace {

class LoggingOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    Log::Info("OpenUrl: " + url);
    return true;
  }
};

UrlOpener* g_opener = nullptr;

// Only s is lowered, so prefix must already be lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i]; ++i)
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  std::size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) hostStart = 8;
  else if (StartsWithNoCase(url, "http://")) hostStart = 7;
  else return false;
  if (hostStart >= url.size() || url[hostStart] == '/') return false;
  for (char ch : url) {
    // Without the cast, UTF-8 bytes could be negative where char is signed and be refused as
    // control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    // Cuts a refused link to 200 bytes so it cannot flood the log.
    std::string shown = url.substr(0, 200);
    for (char& ch : shown)
      if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';  // keep the log one line
    Log::Error("OpenUrl: refused " + shown);
    return false;
  }
  static LoggingOpener fallback;
  UrlOpener* opener = g_opener ? g_opener : &fallback;
  return opener->Open(url);
}

void SetUrlOpener(UrlOpener* opener) { g_opener = opener; }

}  // namespace engine

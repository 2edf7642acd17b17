// Only web links reach the system's opener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/links/url_opener.h"

namespace engine {
namespace {

// Stands in for the system's opener: it keeps each link it is given and reports success, so no
// browser starts.
class Recorder final : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

TEST(UrlOpener, OnlyHttpAndHttpsWithAHost) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/A?b=c", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@b.c", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {"", false},
      {"httpsx://example.com", false},
      {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpener, RefusedLinksNeverReachTheOpener) {
  Recorder rec;
  SetUrlOpener(&rec);
  // Empties the log, so the messages found below come from this test.
  Log::Clear();
  EXPECT_TRUE(OpenUrl("https://example.com/store"));
  EXPECT_FALSE(OpenUrl("file:///home"));
  EXPECT_EQ(rec.opened, (std::vector<std::string>{"https://example.com/store"}));
  EXPECT_TRUE(Log::Contains("OpenUrl: refused file:///home"));
  // The opener was set as a plain pointer to a local, so it is taken out before `rec` goes away.
  SetUrlOpener(nullptr);
  // Without an installed opener the link is only logged.
  EXPECT_TRUE(OpenUrl("https://example.com/x"));
  EXPECT_TRUE(Log::Contains("OpenUrl: https://example.com/x"));
  // Still one link: the last call did not reach the removed recorder.
  EXPECT_EQ(rec.opened.size(), 1u);
}

}  // namespace
}  // namespace engine

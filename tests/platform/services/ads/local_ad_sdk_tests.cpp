// The local simulated ad SDK: the events of a video in a real SDK's order, the close control that
// only works once the video has ended, availability and fill from the settings, loads that take
// time, and the app key that never reaches the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/ads/ad_settings.h"
#include "platform/services/ads/fake_ad_sdk.h"
#include "platform/services/ads/local_ad_sdk.h"

namespace {

using engine::AdKind;
using engine::LocalAdConfig;
using engine::LocalAdSdk;

// Runs the simulated ad SDK against recorded expectations, with time moved forward by explicit
// ticks instead of a clock. Panel stands in for the screen and keeps what the SDK tells the
// display, while the fixture turns the SDK's signals into short strings in one shared list, so a
// test can compare order as well as content. A test usually builds the SDK, subscribes, hands over
// the panel, calls Init, ticks past the load time and then shows. The last test leaves the ad
// itself aside and checks which SDK the service hands out.
struct Panel : engine::AdDisplay {
  std::vector<std::string> calls;
  float lastLeft = -1;
  bool canClose = false;
  void OpenVideo(AdKind kind, float seconds) override {
    calls.push_back(kind == AdKind::Rewarded ? "open rewarded" : "open interstitial");
    lastLeft = seconds;
  }
  // Keeps only the latest values and adds nothing to calls, so an exact comparison of calls does
  // not depend on how many ticks have run.
  void ShowRemaining(float left, bool close) override {
    lastLeft = left;
    canClose = close;
  }
  void CloseVideo() override { calls.push_back("close"); }
};

class LocalAdSdkTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so lines from an earlier test would otherwise be
  // searched too.
  void SetUp() override { engine::Log::Clear(); }
  // Call it before Init so that nothing from the first load is missed. The callbacks write into
  // the fixture, which outlives the SDK each test holds as a local.
  void Record(LocalAdSdk& sdk) {
    auto& r = sdk.rewardedVideo;
    r.opened.Subscribe([this] { events.push_back("opened"); });
    r.started.Subscribe([this] { events.push_back("started"); });
    r.ended.Subscribe([this] { events.push_back("ended"); });
    r.rewarded.Subscribe([this](const engine::AdPlacement&) { events.push_back("rewarded"); });
    r.closed.Subscribe([this] { events.push_back("closed"); });
    r.showFailed.Subscribe([this](const engine::AdError&) { events.push_back("show failed"); });
    r.availabilityChanged.Subscribe([this](bool a) { events.push_back(a ? "available" : "unavailable"); });
    auto& i = sdk.interstitial;
    i.ready.Subscribe([this] { events.push_back("i ready"); });
    i.loadFailed.Subscribe([this](const engine::AdError&) { events.push_back("i load failed"); });
    i.opened.Subscribe([this] { events.push_back("i opened"); });
    i.showSucceeded.Subscribe([this] { events.push_back("i show succeeded"); });
    i.closed.Subscribe([this] { events.push_back("i closed"); });
    i.clicked.Subscribe([this] { events.push_back("i clicked"); });
    i.showFailed.Subscribe([this](const engine::AdError&) { events.push_back("i show failed"); });
  }
  // Steps of 0.1 s added up in float can come out a tick more or less than expected, so callers
  // leave a margin, such as 0.6 s for a 0.5 s load.
  static void Run(LocalAdSdk& sdk, float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) sdk.Tick(0.1f);
  }
  static LocalAdConfig Config(float video = 3, float load = 0.5f) {
    LocalAdConfig c;
    c.videoSeconds = video;
    c.loadSeconds = load;
    return c;
  }
  std::vector<std::string> events;
  Panel panel;
};

TEST_F(LocalAdSdkTest, ARewardedVideoRunsInARealSdksOrder) {
  LocalAdSdk sdk(Config());
  Record(sdk);
  sdk.SetDisplay(&panel);
  sdk.Init("key");
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "the first video is still loading";
  Run(sdk, 0.6f);
  ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
  // Drops what the load produced, so the list compared below starts with the show.
  events.clear();
  sdk.ShowRewardedVideo();
  EXPECT_EQ(panel.calls, (std::vector<std::string>{"open rewarded"}));
  EXPECT_FALSE(sdk.IsRewardedVideoAvailable());
  sdk.Tick(0.1f);
  // With the tick above, about 2.1 s of the 3 s video have played and about 0.9 s are left, hence
  // the bound of 0.5 below.
  Run(sdk, 2.f);
  sdk.CloseRequested();  // too early: the video has not ended
  EXPECT_TRUE(sdk.showing());
  EXPECT_FALSE(panel.canClose);
  EXPECT_GT(panel.lastLeft, 0.5f);
  // Brings the total to about 3.3 s, past the end of the video, which is what makes the same close
  // request work.
  Run(sdk, 1.2f);
  EXPECT_TRUE(panel.canClose);
  sdk.CloseRequested();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "opened", "started", "ended", "rewarded", "closed"}));
  EXPECT_EQ(panel.calls.back(), "close");
  Run(sdk, 0.6f);
  EXPECT_TRUE(sdk.IsRewardedVideoAvailable()) << "the next video loads after the close";
}

TEST_F(LocalAdSdkTest, AnInterstitialLoadsShowsAndCloses) {
  LocalAdSdk sdk(Config());
  Record(sdk);
  sdk.SetDisplay(&panel);
  sdk.Init("key");
  // Unlike the rewarded video, which starts loading at Init, an interstitial has to be asked for.
  sdk.LoadInterstitial();
  EXPECT_FALSE(sdk.IsInterstitialReady());
  Run(sdk, 0.6f);
  ASSERT_TRUE(sdk.IsInterstitialReady());
  events.clear();
  sdk.ShowInterstitial();
  sdk.Clicked();
  Run(sdk, 3.2f);
  sdk.CloseRequested();
  EXPECT_EQ(events, (std::vector<std::string>{"i opened", "i show succeeded", "i clicked", "i closed"}));
  EXPECT_FALSE(sdk.IsInterstitialReady()) << "nothing loads until asked";
}

TEST_F(LocalAdSdkTest, AvailabilityAndFillComeFromTheSettings) {
  struct Case {
    const char* available;
    const char* fill;
    bool rewarded;
    bool interstitial;
  };
  // Switching rewarded videos off leaves interstitials alone, while a fill of 0 stops both kinds
  // even though rewarded videos are switched on.
  const Case cases[] = {{"1", "100", true, true}, {"0", "100", false, true}, {"1", "0", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << " " << c.fill);
    engine::Settings::Set(engine::ad_settings::kRewardedAvailable, c.available);
    engine::Settings::Set(engine::ad_settings::kFill, c.fill);
    engine::Settings::Set(engine::ad_settings::kLoadSeconds, "0.2");
    // Built without a config so that it takes its values from the settings, which therefore have
    // to be set first.
    LocalAdSdk sdk;
    events.clear();
    Record(sdk);
    sdk.SetDisplay(&panel);
    sdk.Init("key");
    sdk.LoadInterstitial();
    Run(sdk, 0.5f);
    EXPECT_EQ(sdk.IsRewardedVideoAvailable(), c.rewarded);
    EXPECT_EQ(sdk.IsInterstitialReady(), c.interstitial);
    if (!c.interstitial) {
      EXPECT_EQ(events.back(), "i load failed");
    }
    if (!c.rewarded) {
      sdk.ShowRewardedVideo();
      EXPECT_EQ(events.back(), "show failed");
      EXPECT_FALSE(sdk.showing());
    }
  }
  // Settings outlast the test, so they are removed to keep them from changing later ones.
  engine::Settings::Unset(engine::ad_settings::kRewardedAvailable);
  engine::Settings::Unset(engine::ad_settings::kFill);
  engine::Settings::Unset(engine::ad_settings::kLoadSeconds);
}

TEST_F(LocalAdSdkTest, APartialFillGivesSomeLoadsAndNotOthers) {
  LocalAdConfig c = Config(3, 0.1f);
  c.fillPercent = 50;
  LocalAdSdk sdk(c);
  Record(sdk);
  sdk.Init("key");
  int ready = 0, failed = 0;
  for (int i = 0; i < 200; ++i) {
    // Without this, a failure from the round before could be counted again.
    events.clear();
    sdk.LoadInterstitial();
    Run(sdk, 0.2f);
    ready += sdk.IsInterstitialReady() ? 1 : 0;
    failed += !events.empty() && events.back() == "i load failed" ? 1 : 0;
    // A filled ad has to be shown and closed, or it would still be ready in the next round and
    // count without a new load.
    if (sdk.IsInterstitialReady()) {
      sdk.SetDisplay(&panel);
      sdk.ShowInterstitial();
      Run(sdk, 3.2f);
      sdk.CloseRequested();
      sdk.SetDisplay(nullptr);
    }
  }
  // About 100 of each are expected. For independent draws the standard deviation is about 7, so a
  // bound of 60 lies more than five deviations away and still catches a fill that is nearly all or
  // nothing.
  EXPECT_GT(ready, 60);
  EXPECT_GT(failed, 60);
  EXPECT_EQ(ready + failed, 200);
}

TEST_F(LocalAdSdkTest, WithoutAPanelNothingCanShow) {
  // A load time of 0 makes the video available straight after Init, without a tick, so the missing
  // panel is the only reason left for the show to fail.
  LocalAdSdk sdk(Config(3, 0));
  Record(sdk);
  sdk.Init("key");
  ASSERT_TRUE(sdk.IsRewardedVideoAvailable());
  sdk.ShowRewardedVideo();
  EXPECT_EQ(events.back(), "show failed");
  EXPECT_FALSE(sdk.showing());
}

TEST_F(LocalAdSdkTest, TheAppKeyNeverReachesTheLog) {
  const std::string key = "app-key-7Q2xW9zL";
  LocalAdSdk sdk(Config());
  sdk.Init(key);
  sdk.ValidateIntegration();
  for (const engine::LogLine& line : engine::Log::Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
  EXPECT_TRUE(sdk.initialized());
}

TEST(AdServiceTest, TheInstalledSdkIsTheOneInUseAndALocalOneByDefault) {
  // Takes the current SDK out and holds on to it, so that the last line can put it back for other
  // tests.
  auto previous = engine::AdService::Install(nullptr);
  EXPECT_EQ(engine::AdService::Installed(), nullptr);
  EXPECT_NE(dynamic_cast<LocalAdSdk*>(&engine::AdService::Get()), nullptr);
  auto fake = std::make_unique<engine::FakeAdSdk>();
  // Taken before the move empties the pointer; it is good only while the service owns the fake.
  engine::FakeAdSdk* raw = fake.get();
  engine::AdService::Install(std::move(fake));
  EXPECT_EQ(&engine::AdService::Get(), raw);
  engine::AdService::Install(std::move(previous));
}

}  // namespace

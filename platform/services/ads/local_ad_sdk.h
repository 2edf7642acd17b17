// LocalAdSdk: a simulated ad SDK for this desktop. A "video" is a full-screen panel that counts
// down a few seconds of real time and then offers a close control; the events come in a real
// SDK's order: rewarded opened, started, ended, rewarded, closed; interstitial opened, show
// succeeded, closed. The panel itself is drawn by the game (AdDisplay); the SDK only times it.
// Availability and fill come from engine::Settings (ad_settings.h), read when the SDK starts.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services/ads/ad_sdk.h"

namespace engine {

/// What the SDK's video panel must do. The game implements it with its widgets.
class AdDisplay {
 public:
  virtual ~AdDisplay() = default;
  /// Shows the panel for a video of `seconds` of real time.
  virtual void OpenVideo(AdKind kind, float seconds) = 0;
  /// Seconds left of the video (>= 0); at 0 the close control is offered.
  virtual void ShowRemaining(float secondsLeft, bool canClose) = 0;
  /// Hides the panel.
  virtual void CloseVideo() = 0;
};

/// Tunables of the simulation, normally read from engine::Settings by FromSettings().
struct LocalAdConfig {
  bool rewardedAvailable = true;      ///< rewarded videos exist at all
  bool interstitialAvailable = true;  ///< interstitials exist at all
  int fillPercent = 100;              ///< 0..100: share of loads that get an ad
  float videoSeconds = 5.f;           ///< 1..60: length of a video, real seconds
  float loadSeconds = 0.5f;           ///< 0..10: time a load takes, real seconds

  static LocalAdConfig FromSettings();
};

class LocalAdSdk : public AdSdk {
 public:
  explicit LocalAdSdk(LocalAdConfig config = LocalAdConfig::FromSettings());

  void Init(const std::string& appKey) override;
  void ValidateIntegration() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial() override;

  /// The game's panel; null: nothing can show (a show fails). The SDK does not own it.
  void SetDisplay(AdDisplay* display);
  AdDisplay* display() const { return display_; }
  /// Advances the simulation by `realSeconds` (the display calls it every frame).
  void Tick(float realSeconds);
  /// The player pressed the panel's close control; ignored until the video has ended.
  void CloseRequested();
  /// The player pressed the interstitial (raises clicked).
  void Clicked();

  bool initialized() const { return initialized_; }
  bool showing() const { return showing_ != Showing::None; }
  const LocalAdConfig& config() const { return config_; }
  void SetConfig(const LocalAdConfig& c);

 private:
  enum class Showing { None, Rewarded, Interstitial };
  bool DrawFill();
  void StartRewardedLoad();
  void AdvanceLoads(float realSeconds);
  void AdvanceVideo(float realSeconds);

  LocalAdConfig config_;
  AdDisplay* display_ = nullptr;
  bool initialized_ = false;
  bool rewardedLoaded_ = false;
  float rewardedLoadLeft_ = -1;  // < 0: no load in flight
  bool interstitialLoaded_ = false;
  float interstitialLoadLeft_ = -1;
  Showing showing_ = Showing::None;
  float videoLeft_ = 0;
  bool ended_ = false;
  bool started_ = false;
  std::uint64_t fillState_ = 0x9E3779B97F4A7C15ull;  // own sequence: ads never draw from the game's generator
};

}  // namespace engine

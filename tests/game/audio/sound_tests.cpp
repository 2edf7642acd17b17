// The music playlist, the mutes and their icons, the effect sounds and the music fade, on the
// real scene run headless (the null sound device keeps every source's state).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../board/board_fixture.h"
#include "game/audio/effects.h"
#include "game/audio/music_fade.h"
#include "game/audio/sfx_button.h"
#include "game/audio/sfx_hit.h"
#include "game/audio/sound_manager.h"
#include "game/shared/board_state.h"
#include "platform/core/settings.h"
#include "platform/services/ads/ad_service.h"
#include "platform/services/ads/local_ad_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

using board_test::BoardTest;
using board_test::Solids;

class SoundTest : public BoardTest {
 protected:
  static SoundManager& Sound() { return *SoundManager::Instance; }
  static engine::AudioSource& Music() { return Sound().sourceTrack; }
  static engine::AudioSource& Effect(int i) { return *Sound().SFX.at(static_cast<std::size_t>(i)); }
  /// Waits until no fade runs and no track request is pending.
  void Settle() {
    ASSERT_TRUE(game->RunUntil([] { return !MusicFade::isFadingOut && !MusicFade::isFadingIn && Sound().nextMusic == 0; }, 5));
    game->Frame();
  }
  /// One request to switch track, served on the next frame; the track it chose.
  int NextTrack() {
    Sound().nextMusic += 1;
    game->Frame();
    return Sound().actualTrackIndex;
  }
  const std::string& Icon(const std::string& path) { return Find(path + "/Icon")->GetComponent<engine::Image>()->sprite; }
  const std::string& MenuIcon() { return Icon("MenuScreen/BtnVolume"); }
};

TEST_F(SoundTest, InAGameTheTrackFollowsTheLevelBandThenCyclesSixSevenEight) {
  StartNew();
  Settle();
  struct Case {
    int level, track;
  };
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{7, 1}, Case{30, 6}, Case{34, 6}}) {
    Board().Level = c.level;
    engine::Log::Clear();
    EXPECT_EQ(NextTrack(), c.track) << "level " << c.level;
    EXPECT_EQ(engine::Log::Count("Next music"), 1u);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clip(), Sound().clipTracks[static_cast<std::size_t>(c.track)]);
  }
  Board().Level = 40;  // band 8: past the level tracks
  engine::Log::Clear();
  std::vector<int> tracks;
  for (int i = 0; i < 4; ++i) tracks.push_back(NextTrack());
  EXPECT_EQ(tracks, (std::vector<int>{7, 8, 6, 7}));  // after track 6: (6 + 1) mod 3 + 6, ...
  EXPECT_EQ(engine::Log::Count("Temp = 8"), 4u);
  EXPECT_EQ(engine::Log::Count("actualTrackIndex = 8"), 1u);
}

TEST_F(SoundTest, OffTheBoardTheMenuTracksCycleAndWithNoBoardManagerOnlySevenAndEight) {
  Launch();
  Settle();
  EXPECT_EQ(Sound().actualTrackIndex, 7);  // the first track: the board manager is there, its screen is not
  std::vector<int> tracks;
  for (int i = 0; i < 4; ++i) tracks.push_back(NextTrack());
  EXPECT_EQ(tracks, (std::vector<int>{8, 9, 7, 8}));
  // The developer key N asks for the next track too.
  engine::Settings::SetDevKeysEnabled(true);
  game->Key("N");
  engine::Settings::SetDevKeysEnabled(false);
  EXPECT_EQ(Sound().actualTrackIndex, 9);

  // The music reads the board through its shared state.
  BoardState* board = BoardState::Instance;
  BoardState::Instance = nullptr;
  tracks.clear();
  for (int i = 0; i < 3; ++i) tracks.push_back(NextTrack());
  BoardState::Instance = board;
  EXPECT_EQ(tracks, (std::vector<int>{7, 8, 7}));
}

TEST_F(SoundTest, AnEndedTrackIsFollowedByTheNextOnTheSameFrame) {
  Launch();
  Settle();
  const double length = Music().clip()->length();
  game->Seconds(static_cast<float>(length) - 1.f);
  EXPECT_EQ(Sound().actualTrackIndex, 7);
  ASSERT_TRUE(game->RunUntil([] { return Sound().actualTrackIndex != 7; }, 2));
  EXPECT_TRUE(Music().isPlaying());  // the next one started at once
  EXPECT_EQ(Sound().actualTrackIndex, 8);
  EXPECT_LT(Music().time(), 0.05);
}

TEST_F(SoundTest, MutesAreStoredAsZeroAtTheFirstStartAndAppliedWithTheirIconsAtALaterOne) {
  Launch();
  EXPECT_EQ(prefs.GetInt("MuteMusic", -1), 0);
  EXPECT_EQ(prefs.GetInt("MuteSFX", -1), 0);
  EXPECT_FALSE(Sound().OnTestMuteMusic());
  EXPECT_FALSE(Sound().OnTestMuteSFX());
  EXPECT_EQ(MenuIcon(), "music");

  // Both mutes from the pause panel.
  ASSERT_TRUE(game->EnterGame());
  ASSERT_TRUE(game->Click("BtnPause"));
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteMusic"), "music");
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteSFX"), "volume");
  ASSERT_TRUE(game->Click("BtnMuteMusic"));
  ASSERT_TRUE(game->Click("BtnMuteSFX"));
  EXPECT_EQ(PlayerSaves::GetInt("MuteMusic", -1), 1);
  EXPECT_EQ(PlayerSaves::GetInt("MuteSFX", -1), 1);
  EXPECT_TRUE(Music().mute());
  for (const auto& s : Sound().SFX) EXPECT_TRUE(s->mute());
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteMusic"), "music_off");
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteSFX"), "volume_off");
  // The menu was hidden while the music was muted: it shows the change when it comes back.
  ASSERT_TRUE(game->BackToMenu());
  EXPECT_EQ(MenuIcon(), "music_off");

  // The next start applies both by toggling twice: the stored values stay as they were.
  game.reset();
  Launch();
  EXPECT_TRUE(Sound().OnTestMuteMusic());
  EXPECT_TRUE(Sound().OnTestMuteSFX());
  EXPECT_EQ(PlayerSaves::GetInt("MuteMusic", -1), 1);
  EXPECT_EQ(PlayerSaves::GetInt("MuteSFX", -1), 1);
  EXPECT_EQ(MenuIcon(), "music_off");
  ASSERT_TRUE(game->EnterGame());
  ASSERT_TRUE(game->Click("BtnPause"));
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteMusic"), "music_off");
  EXPECT_EQ(Icon("GameScreen/Overlay/PausePanel/BtnMuteSFX"), "volume_off");
  game->Frame();
  EXPECT_TRUE(Music().isPlaying());  // a muted track plays on, unheard
}

TEST_F(SoundTest, TheHitSoundStartsAtMostOncePerTwentiethOfASecondOfGameTime) {
  StartNew();
  engine::AudioSource& hit = Effect(effects::kHit);
  struct Case {
    int frames;   // game time between the two hits, in frames of 1/60 s
    bool sounds;  // the second hit starts the sound again
  };
  for (Case c : {Case{2, false}, Case{4, true}}) {  // 0.033 s and 0.067 s apart
    SCOPED_TRACE(c.frames);
    game->Seconds(0.2f);  // any earlier cool-down is over
    SFX_Hit::Hit(effects::kHitCrack);
    EXPECT_TRUE(hit.isPlaying());
    EXPECT_EQ(hit.clip(), effects::HitClip(effects::kHitCrack));
    EXPECT_GE(hit.pitch(), 0.97f);
    EXPECT_LE(hit.pitch(), 1.03f);
    game->Frames(c.frames);
    const double before = hit.time();
    SFX_Hit::Hit(effects::kHitKnock);  // a silent hit leaves the sounding one as it is
    EXPECT_EQ(hit.time() == 0.0, c.sounds) << "time into the sound " << before;
    EXPECT_EQ(hit.clip(), effects::HitClip(c.sounds ? effects::kHitKnock : effects::kHitCrack));
  }
  // With time stopped the cool-down never ends.
  game->Seconds(0.2f);
  SFX_Hit::Hit();
  engine::Time::SetTimeScale(0);
  game->Seconds(0.5f);
  hit.Stop();
  SFX_Hit::Hit();
  EXPECT_FALSE(hit.isPlaying());
  engine::Time::SetTimeScale(1);
  game->Frames(4);
  SFX_Hit::Hit();
  EXPECT_TRUE(hit.isPlaying());
}

TEST_F(SoundTest, AButtonHiddenAndShownAgainClicksOnce) {
  StartNew();
  engine::Object* pause = Find("GameScreen/HUD/BtnPause");
  auto* button = pause->GetComponent<engine::Button>();
  ASSERT_NE(pause->GetComponent<SFX_Button>(), nullptr);
  const std::size_t listeners = button->listenerCount();
  pause->SetActive(false);
  game->Frame();
  pause->SetActive(true);
  game->Frame();
  EXPECT_EQ(button->listenerCount(), listeners);
  engine::AudioSource& click = Effect(effects::kButton);
  EXPECT_FALSE(click.isPlaying());
  ASSERT_TRUE(game->Click("BtnPause"));
  EXPECT_TRUE(click.isPlaying());
}

TEST_F(SoundTest, BreakingABrickTakingAPickupAndLosingTheGameSoundTheirEffects) {
  using board_test::CN;
  using board_test::NB;
  using board_test::Row;
  struct Case {
    board_test::Codes row;
    int life;
    int effect;
  };
  for (Case c : {Case{{0, 0, 0, 0, 0, 0}, 1, effects::kBreak}, Case{{NB, NB, NB, NB, NB, NB}, 1, effects::kExtraBall},
                 Case{{CN, CN, CN, CN, CN, CN}, 1, effects::kCoin}}) {
    SCOPED_TRACE(c.effect);
    Restart();
    StartWith({Row(c.row, c.life)});
    ASSERT_FALSE(Effect(c.effect).isPlaying());
    ASSERT_TRUE(game->Shoot({0.05f, 1}));
    EXPECT_TRUE(game->RunUntil([&] { return Effect(c.effect).isPlaying(); }, 5));
  }
  Restart();
  fake->rewardedAvailable = false;  // no revival offer: the final game over at once
  StartWith(Solids(8));
  EndTurn();
  ASSERT_TRUE(GameOverShown());
  EXPECT_TRUE(Effect(effects::kGameOver).isPlaying());
}

TEST_F(SoundTest, EnteringAGameFadesOutLinearlyHoldsSilentChangesTrackAndComesBackToExactlyOne) {
  StoreBoard(Solids(1), 7);
  Launch();
  Settle();
  ASSERT_EQ(Sound().actualTrackIndex, 7);
  ASSERT_TRUE(game->AimAt("BtnPlay"));
  ASSERT_TRUE(game->RunUntil([] { return MusicFade::isFadingOut; }, 5));
  engine::Log::Clear();
  bool heldSilent = false;
  while (MusicFade::isFadingOut) {
    EXPECT_FLOAT_EQ(Music().volume(), std::max(0.f, 1.f - MusicFade::timer));
    EXPECT_EQ(Sound().actualTrackIndex, 7);  // the track runs on through the fade-out
    heldSilent = heldSilent || (MusicFade::timer > 1.05f && Music().volume() == 0.f);
    game->Frame();
  }
  EXPECT_TRUE(heldSilent);
  EXPECT_TRUE(engine::Log::Contains("Game"));
  EXPECT_TRUE(MusicFade::isFadingIn);
  game->Frame();  // the request is served on the next frame, by the level: 7 is track 1
  EXPECT_EQ(engine::Log::Count("Next music"), 1u);
  EXPECT_EQ(Sound().actualTrackIndex, 1);
  EXPECT_LT(Music().volume(), 0.1f);
  int steps = 0;
  while (MusicFade::isFadingIn) {
    EXPECT_FLOAT_EQ(Music().volume(), MusicFade::timer);
    game->Frame();
    ++steps;
  }
  EXPECT_GE(steps, 50);
  EXPECT_EQ(Music().volume(), 1.0f);
}

TEST_F(SoundTest, AScreenChangeDuringTheFadeInStartsTheFadeOutAgainFromFull) {
  StartNew();
  ASSERT_TRUE(game->BackToMenu());  // the menu keeps its track through the fade
  ASSERT_TRUE(game->RunUntil([] { return MusicFade::isFadingIn && MusicFade::timer > 0.5f; }, 5));
  const float partway = Music().volume();
  EXPECT_LT(partway, 0.9f);
  MusicFade::FadeOut("Store");
  game->Frame();
  EXPECT_TRUE(MusicFade::isFadingOut);  // tested first: it overtakes the fade-in
  EXPECT_FLOAT_EQ(Music().volume(), 1.f - MusicFade::timer);
  EXPECT_GT(Music().volume(), 0.95f);
  engine::Log::Clear();
  ASSERT_TRUE(game->RunUntil([] { return !MusicFade::isFadingOut; }, 3));
  EXPECT_TRUE(engine::Log::Contains("Store"));
  game->Seconds(1.1f);
  EXPECT_EQ(Music().volume(), 1.0f);
}

TEST_F(SoundTest, TheBottomOfAFadeNamesTheScreenAndOnlyAGameChangesTrack) {
  Launch();
  Settle();
  struct Case {
    const char* screen;
    const char* line;  // logged at the bottom of the fade; null: nothing
  };
  for (Case c : {Case{"Store", "Store"}, Case{"Menu", nullptr}, Case{"Elsewhere", "Default = Elsewhere"}}) {
    SCOPED_TRACE(c.screen);
    engine::Log::Clear();
    MusicFade::FadeOut(c.screen);
    ASSERT_TRUE(game->RunUntil([] { return !MusicFade::isFadingOut; }, 3));
    EXPECT_EQ(engine::Log::Lines().size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(engine::Log::Contains(c.line));
    }
    EXPECT_EQ(Sound().nextMusic, 0);
    EXPECT_EQ(Sound().actualTrackIndex, 7);  // the menu's track plays on
  }
}

class SoundVideoTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    engine::LocalAdConfig c;
    c.loadSeconds = 0;
    c.videoSeconds = 2;
    sdkKeeper_ = engine::AdService::Install(std::make_unique<engine::LocalAdSdk>(c));
  }

 private:
  std::unique_ptr<engine::AdSdk> sdkKeeper_;
};

TEST_F(SoundVideoTest, TheTrackIsHeldDuringAVideoAndGoesOnFromThereAtItsClose) {
  LoseWith(8);
  ASSERT_TRUE(game->RunUntil([&] { return OfferShown(); }, 2.f));
  Settle();
  const int track = Sound().actualTrackIndex;
  ASSERT_TRUE(game->Click("BtnWatchVideo"));
  game->Frame();
  EXPECT_TRUE(Music().isPaused());
  const double heldAt = Music().time();
  ASSERT_TRUE(game->RunUntil([&] { return game->scene().Find("BtnCloseAd") != nullptr; }, 4.f));
  EXPECT_TRUE(Music().isPaused());
  EXPECT_EQ(Music().time(), heldAt);
  ASSERT_TRUE(game->Click("BtnCloseAd"));
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Sound().actualTrackIndex, track);  // the same track, not a new one
  EXPECT_GE(Music().time(), heldAt);
  EXPECT_LT(Music().time(), heldAt + 0.1);
}

}  // namespace

// The developer keys of the launcher and the cursor, the frame-rate meter and the crash test, on
// the real scene headless, with the keys switched on as `--dev-keys` does.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/sound_manager.h"
#include "game/board/level_manager.h"
#include "game/flow/crash_test.h"
#include "game/flow/cursor_script.h"
#include "game/flow/developer_settings.h"
#include "game/flow/external_link.h"
#include "game/flow/medidor_de_fps.h"
#include "game/persistence/player_saves.h"
#include "game/themes/theme_configuration.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/diagnostics/error_log_file.h"
#include "platform/diagnostics/error_report.h"
#include "platform/input/system_pointer.h"
#include "platform/services/links/url_opener.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/game_fixture.h"

using namespace game_test;

namespace {

// Settings for a scope, set over everything else, as the command line does.
class SettingsOn {
 public:
  // The tests here build this before the game, so the settings are in force when the scene starts.
  // Locals are destroyed in reverse order, so the game also ends before the settings do.
  explicit SettingsOn(std::vector<std::string> keys) : scope_(Setup(keys)) {}

 private:
  // Static because it builds the argument for scope_ before any member exists. Each key gets the
  // value "1".
  static app::ServicesSetup Setup(const std::vector<std::string>& keys) {
    app::ServicesSetup s;
    for (const std::string& k : keys) s.settings[k] = "1";
    return s;
  }
  app::ServicesScope scope_;
};

// The process id keeps test runs that go on at the same time apart, and the removal clears what an
// earlier process with the same id left. The path is returned without being created.
std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("brickshot-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

TEST(DeveloperKeys, PAndMStepTheForcedTimeScaleAndLogIt) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  DevKeysOn keys;
  game.Key("D");
  game.Key("F");
  // Clearing here leaves only the lines of the P and M presses for the Tail checks.
  engine::Log::Clear();
  for (int i = 0; i < 3; ++i) game.Key("P");
  EXPECT_EQ(game.launcher().newTime, 4);
  EXPECT_EQ(engine::Log::Tail(3), (std::vector<std::string>{"Time = 2", "Time = 3", "Time = 4"}));
  EXPECT_FLOAT_EQ(game.timeScale(), 4.f);
  // From 4, the four presses give 3, 2, 1 and 1 again. The last one is held at the lower limit of
  // 1 but still logs, which is why "Time = 1" appears twice.
  for (int i = 0; i < 4; ++i) game.Key("M");
  EXPECT_EQ(game.launcher().newTime, 1);
  EXPECT_EQ(engine::Log::Tail(2), (std::vector<std::string>{"Time = 1", "Time = 1"}));
}

TEST(DeveloperKeys, FChoosesTheForcedScaleAndDTwiceLeavesTheScaleFree) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  DevKeysOn keys;
  game.Key("D");
  game.Key("F");
  // P raises newTime from 1 to 2, and the scale follows because the first F chose newTime as the
  // forced value. The second F goes back to a forced 1 without touching newTime, so the two can
  // differ.
  game.Key("P");
  EXPECT_FLOAT_EQ(game.timeScale(), 2.f);
  game.Key("F");  // forced back to 1 while newTime stays
  EXPECT_EQ(game.launcher().newTime, 2);
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f);
  // A scale set from outside lasts until the next frame while developer mode is on. The same 0.5
  // is set again after D, where it has to survive three frames.
  engine::Time::SetTimeScale(0.5f);
  game.Frame();
  EXPECT_FLOAT_EQ(game.timeScale(), 1.f) << "developer mode forces the scale every frame";
  game.Key("D");
  EXPECT_FALSE(BallController::isDebug);
  engine::Time::SetTimeScale(0.5f);
  game.Frames(3);
  EXPECT_FLOAT_EQ(game.timeScale(), 0.5f) << "off again, nothing forces it";
  // F and P act only in developer mode.
  game.Key("F");
  game.Key("P");
  EXPECT_EQ(game.launcher().newTime, 2);
}

TEST(DeveloperKeys, DPlaysTurnAfterTurnByItself) {
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  DevKeysOn keys;
  game.Key("D");
  const int start = LevelManager::Instance->Level;
  // No pointer at all: the launcher aims and fires every turn on its own.
  ASSERT_TRUE(game.RunUntil([&] { return LevelManager::Instance->Level >= start + 3 || game.state() == GAMEOVER; }, 240.f));
  EXPECT_GE(LevelManager::Instance->Level, start + 3);
}

TEST(DeveloperKeys, NoKeyOfTheTableActsWithoutTheSwitch) {
  // The cursor is switched on because T and Y do nothing while it is inactive. Without it, their
  // silence here would say nothing about the developer switch.
  SettingsOn cursor({developer_settings::kCursor});
  HeadlessGame game;
  ASSERT_TRUE(game.EnterGame());
  // Both values are written after the game is entered, since starting a new game uses up the
  // CheckPoint key. They differ from what C, T and Y would leave, so an effect of those keys would
  // show.
  PlayerSaves::SetInt("Coins", 40);
  PlayerSaves::SetInt("CheckPoint", 5);
  const int music = game.refs().soundManager->nextMusic;
  for (const char* k : {"C", "D", "F", "P", "M", "1", "2", "3", "4", "5", "N", "V", "T", "Y"}) game.Key(k);
  EXPECT_EQ(PlayerSaves::GetInt("Coins", 0), 40);
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 0), 5);
  EXPECT_FALSE(BallController::isDebug);
  EXPECT_EQ(game.launcher().newTime, 1);
  EXPECT_EQ(game.refs().soundManager->nextMusic, music);
  // This is the line that C logs when it wipes the preferences.
  EXPECT_FALSE(engine::Log::Contains("PlayerSaves.DeleteAll()!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"));
}

TEST(DeveloperKeys, TAndYStoreTheCheckpointOnlyWhileTheCursorIsActive) {
  // The keys stay on for both games, so the cursor's state is the only thing that differs between
  // them.
  DevKeysOn keys;
  {
    HeadlessGame game;  // no cursor setting: the cursor deactivates itself
    EXPECT_FALSE(game.refs().cursor->gameObject().activeSelf());
    PlayerSaves::SetInt("CheckPoint", 5);
    // Y would store 217 and T would store 1, so a checkpoint still at 5 shows that neither acted.
    game.Key("Y");
    game.Key("T");
    EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 0), 5);
  }
  SettingsOn cursor({developer_settings::kCursor});
  HeadlessGame game;
  ASSERT_TRUE(game.refs().cursor->gameObject().activeSelf());
  game.Key("Y");
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 0), 217);
  game.Key("T");
  EXPECT_EQ(PlayerSaves::GetInt("CheckPoint", 0), 1);
  // Y's checkpoint is where the next new game starts.
  game.Key("Y");
  // A new game gets one ball for each level, so starting at 217 also means 217 balls.
  ASSERT_TRUE(game.EnterGame());
  EXPECT_EQ(LevelManager::Instance->Level, 217);
  EXPECT_EQ(game.balls().size(), 217u);
}

TEST(Cursor, FollowsThePointerInTheThemeColourAndHidesTheSystemPointer) {
  SettingsOn cursor({developer_settings::kCursor});
  {
    HeadlessGame game;
    CursorScript& c = *game.refs().cursor;
    ASSERT_NE(c.cursor, nullptr);
    EXPECT_FALSE(engine::SystemPointer::visible());
    game.Move({270, 480});  // a quarter of the way in from the bottom left
    const engine::Vec3 p = c.gameObject().position();
    // The expected point comes from the scene's own camera, so the check holds whatever the camera
    // frames. The small tolerance allows for rounding, while z has to be exactly 0.
    const engine::Vec2 expected = game.refs().camera->GetComponent<engine::Camera>()->ScreenToWorldPoint({270, 480}).xy();
    EXPECT_NEAR(p.x, expected.x, 1e-4);
    EXPECT_NEAR(p.y, expected.y, 1e-4);
    EXPECT_EQ(p.z, 0.f);
    ASSERT_TRUE(game.EnterStore());
    ASSERT_TRUE(game.Click("BtnBall_4_0"));  // a kind of another colour
    game.Frame();
    EXPECT_EQ(c.cursor->color, game.refs().theme->actualColor);
    // A press lands on what is under the cursor.
    EXPECT_FALSE(c.cursor->raycastTarget);
  }
  EXPECT_TRUE(engine::SystemPointer::visible()) << "the pointer comes back with the scene's end";
}

TEST(FpsMeter, ShowsTheRealFrameRateEveryTwentyFramesAtAnyTimeScale) {
  // One decimal, rounded, with no zero before the point: 0.46 becomes ".5" and 143.26 becomes
  // "143.3".
  EXPECT_EQ(MedidorDeFPS::Format(60.f), "60.0");
  EXPECT_EQ(MedidorDeFPS::Format(0.46f), ".5");
  EXPECT_EQ(MedidorDeFPS::Format(143.26f), "143.3");

  SettingsOn meter({developer_settings::kFps});
  HeadlessGame game;
  ASSERT_NE(game.refs().fpsMeter, nullptr);
  ASSERT_TRUE(game.EnterGame());
  DevKeysOn keys;
  game.Key("D");
  game.Key("F");
  for (int i = 0; i < 3; ++i) game.Key("P");
  // At scale 4 a rate taken from scaled time would read 15.0, since each frame would seem four
  // times as long. The 60.0 expected below can only come from real time.
  ASSERT_FLOAT_EQ(game.timeScale(), 4.f);
  MedidorDeFPS& m = *game.refs().fpsMeter;
  // Clearing the text and the counter makes the count start at a known point: 19 frames change
  // nothing, and the twentieth writes the rate and sets delay back to 0.
  m.txtFps->text.clear();
  m.delay = 0;
  game.Frames(19);
  EXPECT_EQ(m.txtFps->text, "") << "not yet the twentieth frame";
  game.Frame();
  EXPECT_EQ(m.txtFps->text, "60.0");
  EXPECT_EQ(m.delay, 0);
  // A video stops game time; the meter still reads the real rate.
  engine::Time::SetTimeScale(0);
  // Developer mode would force the scale again on the next frame and undo the zero just set, so it
  // goes off before any frame runs.
  BallController::isDebug = false;
  m.txtFps->text.clear();
  // delay was left at 0 by the last reading, so exactly twenty more frames bring the next one.
  game.Frames(20);
  EXPECT_EQ(m.txtFps->text, "60.0");
}

TEST(CrashTestAid, ReportsATestErrorOnFramesOneAnd122And243AndTheGameGoesOn) {
  const auto dir = FreshDir("crash-aid");
  {
    engine::diagnostics::ErrorReporterOptions o;
    o.dataDir = dir;
    o.version = "test";
    o.crashHandlers = false;
    // The reporter is built before the game and so outlives it. The block closes both before the
    // report file is read.
    engine::diagnostics::ErrorReporter reporter(o);
    SettingsOn crash({developer_settings::kCrashTest});
    headless::GameSession game;
    ASSERT_NE(game.refs().crashTest, nullptr);
    const std::string message = "test exception please ignore";
    std::vector<long long> reportedOn;
    for (long long frame = 1; frame <= 250; ++frame) {
      // Comparing the count before and after each frame ties a report to the frame that made it.
      // The reports come 121 frames apart, so the next would fall on frame 364, past the loop's
      // end.
      const std::size_t before = engine::Log::Count(message);
      game.Frame();
      if (engine::Log::Count(message) > before) reportedOn.push_back(frame);
    }
    EXPECT_EQ(reportedOn, (std::vector<long long>{1, 122, 243}));
    EXPECT_EQ(game.gameManager().StateScene, MENU);
    // A count of 250 shows that no frame ran before the loop, so the loop's numbers are the
    // engine's own frame numbers.
    EXPECT_EQ(engine::Time::frameCount(), 250);
  }
  // Up to ten lines are asked for where three are expected, so that a surplus report would show in
  // the size check.
  const auto lines = engine::diagnostics::LastReportLines(dir / "errors.jsonl", 10);
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);
  for (const std::string& l : *lines) {
    const auto j = nlohmann::json::parse(l);
    EXPECT_EQ(j["kind"], "test");
    EXPECT_EQ(j["fatal"], false);
    EXPECT_EQ(j["message"], "test exception please ignore");
    EXPECT_EQ(j["version"], "test");
    EXPECT_FALSE(j["backtrace"].empty());
  }
  std::filesystem::remove_all(dir);
}

TEST(ExternalLinkAid, OnlyWebLinksWithAHostReachTheOpener) {
  // Stands in for the system's opener: it keeps each address in order and reports success, so no
  // browser starts.
  struct Recorder final : engine::UrlOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
      opened.push_back(url);
      return true;
    }
  } recorder;
  engine::SetUrlOpener(&recorder);
  HeadlessGame game;
  ExternalLink& link = *game.refs().externalLink;
  // The first two have a web scheme and a host. The others fail in different ways: two foreign
  // schemes, a web scheme with no host, the game's own scheme and a host with a space in it.
  for (const char* url : {"https://example.org/privacy", "http://example.org", "file:///etc/passwd", "javascript:alert(1)",
                          "https://", "brickshot://store", "https://exa mple.org"})
    link.OnExternalLink(url);
  // The opener is held as a plain pointer to a local, so it is withdrawn before the recorder goes
  // out of scope.
  engine::SetUrlOpener(nullptr);
  EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org"}));
  EXPECT_TRUE(engine::Log::Contains("OpenUrl: refused file:///etc/passwd"));
}

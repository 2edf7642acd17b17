// The headless runner as tools use it: a script in, a state dump out, exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/game_session.h"
#include "app/headless/headless.h"
#include "app/headless/replay.h"
#include "app/headless/script.h"
#include "app/headless/state_dump.h"
#include "game/flow/game_manager.h"
#include "game/saved_game/save_data.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/recording.h"
#include "platform/input/input.h"
#include "platform/storage/json.h"

namespace fs = std::filesystem;

namespace {

// Drives the headless runner through files in a temporary folder: a test writes a script, passes
// its path to RunHeadless as a command line would, then checks the exit code, stderr and the JSON
// dump read back. Runs given the same data folder share a saved game, which is how a killed run is
// picked up by the next one. The later tests go below the command line, stepping a GameSession
// directly, parsing script text without running it, and recording a session to replay it in a
// second one.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture do not meet in one folder.
    dir_ =
        fs::temp_directory_path() / ("brickshot-headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave files here, and an old d.json would break the
    // check that no dump was written.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  // Binary mode hands back the bytes as they lie on disk, so comparing two dumps compares them
  // exactly.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The argv pointers lead into the strings of args, so the two leading arguments go in first:
  // inserting them later could move the strings and leave the pointers dangling. Taking args by
  // value gives the runner writable text that lives until it returns.
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"brickshot", "--headless"});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunHeadless(static_cast<int>(argv.size()), argv.data());
  }

  fs::path dir_;
};

// The number after an until step is its limit in seconds. The second until-waiting is what makes
// the dump show a finished turn and not a ball in flight.
constexpr const char* kOneTurn =
    "# from the menu into a game, one shot, its end\n"
    "wait 0.5\n"
    "aim-at BtnPlay\n"
    "until-screen GAMING 10\n"
    "until-waiting 10\n"
    "shoot 0.3 1\n"
    "until-waiting 30\n";

}  // namespace

// Neither run names a data folder, and the second must not continue the first one's game: it would
// then end on level 3 instead of 2, and the dumps would differ.
TEST_F(HeadlessRun, OneScriptedTurnEndsWaitingOnARaisedLevelAndTheSameRunGivesTheSameDump) {
  Write("turn.txt", kOneTurn);
  ASSERT_EQ(Run({"--seed", "7", "--script", Path("turn.txt"), "--dump-state", Path("a.json")}), 0);
  ASSERT_EQ(Run({"--seed", "7", "--script", Path("turn.txt"), "--dump-state", Path("b.json")}), 0);
  const std::string a = Read("a.json");
  EXPECT_EQ(a, Read("b.json"));
  auto dump = engine::ParseJson(a);
  ASSERT_TRUE(dump.has_value());
  EXPECT_EQ((*dump)["screen"], "GAMING");
  EXPECT_EQ((*dump)["launcher"], "WAITING");
  EXPECT_EQ((*dump)["timeScale"], 1.0);
  EXPECT_EQ((*dump)["level"], 2);
  ASSERT_EQ((*dump)["balls"].size(), 1u);
  EXPECT_EQ((*dump)["balls"][0]["state"], "WAITING");
  EXPECT_EQ((*dump)["balls"][0]["y"], 0.0);
  // Asserted, not expected, because the next lines index the first row.
  ASSERT_GE((*dump)["rows"].size(), 1u);
  EXPECT_EQ((*dump)["rows"][0]["codes"].size(), 6u);
  EXPECT_EQ((*dump)["rows"][0]["lives"].size(), 6u);
  EXPECT_TRUE((*dump)["coins"].is_number());
  EXPECT_TRUE((*dump)["log"].is_array());
  // The music: the game's track by its level band (level 2: track 0), heard at full volume.
  const engine::Json& music = (*dump)["music"];
  EXPECT_EQ(music["track"], 0);
  EXPECT_EQ(music["playing"], true);
  EXPECT_EQ(music["volume"], 1.0);
  EXPECT_EQ(music["mutedMusic"], false);
  EXPECT_EQ(music["mutedSFX"], false);
  // Key order is part of the format: the first nine are pinned, while later ones such as music may
  // follow in any order.
  std::vector<std::string> keys;
  for (auto& [k, v] : dump->items()) keys.push_back(k);
  const std::vector<std::string> first(keys.begin(), keys.begin() + 9);
  EXPECT_EQ(first, (std::vector<std::string>{"formatVersion", "screen", "launcher", "timeScale", "level", "balls", "rows",
                                             "coins", "log"}));
  EXPECT_EQ((*dump)["formatVersion"], headless::kDumpFormatVersion);
}

// The second line gives press one number where it needs two. A script that does not parse leaves
// no dump behind, unlike one that fails while running.
TEST_F(HeadlessRun, AMalformedLineStopsTheRunWithItsNumberAndExitCodeTwo) {
  Write("bad.txt", "wait 0.1\npress 10\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--script", Path("bad.txt"), "--dump-state", Path("d.json")}), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("bad.txt:2:"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(Path("d.json")));
}

// This script parses, so the failure comes only when the button is looked up. The dump is still
// written and the code is 1, not 2.
TEST_F(HeadlessRun, AStepThatCannotBeCarriedOutStopsWithExitCodeOne) {
  Write("missing.txt", "click NoSuchButton\nwait 1\n");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--script", Path("missing.txt"), "--dump-state", Path("d.json")}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.txt:1:"), std::string::npos);
  EXPECT_TRUE(fs::exists(Path("d.json")));
}

// A run killed in the middle of a shot keeps what was committed: the next run in the same data
// folder continues the stored game and fires the same shot again.
// A direction of any finite size that rises fires as written; a folder is no script.
TEST_F(HeadlessRun, ExtremeShotsFireAndAFolderIsNoScript) {
  // Squared as floats, 3e38 overflows to infinity and 1e-30 underflows to zero, so a plain
  // division by the vector's length would lose the direction. The third shot is almost flat but
  // still rises.
  for (const char* shot : {"shoot 3e38 3e38", "shoot 1e-30 1e-30", "shoot -3e38 1"}) {
    SCOPED_TRACE(shot);
    // The short wait ends the script with the ball still in the air, hence PLAYING in the dump.
    Write("shot.txt", std::string("aim-at BtnPlay\nuntil-screen GAMING 10\nuntil-waiting 10\n") + shot + "\nwait 0.2\n");
    ASSERT_EQ(Run({"--script", Path("shot.txt"), "--dump-state", Path("d.json")}), 0);
    auto dump = engine::ParseJson(Read("d.json"));
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ((*dump)["launcher"], "PLAYING");
  }
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--script", dir_.string()}), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("it is a folder"), std::string::npos);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--data-dir", "", "--script", Path("shot.txt")}), 2);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(HeadlessRun, AKilledRunLeavesTheShotInFlightToBeReplayed) {
  Write("kill.txt", "aim-at BtnPlay\nuntil-screen GAMING 10\nuntil-waiting 10\nshoot -0.4 1\nwait 0.3\nkill\n");
  // Stops as soon as the game screen is reached, before the stored shot is fired again. Waiting
  // for the turn to end would hide the LEAVING state checked below.
  Write("resume.txt", "aim-at BtnPlay\nuntil-screen GAMING 10\n");
  ASSERT_EQ(Run({"--data-dir", Path("data"), "--script", Path("kill.txt")}), 0);
  ASSERT_EQ(Run({"--data-dir", Path("data"), "--script", Path("resume.txt"), "--dump-state", Path("d.json")}), 0);
  auto dump = engine::ParseJson(Read("d.json"));
  ASSERT_TRUE(dump.has_value());
  EXPECT_EQ((*dump)["launcher"], "LEAVING");
  // The killed turn never ended, so the level was not raised.
  EXPECT_EQ((*dump)["level"], 1);
}

// The dump's board is the board as the saved game stores it at the end of a turn.
TEST(HeadlessDump, RowsMatchTheSavedGameAfterATurn) {
  headless::GameSession g;
  g.Frame();
  g.AimAt("BtnPlay");
  // The screen changes before the launcher is ready, so both are awaited before the first shot.
  ASSERT_TRUE(g.RunUntil([&] { return g.gameManager().StateScene == GAMING && g.launcher().StateBall == WAITING; }, 10));
  for (int turn = 0; turn < 3; ++turn) {
    // Turns 0, 1 and 2 shoot along (-1, 2), (0, 2) and (1, 2): left, straight up, right.
    g.Shoot({turn - 1.f, 2});
    ASSERT_TRUE(g.RunUntilWaiting(30));
  }
  const engine::Json dump = headless::DumpState(g);
  const auto& stored = SaveData::instance->saveDataGame.gridList;
  // The loop below takes its bounds from the stored list, so the dump must have as many rows
  // before it is indexed.
  ASSERT_EQ(dump["rows"].size(), stored.size());
  for (std::size_t r = 0; r < stored.size(); ++r)
    for (std::size_t j = 0; j < 6; ++j) {
      EXPECT_EQ(dump["rows"][r]["codes"][j], stored[r].typeBrick[j]) << r << "," << j;
      EXPECT_EQ(dump["rows"][r]["lives"][j], stored[r].lifeBrick[j]) << r << "," << j;
    }
}

TEST(HeadlessScript, MalformedLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const std::vector<Case> cases = {
      {"jump 1 2", 1},
      {"wait", 1},
      {"wait -1", 1},
      {"wait x", 1},
      {"press 1", 1},
      {"move 1 2 3", 1},
      {"release 4", 1},
      {"key", 1},
      {"key NotAKey", 1},
      {"pad", 1},
      {"pad jump", 1},
      {"pad a b", 1},
      {"stick 0.5", 1},
      {"stick 1.5 0", 1},
      {"stick 0 -1.01", 1},
      {"stick nan 0", 1},
      {"click", 1},
      {"aim-at", 1},
      {"shoot 1 0", 1},
      {"shoot 1 -1", 1},
      {"until-waiting 0", 1},
      {"until-screen SHOP", 1},
      {"pause now", 1},
      {"# fine\n\nwait 1\nquit 2", 4},
      // Numbers past what a run can count: each once crashed, hung or ran nothing.
      {"key F99999999999", 1},
      {"wait 35791395", 1},
      {"wait 3e10", 1},
      {"wait 86400.5", 1},
      {"until-screen GAMING 1e30", 1},
      {"until-waiting 1e30", 1},
  };
  for (const Case& c : cases) {
    auto r = headless::ParseScript(c.text);
    auto* err = std::get_if<headless::ScriptError>(&r);
    ASSERT_NE(err, nullptr) << c.text;
    EXPECT_EQ(err->line, c.line) << c.text;
  }
  // Parsing runs nothing, so steps after quit and kill are still read. The until-waiting without a
  // number shows that its limit is optional.
  auto ok = headless::ParseScript(
      "wait 0.5\npress 540 900\nmove 540 700\nrelease\nkey D\nclick Main Camera\n"
      "aim-at BtnPlay\nshoot -1 0.2\nuntil-waiting\nuntil-screen MENU 3\npause\nresume\nquit\nkill\n"
      "key Enter\npad dpad-up\npad A\nstick -1 0.25\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<headless::ScriptStep>>(ok));
  const auto& steps = std::get<std::vector<headless::ScriptStep>>(ok);
  ASSERT_EQ(steps.size(), 18u);
  EXPECT_EQ(headless::ScriptStepText(steps[17]), "stick -1 0.25");
  // A click takes the rest of its line as the name, spaces included.
  EXPECT_EQ(steps[5].name, "Main Camera");
}

// Pad steps go into a recording as the window writes them, and a replay puts the pad back where
// the session left it.
TEST_F(HeadlessRun, PadStepsAreRecordedAndReplayed) {
  {
    headless::GameSession g;
    auto sink = headless::StartRecording(Path("pad.rec"), 7);
    ASSERT_NE(sink, nullptr);
    g.Frame();
    g.Pad("start");
    // Both values are exact powers of two, written to the recording as 0x1p-1 and 0x1p-2. The
    // stick is left deflected so that the replay has a state other than rest to restore.
    g.Stick({0.5f, 0.25f});
    g.Seconds(0.1f);
    // Detached while the local sink still exists, and before the replay below, whose input must
    // not be recorded.
    engine::recording::SetSink(nullptr);
  }
  const std::string text = Read("pad.rec");
  // The newline on either side makes each match a whole line of the recording.
  for (const char* line : {"\npad-down start\n", "\npad-up start\n", "\nstick 0x1p-1 0x1p-2\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
  auto read = headless::ParseRecording(text);
  ASSERT_TRUE(std::holds_alternative<headless::Recording>(read));
  headless::GameSession replay;
  headless::ReplayEnd end{};
  std::string error;
  ASSERT_TRUE(headless::PlayRecording(replay, std::get<headless::Recording>(read), &end, &error)) << error;
  EXPECT_TRUE(engine::Input::padConnected());
  EXPECT_EQ(engine::Input::padStick(), (engine::Vec2{0.5f, 0.25f}));
  // The window's own line for a pad pulled out: everything it held is let go.
  auto pulled = headless::ParseRecording(std::string(headless::kRecordingMagic) + "\nseed 1\npad 0\nframe 0x1p-6\n");
  ASSERT_TRUE(std::holds_alternative<headless::Recording>(pulled));
  // Played into the same session, where the pad is still connected and its stick deflected; in a
  // fresh one the two checks below would prove nothing.
  ASSERT_TRUE(headless::PlayRecording(replay, std::get<headless::Recording>(pulled), &end, &error)) << error;
  EXPECT_FALSE(engine::Input::padConnected());
  EXPECT_EQ(engine::Input::padStick(), (engine::Vec2{}));
  // The magic and seed lines are valid here, so the refusal comes from the pad line alone.
  for (const char* bad : {"pad-down jump", "stick 2 0", "pad maybe"}) {
    auto r = headless::ParseRecording(std::string(headless::kRecordingMagic) + "\nseed 1\n" + bad + "\n");
    EXPECT_TRUE(std::holds_alternative<headless::RecordingError>(r)) << bad;
  }
}

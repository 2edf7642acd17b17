// The bot simulator: whole games on the real scene, the same lines for the same arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/headless/frame_clock.h"
#include "app/headless/game_session.h"
#include "app/headless/state_dump.h"
#include "app/sim/sim.h"
#include "app/sim/sim_bot.h"
#include "app/sim/sim_jobs.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace {

// Runs the simulator in this process as if from a command line and returns its standard output.
// Standard error is captured only when the caller passes err. A run that doesn't exit with 0 fails
// the test.
std::string RunAndCapture(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), "brickshot-sim");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not grow or change from here until
  // RunSimulator returns.
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  if (err) testing::internal::CaptureStderr();
  const int rc = RunSimulator(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  if (err) *err = testing::internal::GetCapturedStderr();
  // EXPECT is needed here because ASSERT can't be used in a function that returns a value. Both
  // captures have already ended by now, so a failure leaves no stream redirected.
  EXPECT_EQ(rc, 0);
  return out;
}

// The figures that vary from run to run: CPU times.
std::string WithoutCpu(const std::string& s) {
  // Only the value is replaced and the key stays, so a missing field still shows as a difference:
  // "cpu":0.25 becomes "cpu":_.
  std::string out = std::regex_replace(s, std::regex(R"("cpu":[0-9.e+-]+)"), "\"cpu\":_");
  out = std::regex_replace(out, std::regex(R"("frameMs":\{[^}]*\})"), "\"frameMs\":_");
  return std::regex_replace(out, std::regex(R"("gamesPerCpuSecond":[0-9.e+-]+)"), "\"gamesPerCpuSecond\":_");
}

TEST(SimTest, TheSameArgumentsPrintTheSameGames) {
  const std::vector<std::string> args{"--games", "3", "--seed", "11", "--policy", "random", "--max-turns", "40"};
  const std::string a = RunAndCapture(args), b = RunAndCapture(args);
  EXPECT_EQ(WithoutCpu(a), WithoutCpu(b));
  // regex_match has to cover the whole line, so this pins the names, order and number format of
  // the fields. A new field in the output needs a change here too.
  const std::regex game(
      R"re(\{"type":"game","seed":\d+,"outcome":"(lost|capped|stuck)","level":\d+,"turns":\d+,"balls":\d+,"bricks":\d+,)re"
      R"re("coins":\d+,"longestTurn":[0-9.]+,"meanTurn":[0-9.]+,"cpu":[0-9.]+\})re");
  // The outcome counts are matched by a single digit, which is enough because the run has three
  // games.
  const std::regex summary(
      R"re(\{"type":"summary","formatVersion":1,"games":3,"lost":\d,"capped":\d,"stuck":\d,"medianLevel":[0-9.]+,"p90Level":\d+,)re"
      R"re("levelHistogram":\{("\d+":\d+,?)+\},"frames":\d+,"frameMs":\{"mean":[0-9.e+-]+,"p50":[0-9.e+-]+,"p99":[0-9.e+-]+,)re"
      R"re("max":[0-9.e+-]+\},"gamesPerCpuSecond":[0-9.e+-]+\})re");
  std::vector<std::string> lines;
  // Cuts the output at each newline. Text after the last newline would not be picked up, so every
  // line has to be ended.
  for (std::size_t at = 0, nl; (nl = a.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(a.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 4u) << a;
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], game)) << lines[static_cast<std::size_t>(i)];
  EXPECT_TRUE(std::regex_match(lines[3], summary)) << lines[3];

  // With --summary-only standard output stays empty and the summary goes to standard error. It
  // must equal the last line of the full run, with the newline that the split removed put back.
  std::vector<std::string> summaryOnly = args;
  summaryOnly.push_back("--summary-only");
  std::string err;
  EXPECT_EQ(RunAndCapture(summaryOnly, &err), "");
  EXPECT_EQ(WithoutCpu(err), WithoutCpu(lines[3] + "\n"));
}

// Keeps the game lines, with CPU times masked, and drops summaries. A shard's summary covers its
// own games only, so it can't be compared with the whole run's.
std::vector<std::string> GameLines(const std::string& out) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    if (out.compare(at, 14, "{\"type\":\"game\"") == 0) lines.push_back(WithoutCpu(out.substr(at, nl - at)));
  return lines;
}

// Worker processes print the lines of one job, in order; shards split the run by seed range, and
// their game lines one after the other are the whole run's.
TEST(SimTest, JobsAndShardsPrintTheLinesOfOneJob) {
  const std::vector<std::string> run{"--games", "7", "--seed", "21", "--max-turns", "12"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = run;
    args.insert(args.end(), more.begin(), more.end());
    return RunAndCapture(args);
  };
  // The run with one job is the reference for all the others.
  const std::string one = with({"--jobs", "1"});
  EXPECT_EQ(WithoutCpu(with({"--jobs", "3"})), WithoutCpu(one));
  EXPECT_EQ(WithoutCpu(with({"--jobs", "50"})), WithoutCpu(one)) << "more jobs than games";
  std::vector<std::string> shards;
  for (const char* shard : {"1/3", "2/3", "3/3"}) {
    const std::string out = with({"--shard", shard, "--jobs", "2"});
    for (const std::string& l : GameLines(out)) shards.push_back(l);
    EXPECT_NE(out.find(std::string("\"shard\":\"") + shard + "\"}"), std::string::npos) << out;
  }
  // The shards were run in order, so their lines joined together must match the reference in order
  // as well as in content.
  EXPECT_EQ(shards, GameLines(one));
  EXPECT_EQ(GameLines(one).size(), 7u);
}

// The job runner on its own: results in game order from any number of workers, and a worker that
// dies makes the run fail rather than end short with success.
TEST(SimTest, JobsHandBackEveryGameInOrderOrFail) {
  // The job runner is tested without the real game: this wrapper just calls the body, and play
  // returns a result whose seed is the game's index, so done can tell which game came back.
  auto inServices = [](const std::function<void()>& body) { body(); };
  auto play = [](long long i) {
    sim::GameResult r;
    r.seed = static_cast<std::uint64_t>(i);
    r.turns = static_cast<int>(i % 3);
    return r;
  };
  std::vector<long long> seen;
  auto done = [&](const sim::GameResult& r) { seen.push_back(static_cast<long long>(r.seed)); };
  // The range is a first index and a count: {4, 40} means games 4 to 43, as the expected list
  // spells out.
  ASSERT_TRUE(sim::PlayGames({4, 40}, 4, inServices, play, done));
  std::vector<long long> expected;
  for (long long i = 4; i < 44; ++i) expected.push_back(i);
  EXPECT_EQ(seen, expected);

  seen.clear();
  auto dies = [&](long long i) {
    // _exit ends the process at once, without unwinding or exit handlers, so the worker can't hand
    // back a result for game 7.
    if (i == 7) _exit(3);  // in a worker process
    return play(i);
  };
  EXPECT_FALSE(sim::PlayGames({0, 20}, 3, inServices, dies, done));
  // Only an upper limit is checked: games 0 to 6 may have been handed back, but nothing from the
  // lost game on. Those that did arrive must still run from 0 without a gap.
  ASSERT_LE(seen.size(), 7u) << "nothing after the lost game";
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<long long>(i));
}

TEST(SimTest, AGameEndsLostOrAtItsTurnLimit) {
  sim::BotOptions o;
  o.seed = 5;
  o.maxTurns = 300;
  const sim::GameResult lost = sim::PlayGame(o);
  EXPECT_EQ(lost.outcome, sim::Outcome::Lost);
  // The game starts at level 1 and each turn adds one, so a game lost after 40 turns ends at level
  // 41.
  EXPECT_EQ(lost.level, lost.turns + 1) << "a level per turn from level 1";
  EXPECT_GE(lost.balls, 1);
  o.maxTurns = 3;
  const sim::GameResult cut = sim::PlayGame(o);
  EXPECT_EQ(cut.outcome, sim::Outcome::Capped);
  EXPECT_EQ(cut.turns, 3);
  // A turn takes some game seconds; the longest is one of them.
  EXPECT_GT(lost.longestTurn, 1.f);
  EXPECT_LE(lost.longestTurn, lost.turnSeconds);
  EXPECT_GT(lost.turnSeconds, lost.longestTurn * 2) << "a long game has more than two turns' worth";
  EXPECT_GT(lost.frameCost.frames, lost.turns * 10);
}

// Both games share seed and turn limit and differ only in revive, so the extra turns come from the
// revival. The second game must still end lost, not at the limit.
TEST(SimTest, RevivingPlaysTheVideoAndTheGameGoesOn) {
  sim::BotOptions o;
  o.seed = 5;
  o.maxTurns = 300;
  const sim::GameResult declined = sim::PlayGame(o);
  o.revive = true;
  const sim::GameResult revived = sim::PlayGame(o);
  EXPECT_EQ(revived.outcome, sim::Outcome::Lost);
  EXPECT_GT(revived.turns, declined.turns);
}

// The simulator's session draws nothing, and its pictures skip their frame work: the game must
// play the same, shot for shot, as one that is drawn (trails, shards and glows read nothing back).
TEST(SimTest, AnUndrawnSessionPlaysAsADrawnOne) {
  auto play = [](bool drawn) {
    engine::Log::Clear();  // the dumps carry the log's tail
    headless::SessionOptions o;
    o.seed = 9;
    o.drawn = drawn;
    headless::GameSession game(o);
    game.Frame();
    EXPECT_TRUE(game.RunUntil([&] { return !game.refs().fade->activeSelf(); }, 20.f));
    EXPECT_TRUE(game.EnterGame());
    std::string states;
    for (const engine::Vec2 aim : {engine::Vec2{0.3f, 1}, engine::Vec2{-1, 0.2f}, engine::Vec2{1, 0.25f}, engine::Vec2{-0.1f, 1}}) {
      if (!game.Shoot(aim) || !game.RunUntilWaiting(600.f)) break;
      states += headless::DumpStateText(game);
    }
    return states;
  };
  const std::string drawn = play(true);
  std::size_t turns = 0;
  for (std::size_t at = 0; (at = drawn.find("\"formatVersion\"", at)) != std::string::npos; ++at) ++turns;
  EXPECT_EQ(turns, 4u) << "every shot played out";
  EXPECT_EQ(play(false), drawn);
}

// Each flag is followed by the word zero, which is neither a number nor a shard such as 1/3.
// RunSimulator is called directly because RunAndCapture expects exit code 0, and refusal is 2.
TEST(SimTest, BadArgumentsAreRefused) {
  for (const char* bad : {"--games=3", "--policy", "--games", "--jobs", "--shard"}) {
    std::vector<std::string> args{"brickshot-sim", bad, "zero"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(RunSimulator(static_cast<int>(argv.size()), argv.data()), 2) << bad;
  }
}

// Frame costs merge across games and processes and still give percentiles within a bucket.
TEST(FrameCostTest, PercentilesWithinABucketAndMergesAddUp) {
  // Every third sample goes to b and the rest to a, while all receives each one. After the merge,
  // a must have the same frame count and buckets as all.
  headless::FrameCost a, b, all;
  for (int i = 1; i <= 1000; ++i) {
    const double ms = 0.002 * i;  // 0.002 .. 2 ms, evenly
    (i % 3 ? a : b).Add(ms);
    all.Add(ms);
  }
  a.Merge(b);
  EXPECT_EQ(a.frames, all.frames);
  EXPECT_EQ(a.buckets, all.buckets);
  EXPECT_DOUBLE_EQ(a.maxMs, 2.0);
  // The mean of 0.002 to 2 ms in even steps is 0.002 * 1001 / 2 = 1.001.
  EXPECT_NEAR(a.MeanMs(), 1.001, 1e-9);
  for (const double q : {0.01, 0.5, 0.9, 0.99}) {
    // The exact percentile is known because the samples are evenly spaced: for 0.5 it is the
    // 500th, 1.0 ms. The buckets keep counts, not samples, so the answer may be off by a fifth.
    const double truth = 0.002 * std::ceil(q * 1000);
    EXPECT_NEAR(a.QuantileMs(q), truth, truth * 0.2) << q;
  }
  EXPECT_LE(a.QuantileMs(1.0), a.maxMs);
  headless::FrameCost slow;
  slow.Add(5000);  // beyond the last bucket's start
  // With a single sample the result is that sample itself, not a bucket edge. With no frames at
  // all, the next check expects 0.
  EXPECT_DOUBLE_EQ(slow.QuantileMs(0.5), 5000);
  EXPECT_EQ(headless::FrameCost{}.QuantileMs(0.5), 0);
}

// A group of frames timed on the wall clock gets the group's CPU time: a frame during which the
// thread lost its core is not reported at the length of the wait.
TEST(FrameCostTest, AGroupsCpuTimeIsSharedOverItsFramesAndAWaitIsNoCost) {
  struct Case {
    const char* what;
    std::vector<double> wallMs;
    double spanMs, cpuMs;
    double maxMs, totalMs;  // what the frames come to
  };
  const Case cases[] = {
      {"kept its core", {0.01, 0.02, 0.01, 0.01}, 0.06, 0.06, 0.02, 0.05},
      {"a wait of 5 ms in one frame", {0.01, 0.01, 5.01, 0.01}, 5.05, 0.05, 0.01, 0.04},
      {"a wait in a long frame", {0.01, 0.01, 6.0, 0.01}, 6.03, 1.03, 1.0, 1.03},
      {"waits between frames only", {0.01, 0.01}, 3.0, 0.02, 0.01, 0.02},
      {"less CPU than the short frames", {0.01, 0.01, 4.0}, 4.02, 0.01, 0.01, 0.02},
  };
  for (const Case& c : cases) {
    headless::FrameCost cost;
    headless::ShareFrameCpu(c.wallMs, c.spanMs, c.cpuMs, &cost);
    EXPECT_EQ(cost.frames, static_cast<long long>(c.wallMs.size())) << c.what;
    EXPECT_NEAR(cost.maxMs, c.maxMs, 1e-9) << c.what;
    EXPECT_NEAR(cost.totalMs, c.totalMs, 1e-9) << c.what;
  }
}

}  // namespace

// The bot simulator: whole games on the real scene, the same lines for the same arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/sim/sim.h"
#include "app/sim/sim_bot.h"

namespace {

std::string RunAndCapture(std::vector<std::string> args) {
  args.insert(args.begin(), "brickshot-sim");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  const int rc = RunSimulator(static_cast<int>(argv.size()), argv.data());
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rc, 0);
  return out;
}

std::string WithoutCpu(const std::string& s) {
  return std::regex_replace(std::regex_replace(s, std::regex(R"("cpu":[0-9.e+-]+)"), "\"cpu\":_"),
                            std::regex(R"("gamesPerCpuSecond":[0-9.e+-]+)"), "\"gamesPerCpuSecond\":_");
}

TEST(SimTest, TheSameArgumentsPrintTheSameGames) {
  const std::vector<std::string> args{"--games", "3", "--seed", "11", "--policy", "random", "--max-turns", "40"};
  const std::string a = RunAndCapture(args), b = RunAndCapture(args);
  EXPECT_EQ(WithoutCpu(a), WithoutCpu(b));
  const std::regex game(R"(\{"seed":\d+,"level":\d+,"turns":\d+,"balls":\d+,"bricks":\d+,"coins":\d+,"cpu":[0-9.]+\})");
  const std::regex summary(R"(\{"games":3,"medianLevel":[0-9.]+,"p90Level":\d+,"gamesPerCpuSecond":[0-9.e+-]+\})");
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = a.find('\n', at)) != std::string::npos; at = nl + 1) lines.push_back(a.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 4u) << a;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::regex_match(lines[static_cast<std::size_t>(i)], game)) << lines[static_cast<std::size_t>(i)];
  EXPECT_TRUE(std::regex_match(lines[3], summary)) << lines[3];
}

TEST(SimTest, AGameEndsLostOrAtItsTurnLimit) {
  sim::BotOptions o;
  o.seed = 5;
  o.maxTurns = 300;
  const sim::GameResult lost = sim::PlayGame(o);
  EXPECT_TRUE(lost.lost);
  EXPECT_EQ(lost.level, lost.turns + 1) << "a level per turn from level 1";
  EXPECT_GE(lost.balls, 1);
  o.maxTurns = 3;
  const sim::GameResult cut = sim::PlayGame(o);
  EXPECT_FALSE(cut.lost);
  EXPECT_EQ(cut.turns, 3);
}

TEST(SimTest, RevivingPlaysTheVideoAndTheGameGoesOn) {
  sim::BotOptions o;
  o.seed = 5;
  o.maxTurns = 300;
  const sim::GameResult declined = sim::PlayGame(o);
  o.revive = true;
  const sim::GameResult revived = sim::PlayGame(o);
  EXPECT_TRUE(revived.lost);
  EXPECT_GT(revived.turns, declined.turns);
}

TEST(SimTest, BadArgumentsAreRefused) {
  for (const char* bad : {"--games=3", "--policy", "--games"}) {
    std::vector<std::string> args{"brickshot-sim", bad, "zero"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    EXPECT_EQ(RunSimulator(static_cast<int>(argv.size()), argv.data()), 2) << bad;
  }
}

}  // namespace

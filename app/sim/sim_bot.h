// SimBot: plays one whole game headless on the real scene, as a player would (pull-back shots,
// taps on the offer and video controls), and reports what happened.
#pragma once
#include <cstdint>
#include <string>

#include "app/headless/frame_cost.h"

namespace sim {

enum class Policy {
  Random,  ///< any upward angle from 10 to 170 degrees
  AimLow,  ///< flat shots (10 to 25 degrees) to either side: long sweeps along the low rows
};

/// "random" / "aim-low"; false for another name.
bool ParsePolicy(const std::string& name, Policy* out);

struct BotOptions {
  std::uint64_t seed = 1;  ///< seeds the game and the bot
  int maxTurns = 500;      ///< the game stops after this many shots even if not lost
  Policy policy = Policy::AimLow;
  bool revive = false;  ///< watch the revival video instead of declining it
};

/// How a game ended.
enum class Outcome {
  Lost,    ///< the final game over
  Capped,  ///< BotOptions::maxTurns shots were fired
  Stuck,   ///< a turn, a screen or the offer did not end within the bot's time limits
};
const char* OutcomeName(Outcome o);  ///< "lost", "capped", "stuck"

/// Plain data, so that a worker process can send it whole.
struct GameResult {
  std::uint64_t seed = 0;
  Outcome outcome = Outcome::Stuck;
  int level = 0;                  ///< level reached
  int turns = 0;                  ///< shots fired
  int balls = 0;                  ///< balls in the launcher at the end
  int bricks = 0;                 ///< bricks broken
  int coins = 0;                  ///< coins taken
  float longestTurn = 0;          ///< seconds of game time from a shot until the launcher was ready again
  float turnSeconds = 0;          ///< those seconds over all the game's turns
  double cpu = 0;                 ///< CPU seconds the game took
  headless::FrameCost frameCost;  ///< CPU time of each of the game's frames
};

GameResult PlayGame(const BotOptions& options);

}  // namespace sim

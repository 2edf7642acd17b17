// SimBot: plays one whole game headless on the real scene, as a player would (pull-back shots,
// taps on the offer and video controls), and reports what happened.
#pragma once
#include <cstdint>
#include <string>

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
  bool revive = false;     ///< watch the revival video instead of declining it
};

struct GameResult {
  std::uint64_t seed = 0;
  int level = 0;    ///< level reached
  int turns = 0;    ///< shots fired
  int balls = 0;    ///< balls in the launcher at the end
  int bricks = 0;   ///< bricks broken
  int coins = 0;    ///< coins taken
  bool lost = false;  ///< ended by the final game over (else by maxTurns or a stuck turn)
  double cpu = 0;   ///< CPU seconds the game took
};

GameResult PlayGame(const BotOptions& options);

}  // namespace sim

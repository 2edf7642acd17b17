// bounce_check --level L --turns N [--seed S]: plays N turns with random aims from level L on the
// real scene and checks every ball-step: speed within 1 % of the launch speed (2 % faster for the
// anti-stuck push), no centre inside a brick or wall, no brick heard twice for one bounce, every
// turn ending, every ball on the physics' ball path. Prints the tally; exit status 1 on a fault.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/game/shooting/bounce_watch.h"

int main(int argc, char** argv) {
  int level = 10, turns = 100;
  long long seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--level") level = std::atoi(argv[i + 1]);
    else if (a == "--turns") turns = std::atoi(argv[i + 1]);
    else if (a == "--seed") seed = std::atoll(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: bounce_check --level L --turns N [--seed S]\n");
      return 2;
    }
  }
  if (argc % 2 == 0 || level < 1 || turns < 1) {
    std::fprintf(stderr, "usage: bounce_check --level L --turns N [--seed S]\n");
    return 2;
  }
  int played = 0;
  const bounce_watch::Tally t = bounce_watch::PlayRandomTurns(level, turns, static_cast<std::uint64_t>(seed), &played);
  std::printf("level %d, turns %d of %d: %s\n", level, played, turns, t.Describe().c_str());
  return played == turns && t.Clean() && t.hits > 0 ? 0 : 1;
}

// Plays a run of the simulator's games on several processes at once and hands the results back
// in game order, so the lines printed are those of a one-job run. The game keeps process-wide
// state (the managers, the clock, the shared random generator), so the workers are processes,
// not threads: each plays the games it takes from a shared counter, in its own services, and
// sends each result back through a pipe.
#pragma once
#include <functional>

#include "app/sim/sim_bot.h"

namespace sim {

/// Game indices [first, first + count).
struct GameRange {
  long long first = 0;
  long long count = 0;
};

/// Runs the body inside the services the games need (one scope per process).
using ServicesRunner = std::function<void(const std::function<void()>& body)>;

/// Plays every game of `range` (play(i) plays game i) on `jobs` processes (1: this one) and calls
/// done(result) for each in game order, each as soon as the games before it are done. False, with
/// the reason on stderr, when a worker could not start or died before sending all its games.
bool PlayGames(GameRange range, int jobs, const ServicesRunner& inServices, const std::function<GameResult(long long)>& play,
               const std::function<void(const GameResult&)>& done);

/// The cores of this machine (at least 1): the default number of jobs.
int MachineCores();

}  // namespace sim

// The simulator's output: one JSON line per game and a summary line, in the format
// docs/formats.md describes (its version is kFormatVersion).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/headless/frame_cost.h"
#include "app/sim/sim_bot.h"

namespace sim {

/// Goes up when a member of the lines changes meaning or goes away.
inline constexpr int kFormatVersion = 1;

/// {"type":"game",...} without a newline.
std::string GameLine(const GameResult& r);

/// Gathers the games of a run for its summary line.
class Summary {
 public:
  void Add(const GameResult& r);
  /// {"type":"summary",...} without a newline; `extra` (",\"key\":value" members) goes last.
  std::string Line(const std::string& extra = "") const;

 private:
  std::vector<int> levels_;
  std::map<int, int> histogram_;
  int outcomes_[3] = {0, 0, 0};
  double cpu_ = 0;
  headless::FrameCost frames_;
};

}  // namespace sim

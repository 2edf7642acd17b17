// The board's shared state: the level the game is at, and whether the board is on screen (its
// object active). LevelManager owns and writes it; the music, the leaderboard and the launcher
// read it here.
#pragma once
#include "platform/core/component.h"

class BoardState : public engine::Component {
 public:
  /// The registered board (LevelManager::Instance), or null.
  static BoardState* Instance;

  int Level = 1;  ///< the turn counter and the score, >= 1
};

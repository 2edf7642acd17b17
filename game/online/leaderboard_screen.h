// LeaderboardScreen: the game's own drawing of the platform's leaderboard screen: the top ten
// rows, best first, with the player's own row marked, over every screen until it is closed.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/cloud/cloud_types.h"

namespace engine {
class Object;
class Text;
struct LeaderboardView;
}  // namespace engine

class LeaderboardScreen : public engine::Component {
 public:
  /// One line of the list (authored).
  struct Line {
    engine::Object* root = nullptr;
    engine::Text* rank = nullptr;
    engine::Text* name = nullptr;
    engine::Text* score = nullptr;
    engine::Object* mark = nullptr;   ///< shown on the player's own row
    engine::Object* medal = nullptr;  ///< the top three's medal, in place of the rank
  };

  engine::Object* panel = nullptr;  ///< the whole screen, hidden until shown
  engine::Text* status = nullptr;   ///< "no scores yet" or "could not load"
  std::vector<Line> lines;
  /// Shown only where the platform has Apple sign-in.
  engine::Object* appleControl = nullptr;

  /// What is shown: the rows, and which of them is the player's (-1: none).
  std::vector<engine::LeaderboardRow> rows;
  int ownRow = -1;

  /// Fills the lines from `view` and opens the screen; `ownId` marks the player's row.
  void Show(const engine::LeaderboardView& view, const std::string& ownId);
  void Close();
  bool shown() const;

  void Awake() override;
};

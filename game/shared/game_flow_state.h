// The game flow's shared state: the screen, the video flag, the live bricks and the scene
// references every subsystem reaches. GameManager owns it and writes it (the videos set
// isWatchingAd, the selection screen the main ball); everything below the flow reads it here, so
// none of them needs the flow's logic.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Object;
}
class BallController;
class Brick;

enum EnumSceneManager { MENU = 0, GAMING = 1, STORE = 2 };

/// "MENU", "GAMING" or "STORE".
const char* EnumSceneManagerName(EnumSceneManager s);

class GameFlowState : public engine::Component {
 public:
  /// The registered game flow (GameManager::Instance), or null.
  static GameFlowState* Instance;

  bool isWatchingAd = false;                 ///< a video advertisement is on screen
  EnumSceneManager StateScene = MENU;        ///< the current screen
  BallController* ballController = nullptr;  ///< the launcher, found at creation
  engine::Object* canvas = nullptr;          ///< the interface canvas
  /// Parent of break bursts and pickup pops: drawn over the board and under the walls and the
  /// top bar, so nothing spills over the frame. The canvas when the scene has none.
  engine::Object* effectLayer = nullptr;
  engine::Object* Spawner = nullptr;     ///< parent of the game balls; y = 0 is the floor line
  engine::Object* menuBall = nullptr;    ///< the ball shot in the menu
  engine::Object* gamingBall = nullptr;  ///< the game's main ball, allBalls[0]
  std::vector<Brick*> allBricks;         ///< the live bricks

  /// A screen transition started by LoadSceneWithFade is running: the screen under the fade is
  /// not the player's yet, so a press there aims nothing.
  bool InTransition() const;

 protected:
  std::string transition_;  // the last transition clip started
};

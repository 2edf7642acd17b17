// Autoplay: plays the game in the window in real time, one pull-back over three frames whenever
// the launcher takes an aim (flat shots to either side, as the simulator's aim-low bot), and a
// new game after a final game over. For watching and timing long games with the frame log.
#pragma once

namespace headless {
class GameSession;
}

namespace desktop {

class Autoplay {
 public:
  /// Before each frame: queues this frame's part of the pull-back, if any.
  void Step(headless::GameSession& session);

 private:
  int phase_ = 0;  // 0 waiting for an aim, 1 pressed, 2 dragged
  int shots_ = 0;
};

}  // namespace desktop

// BallController: the launcher. Reads the player's pull-back drag, draws the drag line and the aim
// line, fires the menu ball or the stream of game balls, counts the balls still out, speeds up
// long turns and shows the ball-count label at the launch point.
#pragma once
#include <vector>

#include "game/shared/game_flow_state.h"
#include "game/shooting/key_aim.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/task.h"

namespace engine {
class LineRenderer;
class Object;
class Text;
struct Template;
}  // namespace engine
class Ball;

/// Launcher state. Only WAITING accepts a new press.
enum EnumBallState { PLAYING = 0, LEAVING = 1, DRAGGING = 2, WAITING = 3, PAUSE = 4, GAMEOVER = 5 };

/// "PLAYING", "LEAVING", ... (state dumps and logs).
const char* EnumBallStateName(EnumBallState s);

class BallController : public engine::Component {
 public:
  EnumBallState StateBall = WAITING;
  int layer = ~0;                                   ///< ray-cast layer mask of the aim line (bit n = layer n)
  int force = 0;                                    ///< launch strength: force = Aim x force (menu) or Aim x force x 1.2 (game)
  engine::LineRenderer* aimLine = nullptr;          ///< the drag line, press point to pointer
  engine::LineRenderer* aimLineBallMenu = nullptr;  ///< menu ball to the first hit
  engine::LineRenderer* aimLineBallGame = nullptr;  ///< main ball to the first hit
  engine::Vec2 inicialPos{};                        ///< world point where the press began
  engine::Vec2 finalPos{};                          ///< world point of the pointer this frame
  engine::Vec2 Aim{};                               ///< shot direction, world space
  engine::Object* MainBall = nullptr;               ///< the ball aimed from: menu ball or gamingBall
  engine::Object* atiBugMain = nullptr;             ///< "AntiBug" child of the main ball
  std::vector<Ball*> allBalls;                      ///< every game ball; element 0 is the main ball
  std::vector<engine::Vec2> allBallsVelocity;       ///< velocities held by the pause, allBalls order
  int countBallsOver = 0;                           ///< balls of the turn not landed yet
  bool alreadyArrive = false;                       ///< a ball of the turn has landed
  float startPosY = 0;                              ///< ball parent y at which a landed ball is placed
  engine::Vec2 startPos{};                          ///< launch point of the turn, ball parent space
  engine::Vec2 arrivePos{};                         ///< where the turn's first ball landed (y = 0), ball parent space
  const engine::Template* ballGamingPrefab = nullptr;  ///< template of new game balls
  engine::Object* firstBallArrive = nullptr;           ///< first ball of the turn to land
  engine::Text* textBallCount = nullptr;               ///< the ball-count label
  bool isPause = false;                                ///< the turn is paused
  bool multplytime = false;                            ///< developer mode: force the time scale to newTime
  int newTime = 1;                                     ///< developer mode: forced time scale, >= 1
  static bool isDebug;                                 ///< developer mode: every turn fires itself
  /// Raised first thing when a valid release lets the shot go: the game flow hides the tutorial
  /// hint (it sits above the launcher).
  static engine::Event<> ShotReleased;
  bool callLeaveOnUpdate = false;  ///< a game stream is to be fired from the physics step
  int positional = -1;             ///< next ball of the stream; -1: stream not set up
  float timeToDelay = 0;           ///< game seconds since the last ball of the stream left

  /// Fires using Aim (valid release, or the replay of a stored turn).
  void Leaving();
  /// Shows the label at (startPos.x, 0) reading the ball count followed by "x".
  void TextBallPosition();
  /// A game starts (new or continued): the turn launches from `launchPoint` with `balls` balls,
  /// shown on the label there, and nothing of a pause or a stream is left over.
  void ResetForGame(engine::Vec2 launchPoint, int balls);
  /// Destroys every ball but the main one (allBalls[0]).
  void DestroyExtraBalls();
  /// The speed-up sequence: x4 after fifty 0.1 s ticks with the turn still in flight.
  engine::Task MultiplyTime();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void DeveloperKeys();
  /// The keys and the pad aim and fire from the waiting launcher (key_aim.h). True when they fired.
  bool AimWithKeys(EnumSceneManager screen);
  /// From the menu ball toward the play button: where the menu's key aim starts.
  engine::Vec2 TowardPlay();
  void Dragging();
  void LeavingGaming();
  void LeavingMenu();
  void SetLinesEnabled(bool on);
  void ShowAimLine(engine::LineRenderer* line, engine::Object* from);
  void ZeroVelocity(engine::Object* ball);
  /// The pointer's world point; out-of-window points keep the last point seen inside.
  engine::Vec2 PointerWorld();

  engine::Vec2 lastPointerWorld_{};
  KeyAim keyAim_;
  int keyAimScreen_ = -1;  ///< the screen the key aim was set for; another one starts it again
};

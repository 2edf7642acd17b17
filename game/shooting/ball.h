// Ball: one game ball. Pins a waiting ball to its spot, lets the physics fly a fired one, lands it
// on the floor line, slides it to the turn's landing point, pushes a ball stuck between the walls,
// and ends the turn when the last ball of the turn has settled.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace engine {
class Collider2D;
class Object;
class Rigidbody2D;
}  // namespace engine
class BallController;

/// A ball's own state. Scoped: the launcher's EnumBallState already has PLAYING and WAITING.
enum class EnumStateEachBall { WAITTOPLAY = 0, PLAYING = 1, WAITINGALL = 2, WAITING = 3 };

/// "WAITTOPLAY", "PLAYING", ... (state dumps and logs).
const char* EnumStateEachBallName(EnumStateEachBall s);

class Ball : public engine::Component {
 public:
  /// Raised by the turn's last ball once the launcher waits again: the board advances the turn
  /// (it sits above the launcher), before the speed-up ends.
  static engine::Event<> TurnEnded;

  BallController* ballController = nullptr;  ///< the launcher, taken when the ball starts
  EnumStateEachBall StateInstanceBall = EnumStateEachBall::WAITING;
  engine::Vec2 start{};               ///< launch point the ball waits on, ball parent space
  bool distancePositive = false;      ///< landed right of the landing point
  bool waitingAll = false;            ///< the slide has been set up
  bool last = false;                  ///< this ball's landing was the turn's last
  bool first = false;                 ///< this ball was the turn's first to land
  engine::Rigidbody2D* rb = nullptr;  ///< the ball's body
  engine::Collider2D* col = nullptr;  ///< the ball's collision shape
  int CountOfWall = 0;                ///< solid "StopPlaying" contacts in a row

  /// The landed ball has reached the landing point.
  void ChangeToWaiting();
  /// The end of the turn, run by the ball whose landing was the last.
  void NextLevel();

  /// The "AntiBug" child: the picture shown for one of the balls resting together.
  engine::Object* AntiBug() const;
  engine::Vec2 localPosition() const;
  void SetLocalPosition(engine::Vec2 p);
  void SetVelocity(engine::Vec2 v);
  engine::Vec2 velocity() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Object& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void TakeParts();
  void Slide();
};

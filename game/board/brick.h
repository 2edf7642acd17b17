// Brick: one brick of the board, the first child of its cell. Carries the life counter shown on it,
// repaints itself one step from white toward the theme colour per hit, and breaks at zero with its
// square or triangle effect, leaving its cell tagged "Empty".
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Animator;
class Image;
class Text;
struct Template;
}  // namespace engine

class Brick : public engine::Component {
 public:
  int life = 0;                                       ///< current life, shown on the brick
  int inicialLife = 0;                                ///< life at creation (or as restored); never changes afterwards
  const engine::Template* destroyObj = nullptr;       ///< break effect of a square brick
  const engine::Template* destroyObjTrign = nullptr;  ///< break effect of a triangular brick
  float R = 0;                                        ///< red step per lost life, 0..255
  float G = 0;                                        ///< green step per lost life, 0..255
  float B = 0;                                        ///< blue step per lost life, 0..255
  engine::Image* thisImage = nullptr;                 ///< the brick's image, found when the brick becomes active
  /// Plays board_rules::kBrickHitState on every hit (a flash and a squash over the colour step).
  engine::Animator* hitFeedback = nullptr;

  /// A brick of a new row: life from the level (one draw in three doubles it), first colour.
  void GenerateLevel();
  /// A brick whose life and inicialLife were just restored: shows and paints it.
  void GenerateLevelSaved();
  /// The colour for the current life: each channel 255 - step x (inicialLife - life), truncated.
  engine::Color32 ChangeColor() const;

  /// True when the brick's image shows the square sprite.
  bool IsSquare() const;
  /// The text widget showing the life.
  engine::Text* LifeText() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Object& other) override;

 private:
  void Die();
  void ShowLife();
  void SetSteps();
  void Register();
  void Unregister();
  bool Holds(const engine::Object& obj) const;

  bool dead_ = false;
  mutable engine::Ref<engine::Text> lifeText_;  ///< the text LifeText found last
  // The colour the brick showed before its last hit: its break burst's colour (at no life left
  // the brick's own colour is the darkest step, which would hide the shards on the board).
  engine::Color32 shownColor_{255, 255, 255, 255};
};

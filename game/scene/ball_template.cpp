/*
 * Assembles a game ball and registers that assembly as a scene template. The physics parts and
 * Ball go on the root, the picture and trail dots hang under it as children, and BallTrail gets
 * pointers to both so it can drive the dots each drawn frame.
 */
#include "game/scene/ball_template.h"

#include "game/art/sprite_names.h"
#include "game/scene/ball_trail.h"
#include "game/scene/layout.h"
#include "game/scene/tuning.h"
#include "game/shooting/ball.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/image.h"

namespace scene {

void BuildGameBall(engine::Object& root, const std::string& sprite) {
  root.tag = "Player";
  root.layer = layout::kLayerBall;
  auto* rb = root.AddComponent<engine::Rigidbody2D>();
  rb->bodyType = engine::BodyType::Dynamic;
  rb->mass = tuning::kBallMass;
  rb->gravityScale = 0;
  rb->fixedRotation = true;
  auto* col = root.AddComponent<engine::CircleCollider2D>();
  col->radius = tuning::kBallRadius;
  col->restitution = 1;
  col->friction = 0;
  col->restitutionThreshold = tuning::kBallRestitutionThreshold;
  col->SetEnabled(false);
  root.AddComponent<Ball>();
  engine::Object* marker = root.scene().CreateObject("AntiBug", &root);
  auto* img = marker->AddComponent<engine::Image>();
  img->shape = engine::Image::Shape::Circle;
  img->sprite = sprite;
  img->size = {2 * tuning::kBallRadius, 2 * tuning::kBallRadius};
  img->raycastTarget = false;
  // The trail's dots come after the picture, so a lookup of the ball's picture finds it first.
  auto* trail = root.AddComponent<BallTrail>();
  trail->picture = marker;
  // Dot i shows the ball (i + 1) * spacing frames back, and BallTrail can look back at most
  // kHistory - 1 = 11 frames. At the default spacing of 2, dot 4 reads 10 frames back, while a dot
  // 5 would need 12 and stay invisible.
  for (int i = 0; i < tuning::kTrailDots; ++i) {
    engine::Object* dot = root.scene().CreateObject("Trail" + std::to_string(i), &root);
    auto* d = dot->AddComponent<engine::Image>();
    d->sprite = sprites::kGlow;
    d->size = {2.4f * tuning::kBallRadius, 2.4f * tuning::kBallRadius};
    d->raycastTarget = false;
    dot->alpha = 0;
    trail->dots.push_back(d);
  }
}

const engine::Template& RegisterBallTemplate(engine::Scene& scene, const std::string& name, int id, const std::string& sprite) {
  // The sprite name is captured by value because the stored builder outlives this call.
  scene.RegisterTemplate({name, id, [sprite](engine::Object& root) { BuildGameBall(root, sprite); }});
  return *scene.FindTemplate(name);
}

}  // namespace scene

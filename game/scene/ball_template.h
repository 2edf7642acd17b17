// The game ball template: a dynamic body without gravity, a circle that bounces with no loss and
// no friction, the Ball behaviour, and its picture on the "AntiBug" child.
#pragma once
#include <string>

#include "game/art/sprite_names.h"

namespace engine {
class Object;
class Scene;
struct Template;
}  // namespace engine

namespace scene {

/// Template name and id of the game's one ball kind (a stand-in until the collection is built).
inline constexpr const char* kDefaultBallTemplate = "Ball";
inline constexpr int kDefaultBallTemplateId = 1000;
/// Sprite of the default ball.
inline const std::string kDefaultBallSprite = sprites::Ball(1, 0, 0);

/// Builds a game ball into `root`, its picture the generated sprite `sprite`. The collision shape
/// starts disabled: a ball touches nothing until the stream fires it.
void BuildGameBall(engine::Object& root, const std::string& sprite);
/// Registers a game ball template showing `sprite`; returns it.
const engine::Template& RegisterBallTemplate(engine::Scene& scene, const std::string& name, int id,
                                             const std::string& sprite);

}  // namespace scene

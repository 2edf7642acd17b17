// The game ball template: a dynamic body without gravity, a circle that bounces with no loss and
// no friction, the Ball behaviour, and its picture on the "AntiBug" child.
#pragma once
#include <string>

namespace engine {
class Object;
class Scene;
struct Template;
}  // namespace engine

namespace scene {

/// Builds a game ball into `root`, its picture the generated sprite `sprite`. The collision shape
/// starts disabled: a ball touches nothing until the stream fires it.
void BuildGameBall(engine::Object& root, const std::string& sprite);
/// Registers a game ball template showing `sprite`; returns it.
const engine::Template& RegisterBallTemplate(engine::Scene& scene, const std::string& name, int id, const std::string& sprite);

}  // namespace scene

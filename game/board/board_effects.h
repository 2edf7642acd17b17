// Board effects: a picture of something that happened on the board (a pickup taken), placed on
// the effect layer where it happened and gone after its life.
#pragma once

namespace engine {
class Component;
class Object;
struct Template;
}  // namespace engine

/// The layer effects go on: the game's effect layer, or the canvas.
engine::Object* BoardEffectLayer();
/// Builds `effect` (if any) at `at`'s object and destroys it after `life` seconds.
engine::Object* ShowBoardEffect(engine::Component& at, const engine::Template* effect, float life);

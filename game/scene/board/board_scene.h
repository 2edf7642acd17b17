// The board's part of the authored scene: the cell, row, pickup and break-effect templates, and
// the board objects (rows container, row generator, turn advance, game over, revival offer, video
// panel, high score, ad objects) built into the slots the game screen gives.
#pragma once

namespace engine {
class Object;
class Scene;
}  // namespace engine
class LoseConditional;

namespace scene {
struct BoardSlots {
  engine::Object* gameScreen;  // root of the game screen (carries GameManager's screen, active only in GAMING)
  engine::Object* canvas;      // the canvas root (scale 0.01, canvas units, origin at centre)
  engine::Object* playfield;   // the board area inside the walls; GridsParent goes under it
  engine::Object* hud;         // top bar: level text, best level and crown go here
  engine::Object* overlay;     // full-screen panels (game over, revival offer, video panel)
};
void RegisterBoardTemplates(engine::Scene& scene);  // cells, rows, pickups, effects
/// LevelManager, LevelGenerator, LoseConditional, HighScore, ad objects; returns the game over,
/// which the game flow holds.
LoseConditional* BuildBoard(const BoardSlots& slots);
}  // namespace scene

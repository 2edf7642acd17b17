// The parts of the authored scene, each built by its own file.
#pragma once
#include <memory>
#include <vector>

#include "game/scene/game_scene.h"

namespace engine {
class AnimatorController;
class Image;
class Object;
}  // namespace engine
class APIManager;
class Evolve;
class Feedback;
class SoundManager;
class ThemeConfiguration;

namespace scene::detail {

/// Menu: title, best level, the three buttons the menu ball is shot at, its frame and the ball.
void BuildMenuScreen(GameScene& g);
/// Game: playfield, frame, floor and bottom lines, ball parent, ball-count label, HUD, pause
/// control and panel, tutorial hint, feedback indicators.
void BuildGameScreen(GameScene& g);
/// Store: the ball selection (top ball, arrows, kind buttons by tier, "get balls" panel), the
/// chest, the coins, the ways to the menu and into a game.
void BuildStoreScreen(GameScene& g);
/// The chest button with the unopened chests, the shop button and the evolve button.
void BuildChestRow(GameScene& g, engine::Object* store);
/// The "no chests" prompt, the coin shop, the opening and the evolve panel (built last: they open
/// over the rest of the store screen).
void BuildStorePanels(GameScene& g, engine::Object* store);
/// The five evolve-progress balls: rings the theme tints, each with a ball Evolve lights.
std::vector<engine::Image*> BuildEvolveProgress(engine::Object* store, ThemeConfiguration* theme, Evolve* evolve);
/// Gives the theme the game and menu elements it tints (after the board is built).
void WireThemeElements(GameScene& g);
/// The playlist's ten tracks and the effect sources with their clips (effects::Index order).
void AuthorSound(SoundManager& sm);
/// A click sound (SFX_Button) on every interface button under `root` that has none yet.
void GiveButtonsClicks(engine::Object& root, SoundManager& sm);
/// The online services: game services and Apple sign-in owners, the cloud download warning and
/// result, the menu's leaderboard control and the leaderboard screen. Sets the mirrored keys.
void BuildOnline(GameScene& g, APIManager* api, Feedback* feedback);
/// The cursor, the frame-rate meter, the crash test and the link opener, as the settings ask.
void BuildDeveloperAids(GameScene& g);
/// The transition clips "X to Y" between the three screens, and the launch clip.
std::shared_ptr<engine::AnimatorController> BuildTransitions(GameScene& g);

}  // namespace scene::detail

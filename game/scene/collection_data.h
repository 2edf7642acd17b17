// Puts the authored ball catalogue into the scene: a game-ball template per skin, the catalogue
// component, the selection screen's authored lists, default record and first-run inventory, and
// the theme tables.
#pragma once

namespace engine {
class Scene;
struct Template;
}  // namespace engine
class MasterPrefabs;
class SelectItem;
class ThemeConfiguration;
namespace catalogue {
struct BallCatalogue;
}

namespace scene {

using catalogue::BallCatalogue;

/// Fills `master`, `select` and `theme` from `catalogue`, registering the skin templates in
/// `scene`. Returns the default ball's level-1 template (the game's first ball).
const engine::Template* InstallCatalogue(engine::Scene& scene, const BallCatalogue& catalogue, MasterPrefabs& master,
                                         SelectItem& select, ThemeConfiguration& theme);

}  // namespace scene

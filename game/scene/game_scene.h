// The one authored scene: camera, canvas, engine systems, the menu, game and store screens, the
// launcher and its lines, the screen transitions, the managers, and the board's part of it.
#pragma once
namespace engine {
class Object;
class Scene;
}  // namespace engine
class BallController;
class Chest;
class Evolve;
class Store;
class CrashTest;
class CursorScript;
class ExternalLink;
class MedidorDeFPS;
class GameManager;
class ManagerSI;
class MasterPrefabs;
class Pause;
class SelectItem;
class ThemeConfiguration;
class TierFourUnlock;
class SoundManager;

namespace scene {

/// Handles on what tests, tools and the front end look at.
struct GameScene {
  engine::Object* camera = nullptr;
  engine::Object* canvas = nullptr;  ///< carries GameManager and the transitions' animator
  engine::Object* menuScreen = nullptr;
  engine::Object* gameScreen = nullptr;
  engine::Object* storeScreen = nullptr;
  engine::Object* playfield = nullptr;  ///< the board area inside the walls
  engine::Object* hud = nullptr;        ///< game screen top bar
  engine::Object* overlay = nullptr;    ///< game screen full-screen panels
  engine::Object* spawner = nullptr;    ///< the ball parent; y = 0 is the floor line
  engine::Object* menuBall = nullptr;
  engine::Object* launcher = nullptr;  ///< carries BallController and its three lines
  engine::Object* pausePanel = nullptr;
  engine::Object* fade = nullptr;           ///< the black cover of the transitions
  engine::Object* feedBack2x = nullptr;     ///< speed-up indicator
  engine::Object* feedBackClear = nullptr;  ///< board-cleared indicator
  engine::Object* tutorialHint = nullptr;
  engine::Object* topBall = nullptr;  ///< the store's holder of the selected ball's copy
  GameManager* gameManager = nullptr;
  BallController* ballController = nullptr;
  Pause* pause = nullptr;
  ThemeConfiguration* theme = nullptr;
  MasterPrefabs* masterPrefabs = nullptr;
  ManagerSI* managerSI = nullptr;
  SelectItem* selectItem = nullptr;
  TierFourUnlock* tierFourUnlock = nullptr;
  SoundManager* soundManager = nullptr;
  Chest* chest = nullptr;
  Evolve* evolve = nullptr;
  Store* store = nullptr;  ///< on the store screen's root
  CursorScript* cursor = nullptr;
  MedidorDeFPS* fpsMeter = nullptr;  ///< only with the "dev-fps" setting
  CrashTest* crashTest = nullptr;    ///< only with the "dev-crash-test" setting
  ExternalLink* externalLink = nullptr;
};

/// Builds the scene into `scene` (which should be empty). Creation callbacks run once the whole
/// tree is built; the menu is entered by the launch transition during the first frame. It installs
/// nothing: the preference store, the seed and the other services are set by the program's
/// services scope before the scene is built.
GameScene BuildGameScene(engine::Scene& scene);

}  // namespace scene

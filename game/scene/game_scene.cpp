#include "game/scene/game_scene.h"

#include "game/audio/music_fade.h"
#include "game/audio/sfx_hit.h"
#include "game/audio/sound_manager.h"
#include "game/board/lose_conditional.h"
#include "game/collection/chest.h"
#include "game/collection/evolve.h"
#include "game/collection/manager_si.h"
#include "game/collection/master_prefabs.h"
#include "game/collection/select_item.h"
#include "game/collection/tier_four_unlock.h"
#include "game/flow/game_manager.h"
#include "game/flow/pause.h"
#include "game/online/api_manager.h"
#include "game/online/feedback.h"
#include "game/persistence/coin_manager.h"
#include "game/saved_game/save_data.h"
#include "game/scene/ball_catalogue.h"
#include "game/scene/ball_template.h"
#include "game/scene/board/board_scene.h"
#include "game/scene/collection_data.h"
#include "game/scene/layout.h"
#include "game/scene/palette.h"
#include "game/scene/screens.h"
#include "game/scene/tuning.h"
#include "game/scene/ui_build.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "game/themes/theme_configuration.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/line_renderer.h"

namespace scene {

namespace {

void AddSystems(engine::Scene& s) {
  s.AddSystem(std::make_unique<engine::Input>());
  s.AddSystem(std::make_unique<engine::EventSystem>(s));
  s.AddSystem(std::make_unique<engine::FocusNavigator>(s));
  auto* physics = s.AddSystem(std::make_unique<engine::PhysicsWorld>());
  // Balls pass through each other, so they fly on the physics' ball path: exact sweeps against the
  // walls and bricks. Box2D's own sweeps would only cost time for the rest (there is no rest).
  physics->SetContinuousPhysics(false);
  physics->IgnoreLayerCollision(layout::kLayerBall, layout::kLayerBall, true);
  s.AddSystem(std::make_unique<engine::AnimatorSystem>(s));
  s.AddSystem(std::make_unique<engine::AudioSystem>());
}

engine::LineRenderer* MakeLine(engine::Object* parent, const char* name, float startWidth, float endWidth, engine::Color32 start,
                               engine::Color32 end) {
  engine::Object* o = MakeObject(parent, name, {0, 0});
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->startWidth = startWidth;
  line->endWidth = endWidth;
  line->SetGradient(start, end);
  line->SetEnabled(false);
  return line;
}

// The launcher lives beside the screens: it shoots the menu ball and the game's balls alike.
void BuildLauncher(GameScene& g) {
  engine::Object* launcher = MakeObject(g.canvas, "Launcher", {0, 0});
  g.launcher = launcher;
  BallController* bc = g.ballController;
  bc->layer = layout::kAimMask;
  bc->force = tuning::kForce;
  bc->startPosY = tuning::kStartPosY;
  bc->aimLine =
      MakeLine(launcher, "AimLine", tuning::kDragLineWidth, tuning::kDragLineWidth, palette::kDragStart, palette::kDragEnd);
  bc->aimLineBallMenu = MakeLine(launcher, "AimLineBallMenu", tuning::kAimLineStartWidth, tuning::kAimLineEndWidth,
                                 palette::kAimStart, palette::kAimEnd);
  bc->aimLineBallGame = MakeLine(launcher, "AimLineBallGame", tuning::kAimLineStartWidth, tuning::kAimLineEndWidth,
                                 palette::kAimStart, palette::kAimEnd);
}

}  // namespace

GameScene BuildGameScene(engine::Scene& s) {
  AddSystems(s);

  GameScene g;
  // Creation callbacks wait for the whole tree, so every manager finds the others at creation.
  engine::Scene::BuildScope scope(s);

  engine::Object* camera = s.CreateObject("Main Camera");
  camera->SetLocalPosition({0, 0, -10});
  camera->AddComponent<engine::Camera>()->background = palette::kBackground;
  g.camera = camera;

  g.canvas = engine::CreateCanvas(s);
  MakeImage(g.canvas, "Background", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, palette::kBackground);

  // Managers, in creation order: the upload mark must exist before the first guarded write.
  engine::Object* managers = s.CreateObject("Managers");
  auto* api = managers->AddComponent<APIManager>();
  managers->AddComponent<SaveData>();
  managers->AddComponent<CoinManager>();
  g.gameManager = g.canvas->AddComponent<GameManager>();
  g.theme = managers->AddComponent<ThemeConfiguration>();
  g.masterPrefabs = managers->AddComponent<MasterPrefabs>();
  // The reconciliation starts before the selection screen, which loads the inventory at its start.
  g.managerSI = managers->AddComponent<ManagerSI>();
  g.selectItem = managers->AddComponent<SelectItem>();
  g.tierFourUnlock = managers->AddComponent<TierFourUnlock>();
  g.tierFourUnlock->selectItem = g.selectItem;
  g.chest = managers->AddComponent<Chest>();
  g.evolve = managers->AddComponent<Evolve>();
  auto* sound = managers->AddComponent<SoundManager>();
  g.soundManager = sound;
  detail::AuthorSound(*sound);
  managers->AddComponent<MusicFade>();
  managers->AddComponent<SFX_Hit>();
  auto* feedback = managers->AddComponent<Feedback>();
  g.pause = managers->AddComponent<Pause>();
  g.ballController = managers->AddComponent<BallController>();

  const engine::Template* firstBall = InstallCatalogue(s, AuthoredCatalogue(), *g.masterPrefabs, *g.selectItem, *g.theme);
  g.selectItem->menuBallScale = tuning::kMenuBallRadius / tuning::kBallRadius;

  detail::BuildMenuScreen(g);
  detail::BuildGameScreen(g);
  detail::BuildStoreScreen(g);
  BuildLauncher(g);

  engine::Image* fade = MakeImage(g.canvas, "Fade", {0, 0}, {layout::kScreenWidth, layout::kScreenHeight}, palette::kFade);
  fade->raycastTarget = true;  // no control takes a click while the screens swap
  g.fade = &fade->gameObject();
  detail::BuildDeveloperAids(g);

  auto* anim = g.canvas->AddComponent<engine::Animator>();
  anim->controller = detail::BuildTransitions(g);
  anim->useUnscaledTime = true;  // screens change at the same pace whatever the time scale

  detail::BuildOnline(g, api, feedback);
  feedback->feedBack2x = g.feedBack2x;
  feedback->feedBackClear = g.feedBackClear;

  // The game's first ball; the ball selection rebuilds the set from the selected template.
  g.ballController->ballGamingPrefab = firstBall;
  engine::Object* first = s.Instantiate(*firstBall, g.spawner, g.spawner->position());
  g.ballController->allBalls.push_back(first->GetComponent<Ball>());
  g.ballController->MainBall = g.menuBall;

  GameManager* gm = g.gameManager;
  gm->canvas = g.canvas;
  gm->Spawner = g.spawner;
  gm->menuBall = g.menuBall;
  gm->gamingBall = first;

  RegisterBoardTemplates(s);
  gm->loseConditional = BuildBoard(BoardSlots{g.gameScreen, g.canvas, g.playfield, g.hud, g.overlay});
  detail::WireThemeElements(g);

  detail::GiveButtonsClicks(*g.canvas, *sound);
  gm->effectLayer = g.playfield->FindChild("Effects");

  // The game and the store open through their transitions; the launch clip shows the menu.
  g.gameScreen->SetActive(false);
  g.storeScreen->SetActive(false);
  g.fade->SetActive(false);
  return g;
}

}  // namespace scene

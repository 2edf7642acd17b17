#include "game/collection/select_item.h"

#include "game/flow/game_manager.h"
#include "game/shooting/ball.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/scene.h"
#include "platform/core/single_instance.h"

SelectItem* SelectItem::instance = nullptr;

void SelectItem::Awake() { engine::RegisterInstance(instance, this, engine::InstanceRule::KeepLatest); }

void SelectItem::OnDestroy() {
  engine::UnregisterInstance(instance, this);
}

void SelectItem::SetPrefabInMenu() {
  // The menu ball is authored with the one ball kind there is.
}

void SelectItem::SetNewPrefabInGame() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->ballController) return;
  BallController& bc = *gm->ballController;
  if (bc.allBalls.empty() && bc.ballGamingPrefab && gm->Spawner) {
    engine::Object* o = scene().Instantiate(*bc.ballGamingPrefab, gm->Spawner, gm->Spawner->position());
    if (Ball* b = o->GetComponent<Ball>()) bc.allBalls.push_back(b);
  }
  if (bc.allBalls.empty()) return;
  engine::Object& first = bc.allBalls.front()->gameObject();
  bc.MainBall = &first;
  gm->gamingBall = &first;
  if (first.childCount() > 0) first.GetChild(0)->SetActive(true);
}

#include "game/flow/menu_ball.h"

#include "game/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "game/shooting/ball_controller.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"

void MenuBall::OnEnable() {
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
}

void MenuBall::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.other) return;
  const std::string& tag = collision.other->tag;
  GameManager* gm = GameManager::Instance;
  if (tag == "BtnPlay" && gm) gm->LoadSceneWithFade("Game");
  if (tag == "BtnStore" && gm) gm->LoadSceneWithFade("Store");
  if (tag == "BtnVolume" && SoundManager::Instance) SoundManager::Instance->MuteMusic();
}

void MenuBall::OnTriggerEnter(engine::Object& other) {
  if (other.tag != "StopPlaying") return;
  const engine::Vec3 p = gameObject().localPosition();
  gameObject().SetLocalPosition({p.x, inicialPosY, p.z});
  // Still now, not only from the launcher's next frame: a second physics step in this frame
  // would otherwise carry the ball on below its resting height.
  if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity({0, 0});
  if (GameManager::Instance && GameManager::Instance->ballController) GameManager::Instance->ballController->StateBall = WAITING;
}

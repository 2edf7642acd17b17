/*
 * Puts a template on the effect layer at a component's position and schedules its removal, so a
 * caller may ignore the returned object.
 */
#include "game/board/board_effects.h"

#include "game/shared/game_flow_state.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

engine::Object* BoardEffectLayer() {
  GameFlowState* gm = GameFlowState::Instance;
  if (!gm) return nullptr;
  // With no game state the null goes on to Instantiate as the parent.
  return gm->effectLayer ? gm->effectLayer : gm->canvas;
}

engine::Object* ShowBoardEffect(engine::Component& at, const engine::Template* effect, float life) {
  if (!effect) return nullptr;
  engine::Scene& s = at.scene();
  engine::Object* o = s.Instantiate(*effect, BoardEffectLayer(), at.gameObject().position(), 0);
  s.Destroy(o, life);
  return o;
}

/*
 * Names the screens and tells whether a screen transition is running.
 */
#include "game/shared/game_flow_state.h"

#include "platform/ui/animator.h"

GameFlowState* GameFlowState::Instance = nullptr;

const char* EnumSceneManagerName(EnumSceneManager s) {
  switch (s) {
    case MENU: return "MENU";
    case GAMING: return "GAMING";
    case STORE: return "STORE";
  }
  return "UNKNOWN";
}

// A missing animator or an empty clip name counts as no transition.
bool GameFlowState::InTransition() const {
  const auto* anim = GetComponent<engine::Animator>();
  return anim && !transition_.empty() && anim->IsPlaying(transition_);
}

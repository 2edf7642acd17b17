/*
 * Plays the feedback panels' animations and keeps no flag of its own for the warning.
 * DownloadWarningShown asks the animator for its current state, so the answer turns false once
 * HideDownloadWarning has moved it on to another state. A panel or Animator that is not there
 * makes a call do nothing.
 */
#include "game/online/feedback.h"

#include "platform/core/single_instance.h"
#include "platform/ui/animator.h"

Feedback* Feedback::Instance = nullptr;

void Feedback::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  ClearToStart();
}

void Feedback::OnDestroy() { engine::UnregisterInstance(Instance, this); }

void Feedback::ActiveDownloadWarning() {
  if (!downloadWarning) return;
  if (auto* anim = downloadWarning->GetComponent<engine::Animator>()) anim->Play("Progress Download In");
}

bool Feedback::DownloadWarningShown() const {
  if (!downloadWarning) return false;
  const auto* anim = downloadWarning->GetComponent<engine::Animator>();
  return anim && anim->currentState() == "Progress Download In";
}

void Feedback::HideDownloadWarning() {
  if (!downloadWarning) return;
  if (auto* anim = downloadWarning->GetComponent<engine::Animator>()) anim->Play("Progress Download Out");
}

void Feedback::ChangeDownloadConfigStats(int success) {
  const char* trigger = nullptr;
  switch (success) {
    case 0: trigger = "Fail"; break;
    case 1: trigger = "Success"; break;
    case 2: trigger = "No"; break;
    default: return;
  }
  // Recorded before the panel is looked at, so the result is kept even with no panel: 2 stores
  // "No" either way.
  lastResult = trigger;
  if (!downloadConfig) return;
  if (auto* anim = downloadConfig->GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
}

void Feedback::ClearToStart() {
  if (feedBack2x) feedBack2x->SetActive(false);
}

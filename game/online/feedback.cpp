#include "game/online/feedback.h"

#include "platform/core/single_instance.h"
#include "platform/ui/animator.h"

Feedback* Feedback::Instance = nullptr;

void Feedback::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  ClearToStart();
}

void Feedback::OnDestroy() {
  engine::UnregisterInstance(Instance, this);
}

void Feedback::ActiveDownloadWarning() {
  if (!downloadWarning) return;
  if (auto* anim = downloadWarning->GetComponent<engine::Animator>()) anim->Play("Progress Download In");
}

void Feedback::ChangeDownloadConfigStats(int success) {
  if (!downloadConfig) return;
  auto* anim = downloadConfig->GetComponent<engine::Animator>();
  if (!anim) return;
  switch (success) {
    case 0: anim->SetTrigger("Fail"); break;
    case 1: anim->SetTrigger("Success"); break;
    case 2: anim->SetTrigger("No"); break;
    default: break;
  }
}

void Feedback::ClearToStart() {
  if (feedBack2x) feedBack2x->SetActive(false);
}

/*
 * Drives the cloud-save panels and the speed-up indicator on behalf of other subsystems. A warning
 * fills two text columns and then plays the panel's entry animation; whether it is up is read back
 * from the animator's state rather than from a flag. Scene references may be null, and whatever is
 * absent is skipped.
 */
#include "game/online/feedback.h"

#include <string>

#include "platform/core/single_instance.h"
#include "platform/ui/animator.h"
#include "platform/ui/text.h"

Feedback* Feedback::Instance = nullptr;

void Feedback::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  // Runs for a later, unregistered instance too, so its indicator also starts hidden.
  ClearToStart();
}

void Feedback::OnDestroy() { engine::UnregisterInstance(Instance, this); }

namespace {
// Without a save the coins and chests lines are blanked, so numbers from an earlier warning do not
// stay beside "Unreadable".
void Fill(const Feedback::SaveColumn& column, const std::optional<SaveSummary>& save) {
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->text = text;
  };
  set(column.level, save ? "Level " + std::to_string(save->level) : "Unreadable");
  set(column.coins, save ? "Coins " + std::to_string(save->coins) : "");
  set(column.chests, save ? "Chests " + std::to_string(save->chests) : "");
}
}  // namespace

void Feedback::ActiveDownloadWarning(const CloudWarning& saves) {
  // Kept before any panel check, so the saves can be read from here even when no panel is set.
  warning = saves;
  Fill(thisDeviceColumn, saves.thisDevice);
  Fill(cloudColumn, saves.cloud);
  if (warningMessage)
    warningMessage->text = saves.cloud ? "Progress was found in the cloud. Take it, or keep this device's?"
                                       : "The cloud save cannot be read. Keep this device's to replace it.";
  if (takeCloudControl) takeCloudControl->SetActive(saves.cloud.has_value());
  if (!downloadWarning) return;
  if (auto* anim = downloadWarning->GetComponent<engine::Animator>()) anim->Play("Progress Download In");
}

bool Feedback::DownloadWarningShown() const {
  if (!downloadWarning) return false;
  const auto* anim = downloadWarning->GetComponent<engine::Animator>();
  // This name must match the state played by ActiveDownloadWarning. HideDownloadWarning plays
  // another state, which makes this false.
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
    // An unknown code leaves lastResult as it was and fires no trigger.
    default: return;
  }
  lastResult = trigger;
  if (!downloadConfig) return;
  if (auto* anim = downloadConfig->GetComponent<engine::Animator>()) anim->SetTrigger(trigger);
}

void Feedback::ClearToStart() {
  if (feedBack2x) feedBack2x->SetActive(false);
}

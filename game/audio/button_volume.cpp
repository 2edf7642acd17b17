/*
 * Mirrors one mute state in a button's icon, label and plate: through events while the button is
 * enabled, and by asking SoundManager on Start and on later enables.
 */
#include "game/audio/button_volume.h"

#include "game/audio/sound_manager.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void ButtonVolume::Awake() { thisImage = GetComponent<engine::Image>(); }

void ButtonVolume::OnEnable() {
  auto& event = Music ? SoundManager::ChangeMusic : SoundManager::ChangeSFX;
  token_ = event.Subscribe([this](bool muted) { ChangeIcon(muted); });
  // A mute toggled while this button was hidden raised its event to nobody here.
  if (started_) Start();
}

// `Music` must not change while enabled: it picks the event again here, and the token came from
// the one chosen in OnEnable.
void ButtonVolume::OnDisable() { (Music ? SoundManager::ChangeMusic : SoundManager::ChangeSFX).Unsubscribe(token_); }

void ButtonVolume::Start() {
  started_ = true;
  const SoundManager* sm = SoundManager::Instance;
  // Without a SoundManager the button shows sound as on.
  ChangeIcon(sm && (Music ? sm->OnTestMuteMusic() : sm->OnTestMuteSFX()));
}

void ButtonVolume::ChangeIcon(bool muted) {
  if (thisImage) thisImage->sprite = muted ? mutedSprite : unmutedSprite;
  if (stateLabel) stateLabel->text = muted ? offText : onText;
  if (plate) plate->color = muted ? offColor : onColor;
}

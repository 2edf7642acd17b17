/*
 * Attaches the click sound to the button on the same object; the flag is set only after success,
 * so a failed attempt is repeated at the next enable.
 */
#include "game/audio/sfx_button.h"

#include "platform/audio/audio_source.h"
#include "platform/core/check.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

void SFX_Button::OnEnable() {
  if (addListenerBtn) return;
  engine::Button* button = GetComponent<engine::Button>();
  if (!ENGINE_CHECK(button != nullptr, "SFX_Button sits on a button")) return;
  button->AddListener([this] {
    if (sfxButton) sfxButton->Play();
  });
  addListenerBtn = true;
}

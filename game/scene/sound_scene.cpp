// The sound's authored part: the ten tracks of the playlist, the effect sources with their
// clips, and the click of every interface button.
#include <memory>

#include "game/audio/effects.h"
#include "game/audio/music/tracks.h"
#include "game/audio/sfx_button.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_tuning.h"
#include "game/scene/screens.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace scene::detail {

static_assert(effects::kHit == sound_tuning::kHitSource, "the brick hit's source is the one SFX_Hit plays");
static_assert(music::kTrackCount >= sound_tuning::kTracks, "the playlist plays ten tracks");

void AuthorSound(SoundManager& sm) {
  for (int i = 0; i < music::kTrackCount; ++i) sm.clipTracks.push_back(music::TrackClip(i));
  for (int i = 0; i < effects::kCount; ++i) {
    auto source = std::make_unique<engine::AudioSource>();
    source->SetClip(effects::Clip(i));
    sm.SFX.push_back(std::move(source));
  }
}

void GiveButtonsClicks(engine::Object& root, SoundManager& sm) {
  engine::AudioSource* click = sm.SFX.at(effects::kButton).get();
  for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(true)) {
    if (b->GetComponent<SFX_Button>()) continue;
    b->gameObject().AddComponent<SFX_Button>()->sfxButton = click;
  }
}

}  // namespace scene::detail

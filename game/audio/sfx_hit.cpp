/*
 * A class-wide flag and timer gate the brick-hit sound: Hit closes the gate and plays, and Update
 * reopens it once enough game time has gathered.
 */
#include "game/audio/sfx_hit.h"

#include "game/audio/effects.h"
#include "game/audio/sound_manager.h"
#include "game/audio/sound_tuning.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

bool SFX_Hit::down = true;
float SFX_Hit::timer = 0;

void SFX_Hit::Hit(int timbre) {
  if (!down) return;
  // The gate closes before the source is looked up, so a hit that finds no sound manager still
  // starts the cooldown.
  down = false;
  timer = 0;
  SoundManager* sm = SoundManager::Instance;
  if (!sm || static_cast<int>(sm->SFX.size()) <= sound_tuning::kHitSource) return;
  engine::AudioSource& src = *sm->SFX[sound_tuning::kHitSource];
  src.SetClip(effects::HitClip(timbre));
  src.SetPitch(engine::Random::Range(sound_tuning::kHitPitchLow, sound_tuning::kHitPitchHigh));
  src.Play();
}

void SFX_Hit::Awake() {
  down = true;
  timer = 0;
}

void SFX_Hit::Update() {
  if (down) return;
  timer += engine::Time::deltaTime();
  if (timer >= sound_tuning::kHitCooldown) down = true;
}

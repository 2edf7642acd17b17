/*
 * Ramps the music volume down and then up again, driven by Update() through class-wide flags and
 * one timer. FadeOut() starts the sequence, and FadeIn() follows by itself once the fade-out time
 * has passed.
 */
#include "game/audio/music_fade.h"

#include <algorithm>

#include "game/audio/sound_manager.h"
#include "game/audio/sound_tuning.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

bool MusicFade::isFadingOut = false;
bool MusicFade::isFadingIn = false;
float MusicFade::timer = 0;
std::string MusicFade::newScene;

namespace {
// Stops at 0 because a late frame can carry the falling ramp below it: a timer of 1.02 would give
// -0.02.
void SetMusicVolume(float v) {
  if (ENGINE_CHECK(SoundManager::Instance != nullptr, "MusicFade without the sound"))
    SoundManager::Instance->sourceTrack.SetVolume(std::max(v, 0.f));
}
}  // namespace

void MusicFade::FadeOut(const std::string& name) {
  timer = 0;
  isFadingOut = true;
  newScene = name;
}

void MusicFade::FadeIn() {
  timer = 0;
  isFadingOut = false;
  isFadingIn = true;
  // Only "Game" queues a track change, which SoundManager::Update() serves. The empty "Menu"
  // branch keeps that name out of the default log line.
  if (newScene == "Game") {
    engine::Log::Info("Game");
    if (ENGINE_CHECK(SoundManager::Instance != nullptr, "MusicFade without the sound")) SoundManager::Instance->nextMusic += 1;
  } else if (newScene == "Menu") {
  } else if (newScene == "Store") {
    engine::Log::Info("Store");
  } else {
    engine::Log::Info("Default = " + newScene);
  }
}

void MusicFade::Awake() {
  isFadingOut = isFadingIn = false;
  timer = 0;
  newScene.clear();
}

void MusicFade::Update() {
  if (isFadingOut) {
    timer += engine::Time::deltaTime();
    SetMusicVolume(1 - timer);
    if (timer >= sound_tuning::kFadeOutSeconds) FadeIn();
  } else if (isFadingIn) {
    timer += engine::Time::deltaTime();
    SetMusicVolume(timer);
    if (timer >= sound_tuning::kFadeInSeconds) {
      isFadingIn = false;
      // Frame times rarely add up to the exact fade time, so full volume is set outright.
      SetMusicVolume(1);
    }
  }
}

/*
 * Keeps one music source going through a playlist and applies the two stored mute settings. Each
 * frame Update holds the music during an ad, serves a pending switch request, or starts a track
 * when none is playing; all switches go through SwitchTrack, which asks NextTrackIndex for the
 * choice. That choice depends on the board's state, its level and the current track.
 */
#include "game/audio/sound_manager.h"

#include <string>

#include "game/audio/sound_tuning.h"
#include "game/persistence/player_saves.h"
#include "game/shared/board_state.h"
#include "game/shared/game_flow_state.h"
#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/single_instance.h"
#include "platform/input/input.h"

SoundManager* SoundManager::Instance = nullptr;
engine::Event<bool> SoundManager::ChangeMusic;
engine::Event<bool> SoundManager::ChangeSFX;

void SoundManager::Awake() {
  engine::RegisterInstance(Instance, this, engine::InstanceRule::KeepFirst);
  ENGINE_CHECK(static_cast<int>(SFX.size()) > sound_tuning::kHitSource, "SoundManager needs the brick-hit effect source");
  ENGINE_CHECK(static_cast<int>(clipTracks.size()) >= sound_tuning::kTracks, "SoundManager needs ten tracks");
  // Applying a stored setting is two toggles, which leave the stored value as it was.
  if (PlayerSaves::HasKey("MuteMusic")) {
    MuteMusic();
    MuteMusic();
  } else {
    PlayerSaves::SetInt("MuteMusic", 0);
  }
  if (PlayerSaves::HasKey("MuteSFX")) {
    MuteSFX();
    MuteSFX();
  } else {
    PlayerSaves::SetInt("MuteSFX", 0);
  }
}

void SoundManager::OnDestroy() { engine::UnregisterInstance(Instance, this); }

void SoundManager::MuteMusic() {
  // Only a stored 1 counts as muted, so a toggle with the key missing mutes.
  const bool muted = PlayerSaves::GetInt("MuteMusic", 0) != 1;
  PlayerSaves::SetInt("MuteMusic", muted ? 1 : 0);
  sourceTrack.SetMute(muted);
  ChangeMusic.Raise(muted);
}

void SoundManager::MuteSFX() {
  const bool muted = PlayerSaves::GetInt("MuteSFX", 0) != 1;
  PlayerSaves::SetInt("MuteSFX", muted ? 1 : 0);
  // All sources get the same state; OnTestMuteSFX depends on this, as it reads only the first.
  for (auto& s : SFX) s->SetMute(muted);
  ChangeSFX.Raise(muted);
}

void SoundManager::PlaySFX(int index) {
  if (!ENGINE_CHECK(index >= 0 && index < static_cast<int>(SFX.size()), "no such effect source")) return;
  SFX[static_cast<std::size_t>(index)]->Play();
}

void SoundManager::PlayEffect(int index) {
  if (ENGINE_CHECK(Instance != nullptr, "an effect played without the sound manager")) Instance->PlaySFX(index);
}

void SoundManager::Update() {
  if (engine::Input::GetDevKeyDown(engine::Key::N)) ++nextMusic;
  if (GameFlowState::Instance && GameFlowState::Instance->isWatchingAd) {
    // Held for the video; the video's close resumes it in the same step that ends the watch.
    if (sourceTrack.isPlaying()) sourceTrack.Pause();
    // Returning here stops the playlist from moving on during the video; requests already counted
    // in nextMusic wait until it ends.
    return;
  }
  if (nextMusic > 0) {
    --nextMusic;
    engine::Log::Info("Next music");
    SwitchTrack();
    return;
  }
  if (sourceTrack.isPlaying()) return;
  SwitchTrack();  // the track ended, or none has played yet
}

int SoundManager::NextTrackIndex() const {
  const int clips = static_cast<int>(clipTracks.size());
  const BoardState* board = BoardState::Instance;
  if (board && board->gameObject().activeInHierarchy()) {
    const int band = board->Level / sound_tuning::kLevelsPerTrack;
    // With ten clips, bands 0 to 6 have their own track: level 12 gives band 2, and level 34 is
    // the last of band 6.
    if (band < clips - 3) return band;
    // From band 7 on, tracks 6, 7 and 8 rotate: after 6 comes 7 % 3 + 6 = 7, after 8 comes 9 % 3 +
    // 6 = 6.
    const int next = (actualTrackIndex + 1) % 3 + 6;
    engine::Log::Info("Temp = " + std::to_string(band));
    engine::Log::Info("actualTrackIndex = " + std::to_string(next));
    return next;
  }
  // With a board that is not active the order is 7, 8, 9 and round again, entered at 7 from any
  // other track. With no board, 7 and 8 alternate.
  if (board) return actualTrackIndex == 8 ? 9 : actualTrackIndex == 7 ? 8 : 7;
  return actualTrackIndex == 7 ? 8 : 7;
}

void SoundManager::SwitchTrack() {
  const int next = NextTrackIndex();
  if (!ENGINE_CHECK(next >= 0 && next < static_cast<int>(clipTracks.size()), "the playlist has no such track")) return;
  actualTrackIndex = next;
  sourceTrack.SetClip(clipTracks[static_cast<std::size_t>(next)]);
  sourceTrack.Play();
}

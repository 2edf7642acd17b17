// Time the game's thread spends in the audio layer (source calls, the device's per-frame
// advance), summed per frame, so a front end can report its worst frame. Main thread only.
#pragma once

namespace engine::audio_profile {

/// Counts the time from construction to destruction; nested scopes count once.
class Scope {
 public:
  Scope();
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  long long startNs_ = 0;
};

/// Seconds counted since the last call; starts the next count from zero.
double TakeSeconds();

}  // namespace engine::audio_profile

// The browser's backend (and the desktop's when chosen): TinySoundFont, one header with no
// threads and no effects of its own, so the room comes from RoomReverb and RoomChorus on each
// part's sends.
#pragma once
#include <memory>
#include <string>

#include "platform/audio/score_voices.h"

namespace engine {

std::unique_ptr<ScoreVoices> LoadTinyVoices(const std::string& path, int sampleRate, std::string* error);

}  // namespace engine

// Recordings of a window session (`brickshot --record FILE`) and their replay headless
// (`brickshot --headless --replay FILE`). A recording starts with its header:
//   brickshot-recording 1
//   seed N
//   setting KEY VALUE          (the settings that change the game: the developer switches)
// and goes on with the lines platform/core/recording.h writes, in the order they happened.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/recording.h"

namespace headless {

class GameSession;

inline constexpr const char* kRecordingMagic = "brickshot-recording 1";

struct Recording {
  std::uint64_t seed = 1;
  std::map<std::string, std::string> settings;
  std::vector<std::string> lines;  ///< the recorded lines after the header
};

struct RecordingError {
  bool unreadable = false;
  int line = 0;  ///< 1-based
  std::string message;
};

std::variant<Recording, RecordingError> ReadRecording(const std::string& path);
/// The same, from the recording's text.
std::variant<Recording, RecordingError> ParseRecording(std::string_view text);
/// A recording's text: its header, then its lines.
std::string RecordingText(const Recording& r);

/// The settings a recording keeps: the ones that change what the game does.
std::vector<std::string> RecordedSettings();

/// Starts recording into `path`: writes the header, then installs the sink. Null when the file
/// cannot be written.
std::unique_ptr<engine::recording::FileSink> StartRecording(const std::string& path, std::uint64_t seed);

/// How a replay ended: the recorded session quit, or the recording stops short (a crash, a kill).
enum class ReplayEnd { Quit, Cut };

/// Feeds every recorded line to the session in order; stops before the recorded quit (which
/// the caller plays, after its dump). False with `error` at a line that cannot be played.
bool PlayRecording(GameSession& g, const Recording& r, ReplayEnd* end, std::string* error);

}  // namespace headless

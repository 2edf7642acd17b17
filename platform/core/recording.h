// Input recording: while a sink is installed, every frame's real time step and every input event
// fed to the game is written as one text line, in the order they happen, so a replay that feeds
// the same lines gets the same game frame for frame. Lines:
//   frame DT              (DT a C hexadecimal float, bit exact)
//   down X Y | move X Y | up X Y | up-cancel     (the primary pointer, reference screen units)
//   key-down NAME | key-up NAME | click OBJECTNAME | pause 1 | pause 0 | quit
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace engine::recording {

class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Line(std::string_view line) = 0;
};

/// The sink lines go to from now on (not owned); null stops recording.
void SetSink(Sink* sink);
bool Active();
/// Writes `line` when recording.
void Record(std::string_view line);
/// A float as a C hexadecimal literal, and back (false when `text` is not one whole float).
std::string FloatText(float v);
bool ParseFloat(std::string_view text, float* out);

/// A sink that appends to a file, flushed at every frame so a crash keeps all but the last frame.
class FileSink final : public Sink {
 public:
  /// Opens (truncates) `path`; ok() is false when that failed.
  explicit FileSink(const std::string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  bool ok() const { return file_ != nullptr; }
  void Line(std::string_view line) override;

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace engine::recording

// FrameLog: one line a frame of where the window's time went, for finding frames that miss the
// display's pace and whether the game, the drawing or the wait for the display took it.
#pragma once
#include <cstdio>
#include <string>

namespace desktop {

class FrameLog {
 public:
  /// False (and no log) when `path` cannot be written.
  bool Open(const std::string& path);
  ~FrameLog();
  bool open() const { return file_ != nullptr; }
  /// Milliseconds: the frame's real step, the game's update, building and submitting the
  /// picture, and presenting it (the wait for the display is in this one).
  void Line(double realMs, double updateMs, double drawMs, double presentMs, float timeScale, int balls);

 private:
  std::FILE* file_ = nullptr;
  long long frame_ = 0;
};

}  // namespace desktop

/*
 * Writes frame timings as a space-separated text table, numbering the rows from 0 under one header
 * line.
 */
#include "app/desktop/frame_log.h"

namespace desktop {

bool FrameLog::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fputs("frame real_ms update_ms draw_ms present_ms time_scale balls\n", file_);
  return true;
}

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

void FrameLog::Line(double realMs, double updateMs, double drawMs, double presentMs, float timeScale, int balls) {
  // Without an open file the call does nothing, so callers need not check first.
  if (!file_) return;
  std::fprintf(file_, "%lld %.3f %.3f %.3f %.3f %.0f %d\n", frame_++, realMs, updateMs, drawMs, presentMs, timeScale, balls);
}

}  // namespace desktop

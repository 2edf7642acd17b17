// The desktop game: the portrait window, real-time frames, pointer and keys, sound, screenshots.
//   brickshot [--data-dir DIR] [--dev-keys] [--seed N] [--window WxH] [--no-vsync]
//             [--screenshot FILE --frames N [--script FILE]]
//             [--debug-overlay] [--font FONT] [--font-bold FONT] [--render-driver NAME]
// F1 shows the debug overlay, F12 writes a screenshot into the data folder.
#pragma once
#include "app/desktop/desktop_args.h"

/// RunDesktop's answer when there is no display to open a window on: the caller plays the
/// headless demo instead.
inline constexpr int kDesktopNoDisplay = 3;

/// Runs the game in a window until it is closed. 0 on a normal end; 1 on a failure to start (a
/// missing font among them), a script that cannot be read, or a screenshot without a display;
/// 2 on a malformed script line; kDesktopNoDisplay without a display otherwise.
int RunDesktop(const desktop::Args& args);

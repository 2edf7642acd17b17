// The desktop game: the portrait window, real-time frames, pointer and keys, sound, screenshots.
//   brickshot [--data-dir DIR] [--dev-keys] [--seed N] [--window WxH] [--no-vsync]
//             [--screenshot FILE --frames N [--script FILE]]
//             [--debug-overlay] [--font PATH] [--font-bold PATH] [--render-driver NAME]
// F1 shows the debug overlay, F12 writes a screenshot into the data folder.
#pragma once

/// RunDesktop's answer when there is no display to open a window on: the caller plays the
/// headless demo instead.
inline constexpr int kDesktopNoDisplay = 3;

/// Runs the game in a window until it is closed. 0 on a normal end, 1 on bad arguments or a
/// failure to start (a missing font among them), kDesktopNoDisplay without a display.
int RunDesktop(int argc, char** argv);

// The libraries under SDL write their own complaints to stderr: ALSA's "ALSA lib ..." lines when
// there is no sound card, libwayland's "XDG_RUNTIME_DIR is invalid" when it has no runtime
// folder, SDL's own log. The game already says what it means for the player in one line ("Audio:
// no sound device (...), running silent", "no display to open a window on"), so those lines go
// into the game's log as information instead: kept in the log file and the dump, off the console.
#pragma once

namespace engine::diagnostics {

/// Installs the handlers (once; later calls do nothing). Call before SDL starts a subsystem: a
/// library loaded after this call shares the handler, as SDL loads the same shared objects.
void RouteLibraryLogs();

}  // namespace engine::diagnostics

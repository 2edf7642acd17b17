// The settings that put the developer aids into a build (all off by default; the settings table
// of the programs lists them).
#pragma once

namespace developer_settings {
/// CursorScript is active: a drawn cursor follows the pointer, keys T and Y act.
inline constexpr const char* kCursor = "dev-cursor";
/// MedidorDeFPS shows the frame rate in a corner.
inline constexpr const char* kFps = "dev-fps";
/// CrashTest reports a test error in the first frame and every 121st after it.
inline constexpr const char* kCrashTest = "dev-crash-test";
}  // namespace developer_settings

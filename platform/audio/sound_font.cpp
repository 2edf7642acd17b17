/*
 * Tries candidate paths in order and returns the first that is a regular file. A non-empty setting
 * is the sole candidate, and `looked` then receives it even on success; in the fallback search
 * `looked` is written only when every path fails.
 */
#include "platform/audio/sound_font.h"

#include <array>
#include <filesystem>

#include "platform/core/settings.h"

namespace engine {
namespace {
// The small font first: the tracks' levels are balanced on it (scripts/setup.sh installs it).
constexpr std::array<const char*, 4> kDebianFonts = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

bool IsFile(const std::string& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::optional<std::string> FindSoundFont(std::string* looked) {
  if (std::optional<std::string> chosen = Settings::Get("soundfont"); chosen && !chosen->empty()) {
    if (looked) *looked = *chosen;
    if (IsFile(*chosen)) return chosen;
    return std::nullopt;
  }
  std::string tried;
  for (const char* path : kDebianFonts) {
    if (IsFile(path)) return std::string(path);
    tried += (tried.empty() ? "" : ", ") + std::string(path);
  }
  if (looked) *looked = tried;
  return std::nullopt;
}

}  // namespace engine

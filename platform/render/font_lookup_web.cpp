// The page's fonts: the files packed into its data at kWebFontDir, each named for the fontconfig
// pattern the desktop would ask for, so the settings and defaults stay the same strings.
#include "platform/render/font_lookup.h"

#include <sys/stat.h>

#include <sstream>
#include <utility>

#include "platform/render/render_tuning.h"

namespace engine {

namespace {

// Pattern (family and style, as the defaults spell them) to the packed file.
constexpr std::pair<const char*, const char*> kPacked[] = {
    {"League Spartan:semibold", "LeagueSpartan-SemiBold.otf"},
    {"League Spartan:black", "LeagueSpartan-Black.otf"},
    {"DejaVu Sans", "DejaVuSans.ttf"},
    {"DejaVu Sans:semibold", "DejaVuSans.ttf"},
    {"DejaVu Sans:bold", "DejaVuSans-Bold.ttf"},
    {"DejaVu Sans:black", "DejaVuSans-Bold.ttf"},
};

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string FindFontFile(const std::string& fontName, std::string* error) {
  if (fontName.find('/') != std::string::npos) return fontName;
  if (fontName.empty()) {
    if (error) *error = "no font named";
    return {};
  }
  // "A,B:style": the families in turn, the style going with each, as fontconfig reads it.
  std::string families = fontName, style;
  if (const auto colon = fontName.rfind(':'); colon != std::string::npos) {
    families = fontName.substr(0, colon);
    style = fontName.substr(colon);
  }
  std::stringstream list(families);
  for (std::string family; std::getline(list, family, ',');) {
    for (const auto& [pattern, file] : kPacked) {
      if (family + style != pattern) continue;
      const std::string path = std::string(render_tuning::kWebFontDir) + "/" + file;
      if (IsFile(path)) return path;
    }
  }
  if (error) *error = "no font in the page's data for \"" + fontName + "\"";
  return {};
}

}  // namespace engine

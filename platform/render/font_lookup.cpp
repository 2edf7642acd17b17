#include "platform/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

namespace {
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
struct ConfigFree {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigFree>;
}  // namespace

std::string FindFontFile(const std::string& fontName, std::string* error) {
  if (fontName.empty()) {
    if (error) *error = "no font named";
    return {};
  }
  if (fontName.find('/') != std::string::npos) return fontName;
  // A configuration of our own for the lookup, freed after it: fontconfig's process-wide one
  // (FcInit) would live until exit, and a leak checker rightly reports it. The font caches on
  // disk keep this to a few milliseconds, and fonts are looked up once, when the window opens.
  Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    if (error) *error = "fontconfig found no configuration to look up '" + fontName + "'";
    return {};
  }
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(fontName.c_str())));
  if (!pattern) {
    if (error) *error = "'" + fontName + "' is not a font name fontconfig understands";
    return {};
  }
  FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    if (error) *error = "no installed font matches '" + fontName + "'";
    return {};
  }
  return reinterpret_cast<const char*>(file);
}

}  // namespace engine

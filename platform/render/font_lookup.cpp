#include "platform/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

namespace {
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;
}  // namespace

std::string FindFontFile(const std::string& spec, std::string* error) {
  if (spec.empty()) {
    if (error) *error = "no font named";
    return {};
  }
  if (spec.find('/') != std::string::npos) return spec;
  // fontconfig keeps one process-wide configuration; FcInit loads it once and is cheap after.
  if (!FcInit()) {
    if (error) *error = "fontconfig found no configuration to look up '" + spec + "'";
    return {};
  }
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(spec.c_str())));
  if (!pattern) {
    if (error) *error = "'" + spec + "' is not a font name fontconfig understands";
    return {};
  }
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) {
    if (error) *error = "no installed font matches '" + spec + "'";
    return {};
  }
  return reinterpret_cast<const char*>(file);
}

}  // namespace engine

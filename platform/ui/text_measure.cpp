#include "platform/ui/text_measure.h"

#include <algorithm>
#include <utility>

#include "platform/ui/text.h"

namespace engine {

namespace {

// A typical advance of a bold sans face, as a share of the font size: only for runs without a
// font, where nothing is drawn.
constexpr float kStandInAdvance = 0.62f;

TextWidthMeasure& Installed() {
  static TextWidthMeasure measure;
  return measure;
}

std::size_t CodePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

void SetTextWidthMeasure(TextWidthMeasure measure) { Installed() = std::move(measure); }

float MeasureTextWidth(const std::string& text, float fontSize, bool bold) {
  if (text.empty() || fontSize <= 0) return 0;
  if (const TextWidthMeasure& m = Installed()) return m(text, fontSize, bold);
  return static_cast<float>(CodePoints(text)) * fontSize * kStandInAdvance;
}

float MeasureTextWidth(const Text& text) {
  const float w = MeasureTextWidth(text.text, text.fontSize, text.bold);
  return text.fit == Text::Fit::None ? w : std::min(w, text.size.x);
}

std::string Ellipsize(const std::string& text, float fontSize, bool bold, float width) {
  if (MeasureTextWidth(text, fontSize, bold) <= width) return text;
  const std::string dots = "\u2026";
  // Cut at code point starts only, longest first.
  for (std::size_t end = text.size(); end > 0; --end) {
    if (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;
    std::string cut = text.substr(0, end);
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    if (MeasureTextWidth(cut + dots, fontSize, bold) <= width) return cut + dots;
  }
  return dots;
}

}  // namespace engine

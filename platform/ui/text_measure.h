// How wide a line of text is, for layouts that place things beside a label whose text changes
// (an icon beside a caption, a coin beside an amount, a name cut to its column). The renderer that
// owns the font installs the measure; without one (headless) a typical advance stands in, since
// nothing is drawn there.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Text;

/// Pen width of `text` on one line at `fontSize` local units, in the same units.
using TextWidthMeasure = std::function<float(const std::string& text, float fontSize, bool bold)>;

/// Installs the measure (null: back to the stand-in).
void SetTextWidthMeasure(TextWidthMeasure measure);
float MeasureTextWidth(const std::string& text, float fontSize, bool bold);
/// The width `text` takes on one line, shrunk as a fitted text shrinks to its box.
float MeasureTextWidth(const Text& text);
/// `text` itself when it fits `width`, else as many of its leading code points as fit with "…"
/// after them.
std::string Ellipsize(const std::string& text, float fontSize, bool bold, float width);

}  // namespace engine

// Text: a label drawn inside the widget rectangle.
#pragma once
#include <string>

#include "platform/ui/ui_tuning.h"
#include "platform/ui/widget.h"

namespace engine {

class Text : public Widget {
 public:
  enum class Align { Left, Center, Right };
  /// Where a fitted text must lie: its rectangle, or the right triangle of its rectangle with the
  /// right angle at the named corner.
  enum class Fit { None, Rect, TriangleBL, TriangleBR, TriangleTR, TriangleTL };

  // Labels lie over buttons and panels all the time; they should not swallow the presses meant
  // for what is under them. A text that must be pressed sits on a Button (its own hit rect).
  Text() { raycastTarget = false; }

  std::string text;                              ///< UTF-8
  float fontSize = ui_tuning::kDefaultFontSize;  ///< glyph height in local units
  Align align = Align::Center;                   ///< horizontal placement inside the rectangle
  bool bold = false;
  /// Fitted text is one line whose glyphs (their ink, not their line box) are shrunk from
  /// fontSize until they lie inside the fit shape, and placed as centrally in it as that allows:
  /// a number on a brick of any shape keeps all its digits.
  Fit fit = Fit::None;
  /// A copy of the glyphs drawn under them, moved by `shadowOffset` local units, in `shadowColor`
  /// (alpha 0: none): the soft drop that lifts a label off a coloured plate.
  Color32 shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, -4};
  /// A ring of copies `outlineWidth` local units round the glyphs, in `outlineColor` (0: none).
  float outlineWidth = 0;
  Color32 outlineColor{0, 0, 0, 0};
};

}  // namespace engine

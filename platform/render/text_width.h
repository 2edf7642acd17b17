// The text width measure (platform/ui/text_measure.h) from a renderer's own glyphs.
#pragma once

namespace engine {

class GlyphSource;

/// Installs a measure that adds up `glyphs`' advances; `glyphs` must outlive it (uninstall with
/// engine::SetTextWidthMeasure(nullptr) first).
void InstallTextWidthMeasure(GlyphSource& glyphs);

}  // namespace engine

#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// Where a glyph sits relative to the pen and where its pixels are in the font's pages.
/// All values are in pixels.
struct GlyphMetrics {
    /// How far the pen moves after the glyph.
    float advance = 0;
    /// From the pen to the left edge of the bitmap.
    float bearingX = 0;
    /// From the baseline up to the top edge of the bitmap.
    float bearingY = 0;
    int page = 0;
    /// The bitmap in its page, origin at the page's top-left corner (row 0 = top row); empty for
    /// glyphs with nothing to draw, such as a space.
    Rect rect;
};

/// A font as the text layout sees it: TrueType fonts and bitmap fonts both provide it.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;

    /// Fills the metrics of codePoint; false when the font has nothing for it (the layout skips it).
    virtual bool getGlyph(char32_t codePoint, GlyphMetrics& metrics) = 0;
    /// Distance between the baselines of two consecutive lines.
    virtual float getLineHeight() const = 0;
    /// Distance from the top of a line down to its baseline.
    virtual float getAscender() const = 0;
    /// Extra pen movement between the two code points (usually negative or zero).
    virtual float getKerning(char32_t left, char32_t right) const = 0;
};

}  // namespace engine

#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/text/GlyphSource.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextLayoutOptions {
    /// A width above 0 wraps lines at spaces and between CJK characters (a word longer than the width
    /// is cut between letters); a height above 0 is the box the text is aligned in vertically.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

/// One glyph to draw: its pixels in a font page and where they go in the text box.
struct GlyphQuad {
    char32_t codePoint = 0;
    int page = 0;
    /// In page pixels, origin at the page's top-left corner.
    Rect source;
    /// In the text box, origin bottom-left, y up.
    Rect destination;
    /// The glyph's pen position on its baseline, in the text box: a second glyph image of the same
    /// code point (such as an outline) is placed from here with its own bearings.
    Vec2 pen;
    int line = 0;
};

struct TextLayout {
    /// Glyphs with pixels, in text order; spaces and other blank glyphs have none.
    std::vector<GlyphQuad> glyphs;
    /// The dimensions where given, else the widest line by the height of all lines.
    Size contentSize;
    int lineCount = 0;
};

/// Lays out UTF-8 text (invalid bytes show as the replacement character) in the given font.
/// "\n" starts a new line; other control characters and code points the font cannot draw are
/// skipped. Empty text has no lines.
TextLayout layoutText(std::string_view utf8, GlyphSource& font, const TextLayoutOptions& options = {});

/// Where the metrics of a glyph put its pixels when its pen is at `pen` (origin bottom-left, y up).
Rect glyphDestination(const GlyphMetrics& metrics, Vec2 pen);

}  // namespace engine

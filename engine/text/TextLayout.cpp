/*
 * Turns UTF-8 text into glyph quads placed in a box whose y axis points up. layoutText splits the
 * text at line feeds, paragraphItems fetches the metrics, wrap cuts each paragraph into index
 * ranges, lineWidth measures those, and a last pass walks a pen along the lines. The ranges index
 * the paragraphs' item vectors, which must therefore stay unchanged until the quads are made.
 * Measuring and placing add kerning by the same rule, between neighbours on one line, so that
 * alignment matches what is drawn.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

struct Item {
    char32_t codePoint;
    GlyphMetrics metrics;
};

struct LineRange {
    size_t begin;
    size_t end;
};

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Ideographs, kana, hangul and full-width forms: text in these scripts may break between any two
// characters.
bool isCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays with the character before it, opening punctuation with the one after.
bool mayNotStartLine(char32_t c) {
    static const std::u32string closers = U"、。，．：；？！）」』】〕〉》〗〙〛｝］ー々・,.:;?!)]}";
    return closers.find(c) != std::u32string::npos;
}

bool mayNotEndLine(char32_t c) {
    static const std::u32string openers = U"（「『【〔〈《〖〘〚｛［([{";
    return openers.find(c) != std::u32string::npos;
}

// Spaces stay at the end of a line: in "a b" the break lies before b, not before the space.
// Without a space a CJK character is needed on one side, so "中a" may break, while "ab" and "中。"
// may not.
bool canBreakBefore(char32_t previous, char32_t current) {
    if (isSpace(current)) return false;
    if (isSpace(previous)) return true;
    return (isCJK(previous) || isCJK(current)) && !mayNotStartLine(current) && !mayNotEndLine(previous);
}

// The items of one paragraph (text between line feeds) that the font can show.
std::vector<Item> paragraphItems(const std::u32string& text, size_t begin, size_t end, GlyphSource& font) {
    std::vector<Item> items;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = text[i];
        // Dropping the carriage return here makes "\r\n" act like "\n".
        if (c < 0x20 && c != '\t') continue;
        Item item{c, {}};
        // A tab is as wide as a space.
        if (font.getGlyph(c == '\t' ? U' ' : c, item.metrics)) {
            if (c == '\t') item.metrics.rect = Rect::ZERO;
            items.push_back(item);
        }
    }
    return items;
}

// Pen position after the last non-space item of the range: the width that alignment uses.
float lineWidth(const std::vector<Item>& items, LineRange range, const GlyphSource& font) {
    // For "a b " with advances of 10 and no kerning, pen ends at 40 but visible at 30.
    float pen = 0, visible = 0;
    for (size_t i = range.begin; i < range.end; ++i) {
        if (i > range.begin) pen += font.getKerning(items[i - 1].codePoint, items[i].codePoint);
        pen += items[i].metrics.advance;
        if (!isSpace(items[i].codePoint)) visible = pen;
    }
    return visible;
}

// Greedy wrapping: a line ends at the last break opportunity before the first character that
// would pass maxWidth, or just before that character when the line has no opportunity. Spaces never
// overflow; they hang past the edge and are left out of the line's width.
std::vector<LineRange> wrap(const std::vector<Item>& items, float maxWidth, const GlyphSource& font) {
    std::vector<LineRange> lines;
    size_t begin = 0;
    const size_t count = items.size();
    // Runs at least once, so an empty paragraph still yields one empty line.
    do {
        float pen = 0;
        size_t end = count;
        size_t lastBreak = 0;
        for (size_t i = begin; i < count; ++i) {
            const char32_t c = items[i].codePoint;
            float kerning = 0;
            if (i > begin) {
                if (canBreakBefore(items[i - 1].codePoint, c)) lastBreak = i;
                kerning = font.getKerning(items[i - 1].codePoint, c);
            }
            // With advances of 10 and maxWidth 40, "aa bb" reaches exactly 40 at the first b and
            // would pass it at the second, so the line ends at lastBreak 3. The test i > begin
            // lets the first item in however wide it is; without it a narrow box would give empty
            // lines for ever.
            if (maxWidth > 0 && i > begin && !isSpace(c) &&
                pen + kerning + items[i].metrics.advance > maxWidth) {
                end = lastBreak > begin ? lastBreak : i;
                break;
            }
            pen += kerning + items[i].metrics.advance;
        }
        lines.push_back({begin, end});
        begin = end;
    } while (begin < count);
    return lines;
}

// Halves go up for negative values too: -2.5 gives -2, where std::round would give -3.
float roundToPixel(float value) {
    return std::floor(value + 0.5f);
}

}  // namespace

// The result is the bottom-left corner and the size: pen y 100, bearingY 12 and height 15 give a
// bottom at 97 and a top at 112.
Rect glyphDestination(const GlyphMetrics& metrics, Vec2 pen) {
    return {pen.x + metrics.bearingX, pen.y + metrics.bearingY - metrics.rect.size.height,
            metrics.rect.size.width, metrics.rect.size.height};
}

TextLayout layoutText(std::string_view utf8, GlyphSource& font, const TextLayoutOptions& options) {
    TextLayout layout;
    const std::u32string text = utf8ToUtf32(utf8);
    // A negative width counts as 0, which means no wrapping.
    const float maxWidth = std::max(0.0f, options.dimensions.width);

    // items points into paragraphs, which is complete before the first Line is made; growing it
    // later could leave the pointers dangling.
    struct Line {
        std::vector<Item>* items;
        LineRange range;
        float width;
    };
    std::vector<std::vector<Item>> paragraphs;
    if (!text.empty()) {
        size_t begin = 0;
        while (true) {
            const size_t feed = text.find(U'\n', begin);
            const size_t end = feed == std::u32string::npos ? text.size() : feed;
            // A trailing feed adds an empty last line, so "a\n" gives two lines, while empty text
            // gives none.
            paragraphs.push_back(paragraphItems(text, begin, end, font));
            if (feed == std::u32string::npos) break;
            begin = feed + 1;
        }
    }
    std::vector<Line> lines;
    float widest = 0;
    for (std::vector<Item>& items : paragraphs) {
        for (LineRange range : wrap(items, maxWidth, font)) {
            const float width = lineWidth(items, range, font);
            widest = std::max(widest, width);
            lines.push_back({&items, range, width});
        }
    }

    const float lineHeight = font.getLineHeight();
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    layout.lineCount = static_cast<int>(lines.size());
    layout.contentSize.width = maxWidth > 0 ? maxWidth : widest;
    layout.contentSize.height = options.dimensions.height > 0 ? options.dimensions.height : textHeight;

    // The y of the text's upper edge: a box 100 high with text 60 high gives 100 for top, 80 for
    // center and 60 for bottom alignment.
    float top = layout.contentSize.height;
    if (options.vAlignment == TextVAlignment::Center) top = (layout.contentSize.height + textHeight) / 2;
    if (options.vAlignment == TextVAlignment::Bottom) top = textHeight;

    for (size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const Line& line = lines[lineIndex];
        float x = 0;
        if (options.hAlignment == TextHAlignment::Center) x = (layout.contentSize.width - line.width) / 2;
        if (options.hAlignment == TextHAlignment::Right) x = layout.contentSize.width - line.width;
        // Whole-pixel pens keep glyph pixels aligned with screen pixels.
        Vec2 pen(roundToPixel(x),
                 roundToPixel(top - lineHeight * static_cast<float>(lineIndex) - font.getAscender()));
        const std::vector<Item>& items = *line.items;
        for (size_t i = line.range.begin; i < line.range.end; ++i) {
            const Item& item = items[i];
            if (i > line.range.begin) pen.x += font.getKerning(items[i - 1].codePoint, item.codePoint);
            // Blank glyphs get no quad but still move the pen below.
            if (item.metrics.rect.size.width > 0 && item.metrics.rect.size.height > 0) {
                GlyphQuad quad;
                quad.codePoint = item.codePoint;
                quad.page = item.metrics.page;
                quad.source = item.metrics.rect;
                quad.destination = glyphDestination(item.metrics, pen);
                quad.pen = pen;
                quad.line = static_cast<int>(lineIndex);
                layout.glyphs.push_back(quad);
            }
            pen.x += item.metrics.advance;
        }
    }
    return layout;
}

}  // namespace engine

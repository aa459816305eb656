/*
 * Lays out text and checks where each glyph, line and box ends up. The first group uses a bitmap
 * font defined here, whose round metrics let every expected position be worked out by hand; the
 * second uses a FreeType font and measures it with its own advances and kerning. Coordinates have
 * their origin at the bottom left, so the first line has the highest y. layoutText returns one
 * quad for each visible glyph, with its line and pen position, plus the line count and content
 * size. Spaces move the pen but leave no quad, which shifts indices into the glyph list.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/FontFreeType.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// A bitmap font with simple, distinct metrics so that every expected position can be derived from them.
const char* const FONT =
    "common lineHeight=30 base=24 scaleW=256 scaleH=256 pages=1\n"
    "page id=0 file=\"layout.png\"\n"
    "char id=65 x=0 y=0 width=10 height=20 xoffset=1 yoffset=4 xadvance=12 page=0\n"
    "char id=66 x=12 y=0 width=9 height=20 xoffset=2 yoffset=4 xadvance=11 page=0\n"
    "char id=86 x=24 y=0 width=10 height=20 xoffset=0 yoffset=4 xadvance=12 page=0\n"
    "char id=103 x=36 y=0 width=9 height=22 xoffset=1 yoffset=10 xadvance=11 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "char id=20013 x=0 y=30 width=22 height=22 xoffset=1 yoffset=2 xadvance=24 page=0\n"
    "char id=12290 x=30 y=30 width=6 height=6 xoffset=2 yoffset=18 xadvance=24 page=0\n"
    "kerning first=65 second=86 amount=-2\n";

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
    // font.
    void SetUp() override { ASSERT_TRUE(_font.initWithString(FONT, "layout.fnt")); }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // The character must be in FONT, because getChar gives null for others.
    float advance(char32_t c) const { return _font.getChar(c)->xAdvance; }
    float lineHeight() const { return _font.getLineHeight(); }
    /// Width of a run of text on one line, from the font's advances and kerning.
    float width(const std::u32string& text) const {
        float total = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            total += advance(text[i]);
            if (i > 0) total += _font.getKerning(text[i - 1], text[i]);
        }
        return total;
    }
    // Spaces have no quads, so a line showing "AB AB" reads back as "ABAB".
    static std::u32string lineText(const TextLayout& layout, int line) {
        std::u32string text;
        for (const GlyphQuad& quad : layout.glyphs)
            if (quad.line == line) text.push_back(quad.codePoint);
        return text;
    }

    BMFontConfiguration _font;
};

TEST_F(TextLayoutTest, SingleLinePlacesGlyphsOnTheBaselineWithKerning) {
    const TextLayout layout = layoutText("AVB", _font);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_FLOAT_EQ(layout.contentSize.width, width(U"AVB"));
    EXPECT_FLOAT_EQ(layout.contentSize.height, lineHeight());

    // Line height 30 less ascender 24 puts the baseline 6 above the bottom of the box.
    const float baseline = lineHeight() - _font.getAscender();
    float pen = 0;
    for (const GlyphQuad& quad : layout.glyphs) {
        const BMFontChar* glyph = _font.getChar(quad.codePoint);
        // Kerning moves the pen before the second glyph of a pair is placed: A starts at 0, V at
        // 12 - 2 = 10 and B at 22.
        if (quad.codePoint == 'V') pen += _font.getKerning('A', 'V');
        EXPECT_EQ(quad.source, glyph->rect);
        EXPECT_FLOAT_EQ(quad.destination.getMinX(), pen + glyph->xOffset);
        // The glyph's top is yoffset below the line's top.
        EXPECT_FLOAT_EQ(quad.destination.getMaxY(), lineHeight() - glyph->yOffset);
        EXPECT_EQ(quad.destination.size, glyph->rect.size);
        EXPECT_EQ(quad.pen, Vec2(pen, baseline));
        pen += glyph->xAdvance;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesEachLineInsideTheDimensions) {
    const Size box(200, 100);
    // The widths are 23 and 12, so the two lines get different free space and a layout that
    // aligned the whole block would be noticed.
    const float widths[] = {width(U"AB"), width(U"A")};
    const float textHeight = 2 * lineHeight();
    for (TextHAlignment h : {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right}) {
        for (TextVAlignment v : {TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom}) {
            const TextLayout layout = layoutText("AB\nA", _font, {box, h, v});
            ASSERT_EQ(layout.lineCount, 2);
            EXPECT_EQ(layout.contentSize, box);
            // This is the y of the text's upper edge. For 60 of text in a box of 100 it is 100 at
            // the top, 60 at the bottom and 80 when centred.
            const float top = v == TextVAlignment::Top ? box.height
                              : v == TextVAlignment::Bottom
                                  ? textHeight
                                  : std::floor((box.height + textHeight) / 2 + 0.5f);
            for (int line = 0; line < 2; ++line) {
                const float free = box.width - widths[line];
                // Centred lines start on a whole pixel, with halves rounded up: 200 - 23 = 177
                // gives 88.5 and so 89, the second line gives 94.
                const float x = h == TextHAlignment::Left    ? 0
                                : h == TextHAlignment::Right ? free
                                                             : std::floor(free / 2 + 0.5f);
                // Both lines begin with a letter, so the search finds a quad for each of them.
                const GlyphQuad& first = *std::find_if(layout.glyphs.begin(), layout.glyphs.end(),
                                                       [&](const GlyphQuad& q) { return q.line == line; });
                EXPECT_FLOAT_EQ(first.pen.x, x) << static_cast<int>(h) << "/" << static_cast<int>(v);
                EXPECT_FLOAT_EQ(first.pen.y,
                                top - lineHeight() * static_cast<float>(line) - _font.getAscender())
                    << static_cast<int>(h) << "/" << static_cast<int>(v);
            }
        }
    }
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndCutsWordsLongerThanTheWidth) {
    // Room for "AB AB" but not for a third word.
    const float room = width(U"AB AB ") + advance('A');
    // The room is 58 + 12 = 70 and a third word would end at 81, so the five words fall into lines
    // of two, two and one. A height of 0 leaves the number of lines open.
    const TextLayout words = layoutText("AB AB AB AB AB", _font, {Size(room, 0)});
    EXPECT_EQ(words.lineCount, 3);
    EXPECT_EQ(lineText(words, 0), U"ABAB");
    EXPECT_EQ(lineText(words, 2), U"AB");
    // A set width is reported as it is, even though the widest line takes only 52 of the 70.
    EXPECT_FLOAT_EQ(words.contentSize.width, room);
    EXPECT_FLOAT_EQ(words.contentSize.height, 3 * lineHeight());

    // Trailing spaces hang past the edge: right alignment puts the last letter at the right edge.
    const TextLayout right = layoutText("AB AB AB", _font, {Size(room, 0), TextHAlignment::Right});
    // The space has no quad, so index 3 is the second B. Its pen must be at 70 - 11 = 59; if the
    // trailing space took part in the alignment it would be at 53.
    const GlyphQuad& lastOfFirstLine = right.glyphs[3];
    EXPECT_EQ(lastOfFirstLine.line, 0);
    EXPECT_FLOAT_EQ(lastOfFirstLine.pen.x + advance('B'), room);

    // Three letters take 36 of the 37 available, so ten letters are cut into 3, 3, 3 and 1.
    const TextLayout cut = layoutText("AAAAAAAAAA", _font, {Size(3 * advance('A') + 1, 0)});
    EXPECT_EQ(cut.lineCount, 4);
    EXPECT_EQ(lineText(cut, 3), U"A");

    // Each letter is wider than the limit. Without the minimum of one glyph per line, the layout
    // could make no progress here.
    const TextLayout narrow = layoutText("AB", _font, {Size(1, 0)});
    EXPECT_EQ(narrow.lineCount, 2) << "at least one glyph per line, whatever the width";
}

TEST_F(TextLayoutTest, WrapsBetweenCJKCharactersButKeepsClosingPunctuationAttached) {
    const float twoWide = 2 * advance(0x4E2D);
    // Two characters of 24 fill the 48 exactly, and an exact fit does not wrap. Five of them need
    // three lines.
    const TextLayout ideographs = layoutText(utf32ToUtf8(U"中中中中中"), _font, {Size(twoWide, 0)});
    EXPECT_EQ(ideographs.lineCount, 3);

    // The full stop no longer fits but may not begin a line, so the character before it moves down
    // with it and leaves the first line half empty.
    const TextLayout punctuation = layoutText(utf32ToUtf8(U"中中。"), _font, {Size(twoWide, 0)});
    ASSERT_EQ(punctuation.lineCount, 2);
    EXPECT_EQ(lineText(punctuation, 0), U"中");
    EXPECT_EQ(lineText(punctuation, 1), U"中。");

    // The limit is 12 + 11 + 24 = 47. A break is allowed between two ideographs without any space.
    const TextLayout mixed = layoutText(utf32ToUtf8(U"AB中中"), _font, {Size(width(U"AB中"), 0)});
    ASSERT_EQ(mixed.lineCount, 2);
    EXPECT_EQ(lineText(mixed, 0), U"AB中");
    EXPECT_EQ(lineText(mixed, 1), U"中");

    // The word has no place to break, so it is cut after the four letters that fit into 46.
    const TextLayout latin = layoutText("ABABAB", _font, {Size(width(U"ABAB"), 0)});
    EXPECT_EQ(lineText(latin, 0), U"ABAB") << "latin letters are cut only when no break exists";
}

TEST_F(TextLayoutTest, LineFeedsEmptyTextAndUnknownCharacters) {
    const struct {
        const char* text;
        int lines;
        size_t glyphs;
    } cases[] = {
        {"", 0, 0},   {"A", 1, 1},      {"A\n", 2, 1}, {"A\n\nB", 3, 2},
        {"\n", 2, 0}, {"A\r\nB", 2, 2}, {"AzA", 1, 2},
    };
    for (const auto& c : cases) {
        const TextLayout layout = layoutText(c.text, _font);
        EXPECT_EQ(layout.lineCount, c.lines) << c.text;
        EXPECT_EQ(layout.glyphs.size(), c.glyphs) << c.text;
        EXPECT_FLOAT_EQ(layout.contentSize.height, lineHeight() * static_cast<float>(c.lines)) << c.text;
    }
    // A dropped character leaves no gap: the width is 24, as if the two letters stood side by
    // side.
    EXPECT_FLOAT_EQ(layoutText("AzA", _font).contentSize.width, width(U"AA"));
    EXPECT_EQ(layoutText("", _font, {Size(50, 40)}).contentSize, Size(50, 40));
}

class TextLayoutFreeTypeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
};

TEST_F(TextLayoutFreeTypeTest, MeasuresWithTheFontsOwnMetrics) {
    RefPtr<FontFreeType> font(FontFreeType::create(FontFreeType::getSystemFontFile(), 24));
    ASSERT_TRUE(font);
    // Sums advances and kerning as the layout is expected to, including the pairs formed with a
    // space. The check inside is an EXPECT because a gtest ASSERT returns without a value and
    // can't be used in a lambda that returns a float.
    auto measure = [&](const std::u32string& text) {
        float total = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            GlyphMetrics glyph;
            EXPECT_TRUE(font->getGlyph(text[i], glyph));
            total += glyph.advance + (i > 0 ? font->getKerning(text[i - 1], text[i]) : 0);
        }
        return total;
    };

    const TextLayout single = layoutText("Hello World", *font);
    EXPECT_EQ(single.lineCount, 1);
    // Eleven characters give ten quads, as the space has none.
    EXPECT_EQ(single.glyphs.size(), 10u);
    EXPECT_FLOAT_EQ(single.contentSize.width, measure(U"Hello World"));
    EXPECT_FLOAT_EQ(single.contentSize.height, font->getLineHeight());
    for (const GlyphQuad& quad : single.glyphs) {
        EXPECT_GE(quad.destination.getMinY(), 0) << "glyphs stay inside the line box";
        EXPECT_LE(quad.destination.getMaxY(), single.contentSize.height);
    }

    // The 4 extra pixels are too few for "World", so the break must fall at the space.
    const float room = measure(U"Hello ") + 4;
    const TextLayout wrapped = layoutText("Hello World", *font, {Size(room, 0), TextHAlignment::Center});
    ASSERT_EQ(wrapped.lineCount, 2);
    EXPECT_FLOAT_EQ(wrapped.contentSize.height, 2 * font->getLineHeight());
    // The five letters of "Hello" have indices 0 to 4 and the space is not listed, so W is at 5.
    const GlyphQuad& w = wrapped.glyphs[5];
    EXPECT_EQ(w.codePoint, U'W');
    EXPECT_EQ(w.line, 1);
    // The trailing space of the first line plays no part here. Half a pixel is allowed because
    // centred lines start on whole pixels.
    EXPECT_NEAR(w.pen.x, (room - measure(U"World")) / 2, 0.5f);

    // 0xFF can't begin a sequence and 0xC3 lacks its second byte. Each becomes one replacement
    // character, which gets a quad of its own.
    const TextLayout broken = layoutText("A\xFF\xC3", *font);
    ASSERT_EQ(broken.glyphs.size(), 3u);
    EXPECT_EQ(broken.glyphs[1].codePoint, REPLACEMENT_CHARACTER);
    EXPECT_EQ(broken.glyphs[2].codePoint, REPLACEMENT_CHARACTER);
}

TEST_F(TextLayoutFreeTypeTest, OutlineGlyphsLineUpWithTheirFillFromThePen) {
    RefPtr<FontFreeType> font(FontFreeType::create(FontFreeType::getSystemFontFile(), 24, 2));
    ASSERT_TRUE(font);
    const TextLayout layout = layoutText("Ok", *font);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    for (const GlyphQuad& quad : layout.glyphs) {
        GlyphMetrics outline;
        ASSERT_TRUE(font->getOutlineGlyph(quad.codePoint, outline));
        // Fill and border are placed from the same pen. Their different bearings alone must put
        // the border 2 pixels further left and 2 higher.
        const Rect border = glyphDestination(outline, quad.pen);
        EXPECT_NEAR(border.getMinX(), quad.destination.getMinX() - 2, 1.0f);
        EXPECT_NEAR(border.getMaxY(), quad.destination.getMaxY() + 2, 1.0f);
        // The first glyph's pen is at 0, so its border must not stick out of the box on the left.
        EXPECT_GE(border.getMinX(), 0);
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks text labels in two ways. The layout tests read sizes, line counts and font settings from
 * labels without drawing a frame; the pixel tests draw a label and then measure its inked area or
 * look at single pixels. Most expectations compare one label or frame with another, so they do not
 * depend on the exact metrics of the font. The bitmap font test writes its own small font and can
 * therefore name exact sizes and columns. In the pixel tests y counts upward from the bottom row,
 * and the background is black.
 */
#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/text/FontFreeType.h"
#include "tests/engine/nodes/NodePixelTest.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::TTFConfig;
using engine::Vec2;

// A glyph that inks its whole cell, so that pixel tests see solid areas.
const char* const kBlock = "\xE2\x96\x88";

// Fixture for tests that need label geometry but no frame. The labels have no parent and are not
// released by hand, so TearDown has to drain the pool.
class LabelLayoutTest : public ::testing::Test {
protected:
    // Log::contains searches the captured messages, so text left by an earlier test could satisfy
    // a check here.
    void SetUp() override { engine::Log::clearCaptured(); }
    // The pool is drained after the director is gone, so that anything autoreleased during its
    // destruction is released within the same test.
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
};

TEST_F(LabelLayoutTest, ContentSizeFollowsTextAndFontSize) {
    // The labels differ in one property at a time: text length between the first two, font size
    // between the first and the third.
    Label* two = Label::createWithSystemFont("ab", "Arial", 20);
    Label* four = Label::createWithSystemFont("abab", "Arial", 20);
    Label* large = Label::createWithSystemFont("ab", "Arial", 40);
    Label* empty = Label::createWithSystemFont("", "Arial", 20);

    EXPECT_GT(two->getContentSize().width, 0);
    // "abab" is "ab" twice; the tolerance of 2 leaves room for rounding and for the spacing where
    // the halves meet.
    EXPECT_NEAR(four->getContentSize().width, 2 * two->getContentSize().width, 2);
    EXPECT_FLOAT_EQ(two->getContentSize().height, two->getLineHeight());
    EXPECT_EQ(two->getStringNumLines(), 1);
    // The font size doubles from 20 to 40, but a line's height need not scale exactly, so a factor
    // of 1.8 is enough.
    EXPECT_GT(large->getContentSize().height, 1.8f * two->getContentSize().height);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);

    // The size follows a later change of text before anything is drawn.
    two->setString("ababab");
    // Six letters are three pairs and `four` holds two pairs, hence 3/2 of its width.
    EXPECT_NEAR(two->getContentSize().width, 3 * four->getContentSize().width / 2, 2);
}

TEST_F(LabelLayoutTest, WrapsAtTheDimensionWidthIntoLinesOfTheFontsLineHeight) {
    // The wrap width is derived from a measured word: 1.5 words hold one word but not two and a
    // space, so each word gets its own line whatever the font's metrics.
    const float word = Label::createWithSystemFont("word", "Arial", 20)->getContentSize().width;
    Label* label = Label::createWithSystemFont("word word word", "Arial", 20, Size(word * 1.5f, 0));
    const float lineHeight = label->getLineHeight();
    ASSERT_GT(lineHeight, 0);

    EXPECT_EQ(label->getStringNumLines(), 3);
    // The content width is the requested dimension, not the width of the longest line, which is
    // only one word. The height was given as 0 and grows with the lines.
    EXPECT_FLOAT_EQ(label->getContentSize().width, word * 1.5f);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * lineHeight);

    // The explicit break adds one line to the three that come from wrapping.
    label->setString("word word word\nword");
    EXPECT_EQ(label->getStringNumLines(), 4);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 4 * lineHeight);

    // Without a width nothing wraps, so only the explicit break still splits the text: two lines.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getStringNumLines(), 2);
    // A fixed height replaces the height that the lines would need.
    label->setDimensions(0, 100);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 100);
}

TEST_F(LabelLayoutTest, SystemFontNamesMapToTheBundledFont) {
    // The reference size comes from loading the bundled font by its file, so the loop can show
    // that each system name ends up at the same font.
    const Size bundled =
        Label::createWithTTF("Hello", engine::FontFreeType::getSystemFontFile(), 24)->getContentSize();
    // The last name matches no font. A system font label still gets the bundled font, whereas
    // createWithTTF returns null for a missing file.
    for (const char* name : {"Arial", "Helvetica", "no-such-font.ttf"}) {
        Label* label = Label::createWithSystemFont("Hello", name, 24);
        EXPECT_EQ(label->getLabelType(), Label::Type::SystemFont) << name;
        EXPECT_EQ(label->getContentSize(), bundled) << name;
    }
}

TEST_F(LabelLayoutTest, UnreadableFontsGiveNullOrLeaveTheLabelAsItWas) {
    // A failed creation must also name the file in the log, since null alone does not tell the
    // caller which font was missing.
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 20), nullptr);
    EXPECT_TRUE(engine::Log::contains("fonts/missing.ttf"));
    EXPECT_EQ(Label::createWithBMFont("fonts/missing.fnt", "x"), nullptr);
    EXPECT_TRUE(engine::Log::contains("fonts/missing.fnt"));

    const std::string dejavu = engine::FontFreeType::getSystemFontFile();
    Label* label = Label::createWithTTF("Hello", dejavu, 24);
    ASSERT_NE(label, nullptr);
    const Size before = label->getContentSize();
    // The rejected configuration asks for size 40 instead of 24, so a change applied before the
    // load failed would show in the content size below.
    EXPECT_FALSE(label->setTTFConfig(TTFConfig("fonts/missing.ttf", 40)));
    EXPECT_FALSE(label->setBMFontFilePath("fonts/missing.fnt"));
    EXPECT_EQ(label->getLabelType(), Label::Type::TTF);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, dejavu);
    EXPECT_EQ(label->getContentSize(), before);
}

TEST_F(LabelLayoutTest, FontConfigurationSwitchesBetweenSystemAndTrueTypeFonts) {
    Label* label = Label::create();
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "");
    // A configuration without a file sizes the system font, as a label from a layout file expects.
    TTFConfig config = label->getTTFConfig();
    // Only the size changes here; the configuration still names no font file, so the label has to
    // stay a system font label.
    config.fontSize = 30;
    EXPECT_TRUE(label->setTTFConfig(config));
    EXPECT_EQ(label->getLabelType(), Label::Type::SystemFont);
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 30);

    // Naming a file in the same configuration is what turns the label into a TTF label.
    config.fontFilePath = engine::FontFreeType::getSystemFontFile();
    config.outlineSize = 2;
    ASSERT_TRUE(label->setTTFConfig(config));
    label->setString("Hi");
    // Measured while the outline is on, as the reference for the height after it is removed.
    const float outlinedHeight = label->getContentSize().height;
    EXPECT_EQ(label->getLabelType(), Label::Type::TTF);
    EXPECT_TRUE(label->isOutlineEnabled());
    EXPECT_EQ(label->getTTFConfig().outlineSize, 2);

    // The outline counts towards the content height, so dropping it must make the label lower as
    // well as clear the flag.
    label->disableEffect();
    EXPECT_FALSE(label->isOutlineEnabled());
    EXPECT_LT(label->getContentSize().height, outlinedHeight);
    // Setting a system font size switches back from the TTF font and forgets its file.
    label->setSystemFontSize(30);
    EXPECT_EQ(label->getLabelType(), Label::Type::SystemFont);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "");
}

// Gives the label pixel tests their own suite name and serves as base for the parameterised
// fixture; the drawing support is inherited.
class LabelPixelTest : public NodePixelTest {};

TEST_F(LabelPixelTest, TextColourNodeColourAndOpacityShowInThePixels) {
    Label* label = Label::createWithSystemFont(kBlock, "Arial", 32);
    label->setPosition(32, 32);
    label->setTextColor(Color4B(255, 0, 0, 255));
    drawFrame(label);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(255, 0, 0, 255), 1));
    // A pixel near the corner lies outside the glyph and must keep the background, which shows
    // that the colour is not just filling the frame.
    EXPECT_TRUE(colorNear(pixelAt(1, 1), Color4B(0, 0, 0, 255)));

    label->setTextColor(Color4B(255, 255, 0, 255));
    // Text colour and node colour multiply per channel: (255, 255, 0) by (0, 255, 255) leaves only
    // green at full strength.
    label->setColor(Color3B(0, 255, 255));
    drawFrame(label);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(0, 255, 0, 255), 1));

    // Over black, 255 * 128/255 = 128 remains of the green.
    label->setOpacity(128);
    drawFrame(label);
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B(0, 128, 0, 255), 2));
}

// One pair of alignments with the name under which its test is listed.
struct AlignmentCase {
    TextHAlignment h;
    TextVAlignment v;
    const char* name;
};

// Joins the pixel fixture with the parameter interface that TEST_P needs for GetParam.
class LabelAlignmentTest : public LabelPixelTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignmentTest, MovesTheGlyphsInsideTheDimensions) {
    const AlignmentCase& c = GetParam();
    Label* label = Label::createWithSystemFont(kBlock, "Arial", 16, Size(64, 64), c.h, c.v);
    // With the anchor at the corner, the 64 x 64 box covers the frame from its origin, so pixel
    // coordinates are also positions inside the box.
    label->setAnchorPoint(Vec2::ZERO);
    drawFrame(label);
    const InkBounds ink = inkBounds();
    ASSERT_FALSE(ink.isEmpty());
    // The glyph has to be much smaller than the box. A glyph nearly filling it would touch both
    // sides and meet the checks below under any alignment.
    ASSERT_LT(ink.width(), 20);
    ASSERT_LT(ink.height(), 24);

    // The middle between the first and last inked pixel; for a box over pixels 0 to 63 the centre
    // is 31.5.
    const float middleX = (ink.minX + ink.maxX) / 2.0f, middleY = (ink.minY + ink.maxY) / 2.0f;
    switch (c.h) {
        case TextHAlignment::Left:
            EXPECT_LE(ink.minX, 2);
            break;
        case TextHAlignment::Center:
            EXPECT_NEAR(middleX, 31.5f, 2);
            break;
        case TextHAlignment::Right:
            // The last column is 63, so 61 allows the same two pixels of margin as the left case.
            EXPECT_GE(ink.maxX, 61);
            break;
    }
    // The glyph's cell includes the font's ascent and descent, which the block does not fill entirely.
    switch (c.v) {
        // High rows are at the top. Row 56 is 7 below the last row, 63, matching the margin of 7
        // for the bottom case.
        case TextVAlignment::Top:
            EXPECT_GE(ink.maxY, 56);
            break;
        case TextVAlignment::Center:
            EXPECT_NEAR(middleY, 31.5f, 4);
            break;
        case TextVAlignment::Bottom:
            EXPECT_LE(ink.minY, 7);
            break;
    }
}

// Five pairs are enough to use each horizontal and each vertical value at least once. The names
// hold only letters, as test names require, so they are passed on unchanged.
INSTANTIATE_TEST_SUITE_P(
    Label, LabelAlignmentTest,
    ::testing::Values(AlignmentCase{TextHAlignment::Left, TextVAlignment::Top, "LeftTop"},
                      AlignmentCase{TextHAlignment::Center, TextVAlignment::Center, "CenterCenter"},
                      AlignmentCase{TextHAlignment::Right, TextVAlignment::Bottom, "RightBottom"},
                      AlignmentCase{TextHAlignment::Left, TextVAlignment::Bottom, "LeftBottom"},
                      AlignmentCase{TextHAlignment::Right, TextVAlignment::Top, "RightTop"}),
    [](const ::testing::TestParamInfo<AlignmentCase>& param) { return std::string(param.param.name); });

TEST_F(LabelPixelTest, OutlineWidensTheInkedAreaInItsOwnColour) {
    Label* label = Label::createWithSystemFont(kBlock, "Arial", 20);
    label->setPosition(32, 32);
    drawFrame(label);
    const InkBounds plain = inkBounds();
    ASSERT_FALSE(plain.isEmpty());

    label->enableOutline(Color4B(0, 255, 0, 255), 3);
    drawFrame(label);
    const InkBounds outlined = inkBounds();
    // Three pixels on each of two opposite sides add 6 to the width and to the height.
    EXPECT_NEAR(outlined.width(), plain.width() + 6, 1);
    EXPECT_NEAR(outlined.height(), plain.height() + 6, 1);
    // The border is three pixels wide around the plain glyph, antialiased at its outer edge.
    const int row = (outlined.minY + outlined.maxY) / 2;
    // The border covers the three columns next to the plain ink, so a distance of 2 hits its
    // middle one, on the left and on the right.
    for (int x : {plain.minX - 2, plain.maxX + 2}) {
        const Color4B border = pixelAt(x, row);
        EXPECT_TRUE(border.g >= 150 && border.r == 0 && border.b == 0) << "column " << x;
    }
    // The inside keeps the text colour; the outline must not tint it.
    EXPECT_TRUE(colorNear(pixelAt((plain.minX + plain.maxX) / 2, row), Color4B::WHITE, 1));
}

TEST_F(LabelPixelTest, ShadowDrawsBeneathTheTextAtItsOffset) {
    Label* label = Label::createWithSystemFont(kBlock, "Arial", 20);
    label->setPosition(32, 32);
    drawFrame(label);
    const InkBounds plain = inkBounds();
    ASSERT_FALSE(plain.isEmpty());

    label->enableShadow(Color4B(255, 0, 0, 255), Size(4, -4));
    drawFrame(label);
    const InkBounds shadowed = inkBounds();
    // The offset (4, -4) points right and down. Only the right and bottom bounds move by 4, while
    // the left and top ones are still set by the text itself.
    EXPECT_EQ(shadowed.maxX, plain.maxX + 4);
    EXPECT_EQ(shadowed.minY, plain.minY - 4);
    EXPECT_EQ(shadowed.minX, plain.minX);
    EXPECT_EQ(shadowed.maxY, plain.maxY);
    // Two pixels beyond the text's lower right corner only the shadow is present.
    EXPECT_TRUE(colorNear(pixelAt(plain.maxX + 2, plain.minY - 2), Color4B(255, 0, 0, 255), 1));
    // One pixel inside that corner text and shadow overlap, and white shows that the text is drawn
    // on top.
    EXPECT_TRUE(colorNear(pixelAt(plain.maxX - 1, plain.minY + 1), Color4B::WHITE, 1));
}

TEST_F(LabelPixelTest, LabelsOfOneFontDrawGlyphsTheOtherAddedInTheSameFrame) {
    // Both labels draw from the same glyph pages; the second adds a glyph after the first queued its draw.
    engine::RefPtr<engine::Node> root(engine::Node::create());
    Label* first = Label::createWithSystemFont(kBlock, "Arial", 20);
    Label* second = Label::createWithSystemFont("\xE2\x96\x84", "Arial", 20);  // lower half block
    first->setPosition(16, 32);
    second->setPosition(48, 32);
    root->addChild(first);
    root->addChild(second);
    drawFrame(root.get());
    EXPECT_TRUE(colorNear(pixelAt(16, 32), Color4B::WHITE, 1));
    // Row 28 lies in the inked lower half and row 40 in the empty upper half, so the pair tells
    // this glyph from the full block of the first label.
    EXPECT_TRUE(colorNear(pixelAt(48, 28), Color4B::WHITE, 1));
    EXPECT_TRUE(colorNear(pixelAt(48, 40), Color4B(0, 0, 0, 255), 1));
}

TEST_F(LabelPixelTest, BitmapFontDrawsGlyphsFromItsPageImage) {
    // A 16 x 8 page: glyph "A" is the blue left half, "B" the red right half.
    std::vector<Color4B> page;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            page.push_back(x < 8 ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255));
    // The files are written with their folder, while the label below is created from the bare file
    // name.
    ASSERT_TRUE(writePng(folder() + "blocks.png", 16, 8, page));
    ASSERT_TRUE(writeTextFile(folder() + "blocks.fnt",
                              "info face=\"Blocks\" size=8\n"
                              "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                              "page id=0 file=\"blocks.png\"\n"
                              "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"
                              "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"));

    Label* label = Label::createWithBMFont("blocks.fnt", "AB");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::Type::BMFont);
    // Two advances of 9 give the width 18; the height is the lineHeight of 10, not the glyph
    // height of 8.
    EXPECT_EQ(label->getContentSize(), Size(18, 10));
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(10, 10);
    drawFrame(label);

    // Line top at y = 20, baseline 8 below it; each glyph starts 1 below the top: rows 11 to 18.
    const InkBounds ink = inkBounds();
    // "A" covers columns 10 to 17. "B" starts one advance later at 19 and ends at 26, which leaves
    // column 18 as an empty gap.
    EXPECT_EQ(ink.minX, 10);
    EXPECT_EQ(ink.maxX, 26);
    EXPECT_EQ(ink.minY, 11);
    EXPECT_EQ(ink.maxY, 18);
    EXPECT_TRUE(colorNear(pixelAt(13, 14), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(18, 14), Color4B(0, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(22, 14), Color4B(255, 0, 0, 255)));

    // This descriptor is readable but its page image does not exist. The label must then fail as a
    // whole, with the image named in the log.
    ASSERT_TRUE(writeTextFile(folder() + "pageless.fnt",
                              "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                              "page id=0 file=\"gone.png\"\n"
                              "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=9 page=0\n"));
    EXPECT_EQ(Label::createWithBMFont("pageless.fnt", "A"), nullptr);
    EXPECT_TRUE(engine::Log::contains("gone.png"));
}

}  // namespace
}  // namespace enginetest

/*
 * Parses atlas texts and checks the pages, regions and texture coordinates that come out, along
 * with the corner positions a RegionAttachment derives from them. Most tests feed text straight to
 * createFromText, either the shared fixture page or a text written for the case, and need no
 * files. A parameterized test runs one set of checks over several spellings of the same two pages.
 * The last tests read from disk, where the page paths come from the place of the atlas file. Input
 * that cannot be read must give a null atlas and a log line.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/engine/skeleton/SkeletonFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::RefPtr;
using engine::skeleton::Atlas;
using engine::skeleton::AtlasRegion;
using engine::skeleton::RegionAttachment;

TEST(AtlasTest, ReadsPagesAndRegionsWithTextureCoordinatesFromThePageSize) {
    RefPtr<Atlas> atlas = skeletontest::fixtureAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    const auto& page = *atlas->getPages()[0];
    EXPECT_EQ(page.name, "fixture.png");
    EXPECT_EQ(page.path, "fixture.png");
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 64);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, "Linear");
    EXPECT_EQ(page.repeat, "none");
    EXPECT_FALSE(page.texture);

    const AtlasRegion* trimmed = atlas->findRegion("trimmed");
    ASSERT_NE(trimmed, nullptr);
    // A region points at the page object the atlas holds, not at a copy, so addresses can be
    // compared.
    EXPECT_EQ(trimmed->page, &page);
    EXPECT_EQ(trimmed->width, 10);
    EXPECT_EQ(trimmed->height, 12);
    EXPECT_EQ(trimmed->originalWidth, 16);
    EXPECT_EQ(trimmed->offsetX, 2);
    EXPECT_EQ(trimmed->offsetY, 3);
    EXPECT_EQ(trimmed->index, -1);
    // The coordinates are the region's page rectangle divided by the 128 x 64 page. They use the
    // packed size of 10 x 12, not the untrimmed 16 x 16: u2 is (16 + 10) / 128 and v2 is 12 / 64.
    EXPECT_FLOAT_EQ(trimmed->u, 16.0f / 128);
    EXPECT_FLOAT_EQ(trimmed->v, 0);
    EXPECT_FLOAT_EQ(trimmed->u2, (16.0f + 10) / 128);
    EXPECT_FLOAT_EQ(trimmed->v2, 12.0f / 64);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(AtlasTest, RotatedRegionCoversItsTurnedSizeAndSwapsCornerCoordinates) {
    RefPtr<Atlas> atlas = skeletontest::fixtureAtlas();
    ASSERT_TRUE(atlas);
    const AtlasRegion* turned = atlas->findRegion("turned");
    ASSERT_NE(turned, nullptr);
    ASSERT_TRUE(turned->rotate);
    // The 8 x 16 picture lies on its side: 16 pixels across the page, 8 down.
    EXPECT_FLOAT_EQ(turned->u2 - turned->u, 16.0f / 128);
    // The size in the text stays that of the upright picture, so width and height change places
    // when the page rectangle is worked out. From xy 32, 0 it runs from u 0.25 to 0.375 and from v
    // 0 to 0.125.
    EXPECT_FLOAT_EQ(turned->v2 - turned->v, 8.0f / 64);

    RegionAttachment plain("plain", "box"), onSide("side", "turned");
    plain.setRegion(atlas, *atlas->findRegion("box"));
    onSide.setRegion(atlas, *turned);
    // The coordinates are u, v pairs, one corner after another: bottom-left at 0, upper-left at 2,
    // upper-right at 4.
    const auto& p = plain.getUVs();
    const auto& s = onSide.getUVs();
    // Upright: bottom-left corner at (u, v2), upper-left at (u, v).
    EXPECT_FLOAT_EQ(p[0], 0);
    EXPECT_FLOAT_EQ(p[1], 16.0f / 64);
    EXPECT_FLOAT_EQ(p[3], 0);
    // Turned counter-clockwise: the picture's upper-left corner lies at the page rectangle's lower-left,
    // its upper-right at the rectangle's upper-left.
    EXPECT_FLOAT_EQ(s[2], turned->u);
    EXPECT_FLOAT_EQ(s[3], turned->v2);
    EXPECT_FLOAT_EQ(s[4], turned->u);
    EXPECT_FLOAT_EQ(s[5], turned->v);
    // The turn moves the picture's bottom-left corner to the rectangle's lower-right, (0.375,
    // 0.125).
    EXPECT_FLOAT_EQ(s[0], turned->u2);
    EXPECT_FLOAT_EQ(s[1], turned->v2);
}

// One spelling of the two pages. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits.
struct LayoutCase {
    const char* name;
    std::string text;
};

class AtlasLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The same two pages written in the layouts atlases come in must read alike.
TEST_P(AtlasLayoutTest, ReadsTheSamePagesAndRegions) {
    // The second argument is put in front of each page name to make its path, so "one.png" becomes
    // "pics/one.png".
    RefPtr<Atlas> atlas = Atlas::createFromText(GetParam().text, "pics/");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    EXPECT_EQ(atlas->getPages()[0]->path, "pics/one.png");
    EXPECT_EQ(atlas->getPages()[1]->path, "pics/two.png");
    EXPECT_EQ(atlas->getPages()[1]->width, 32);
    const AtlasRegion* a = atlas->findRegion("a");
    const AtlasRegion* b = atlas->findRegion("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->page, atlas->getPages()[0].get());
    // Shows that the blank line between the pages ended the first one; otherwise "two.png" would
    // not have opened a page of its own.
    EXPECT_EQ(b->page, atlas->getPages()[1].get());
    EXPECT_EQ(a->x, 4);
    EXPECT_EQ(a->width, 8);
    EXPECT_EQ(b->offsetY, -3);
    EXPECT_EQ(b->originalHeight, 20);
}

// Writes the text with '~' for each line end and then replaces it by newline, so one template
// serves both "\n" and "\r\n". lead goes before the first page and gap before the second; both
// bring their own line ends. A '~' can therefore not be used as ordinary text here.
std::string twoPages(const char* newline, const char* lead, const char* gap) {
    std::string text = std::string(lead) + "one.png~size: 16, 16~a~  rotate: false~  xy: 4, 0~  size: 8, 8~" +
                       gap + "two.png~size: 32, 32~b~  xy: 0, 0~  size: 4, 4~  orig: 4, 20~  offset: 0, -3~";
    std::string out;
    for (char c : text) out += c == '~' ? std::string(newline) : std::string(1, c);
    return out;
}

// The blank-line case also has lines holding just a space or a tab, which must count as blank. The
// decimal case is written out by hand, since it changes the numbers and not the line ends; it also
// has a size without a space after the comma.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AtlasLayoutTest,
    ::testing::Values(LayoutCase{"LeadingBlankLine", twoPages("\n", "\n", "\n")},
                      LayoutCase{"NoLeadingBlankLine", twoPages("\n", "", "\n")},
                      LayoutCase{"Crlf", twoPages("\r\n", "\r\n", "\r\n")},
                      LayoutCase{"SeveralBlankLines", twoPages("\n", "\n\n\n", "\n \n\t\n")},
                      LayoutCase{"DecimalNumbers",
                                 "\none.png\nsize: 16.000000, 16.000000\na\n  xy: 4.000000, 0\n"
                                 "  size: 8.000000, 8.000000\n\ntwo.png\nsize: 32,32\nb\n  "
                                 "size: 4, 4\n  orig: 4.000000, 20.000000\n  offset: 0, "
                                 "-3.000000"}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// The one-page text a slot picture is shown with: its size and a flipped untrimmed size written with
// six decimals, the flip as a negative height and offset.
TEST(AtlasTest, FlippedPictureTextLaysTheRegionUpsideDown) {
    char text[512];
    const float w = 64, h = 32;
    // %f writes six decimals, so the height of 32 arrives as "32.000000" and the flipped one as
    // "-32.000000". Both have to be read as whole numbers.
    std::snprintf(
        text, sizeof text,
        "\npicture.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\nkqattachment\n"
        "  rotate: false\n  xy: 0, 0\n  size: %f, %f\n  orig: %f, %f\n  offset: 0, %f\n  index: -1\n",
        w, h, w, -h, -h);
    RefPtr<Atlas> atlas = Atlas::createFromText(text, "");
    ASSERT_TRUE(atlas);
    const AtlasRegion* region = atlas->findRegion("kqattachment");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->width, 64);
    EXPECT_EQ(region->originalHeight, -32);
    EXPECT_EQ(region->offsetY, -32);

    RegionAttachment picture("kqattachment", "kqattachment");
    picture.setRegion(atlas, *region);
    picture.setWidth(40);
    picture.setHeight(20);
    // The corners are worked out here from the region and the sizes, so this has to follow the
    // setters.
    picture.updateOffset();
    // The values are x, y pairs in the order of the texture coordinates. The bottom edge is -20 /
    // 2 + (-32 * -0.625) = 10, and the upper one is 32 * -0.625 further, at -10. The width scale
    // is 40 / 64, so x runs from -20 to 20 as in an upright picture.
    const auto& corners = picture.getOffset();
    // rsy = 20 / -32, so the bottom corners go to +10 and the upper ones to -10.
    EXPECT_FLOAT_EQ(corners[1], 10);
    EXPECT_FLOAT_EQ(corners[3], -10);
    EXPECT_FLOAT_EQ(corners[0], -20);
    EXPECT_FLOAT_EQ(corners[4], 20);
}

TEST(AtlasTest, PageWithoutSizeOrTextureGetsNoTextureAreaAndALogLine) {
    engine::Log::clearCaptured();
    // With neither a size nor a texture there is nothing to divide by. The atlas still loads, and
    // its coordinates stay 0.
    RefPtr<Atlas> atlas = Atlas::createFromText("\nnosize.png\na\n  xy: 1, 1\n  size: 2, 2\n", "");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->findRegion("a")->u2, 0);
    EXPECT_TRUE(engine::Log::contains("page nosize.png has no size"));
}

TEST(AtlasTest, MalformedTextGivesNullAndALogLine) {
    // Among the cases are a field standing where a page name is due, an xy with one number or with
    // a word, a size with three numbers, a rotate that is neither true nor false, and a split with
    // two numbers.
    const char* cases[] = {
        "",
        "\n\n",
        "size: 4, 4\npage.png\n",
        "\npage.png\na\n  xy: 1\n",
        "\npage.png\na\n  xy: one, 2\n",
        "\npage.png\na\n  size: 4, 4, 4\n",
        "\npage.png\na\n  rotate: sideways\n",
        "\npage.png\na\n  split: 1, 2\n",
    };
    for (const char* text : cases) {
        // Cleared for each case, so that a log line from the one before cannot pass for this
        // one's.
        engine::Log::clearCaptured();
        EXPECT_FALSE(Atlas::createFromText(text, "")) << text;
        EXPECT_TRUE(engine::Log::contains("Atlas: ")) << text;
    }
}

class AtlasFileTest : public enginetest::EngineTest {};

TEST_F(AtlasFileTest, ReadsTheSamplePackWithPagesBesideTheAtlas) {
    RefPtr<Atlas> atlas = Atlas::createFromFile("game/skeleton/sample_girl.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 1u);
    // The page name in the file is joined to the atlas file's own folder, so the picture is looked
    // for beside it.
    EXPECT_EQ(atlas->getPages()[0]->path, "game/skeleton/sample_girl.png");
    EXPECT_EQ(atlas->getRegions().size(), 7u);
    EXPECT_TRUE(atlas->findRegion("arm_up")->rotate);
}

TEST_F(AtlasFileTest, MissingFileGivesNullAndALogLine) {
    EXPECT_FALSE(Atlas::createFromFile("game/skeleton/none.atlas"));
    EXPECT_TRUE(engine::Log::contains("Atlas: no such file: game/skeleton/none.atlas"));
}

}  // namespace

/*
 * Builds a small sprite sheet on disk, loads it through the director's frame cache and checks both
 * the cache's bookkeeping and the pixels drawn from its frames. SetUp() writes the PNG and a plist
 * that describes three frames: a plain one with an alias, one stored turned, and one trimmed.
 * Tests then load the plist themselves, because the cache starts without it, and make sprites by
 * frame name with place(). The later tests follow frames out of the cache, by name, file, texture
 * or lack of use, and try sheets that cannot be loaded.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/nodes/DrawingTestHelpers.h"
#include "tests/support/SceneRenderTest.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// One-letter names keep the pixel table below readable as a picture. K is fully transparent and
// fills the unused parts of the sheet.
const Color4B R = Color4B::RED, G = Color4B::GREEN, B = Color4B::BLUE, W = Color4B::WHITE;
const Color4B M(255, 0, 255, 255), K(0, 0, 0, 0);

// A 12 x 4 sheet, rows top first:
//   "plain.png"   x 0..3: the four quadrants (red, green / blue, white).
//   "turned.png"  x 4..5: a 4 x 2 picture (top row red red green green, bottom row blue blue white
//                 white) stored turned a quarter clockwise, so its top row is the right column.
//   "trimmed.png" x 8..9, rows 0..1: magenta, trimmed from a 6 x 6 picture, 1 right and 1 down
//                 of its centre.
std::vector<Color4B> sheetPixels() {
    // The turned frame fills columns 4 and 5. Its right column reads R, R, G, G downwards, which
    // is the upright top row, and its left column reads B, B, W, W, the upright bottom row.
    const Color4B rows[4][12] = {
        {R, R, G, G, B, R, K, K, M, M, K, K},
        {R, R, G, G, B, R, K, K, M, M, K, K},
        {B, B, W, W, W, G, K, K, K, K, K, K},
        {B, B, W, W, W, G, K, K, K, K, K, K},
    };
    std::vector<Color4B> pixels;
    for (const auto& row : rows) pixels.insert(pixels.end(), std::begin(row), std::end(row));
    return pixels;
}

ValueMap sheetFrame(const char* rect, bool rotated, const char* size, const char* offset, const char* source,
                    ValueVector aliases = {}) {
    // Rectangles, sizes and offsets go in as brace-style strings, which the cache has to parse;
    // only the rotation flag and the alias list are typed values.
    return ValueMap{{"textureRect", Value(rect)},        {"textureRotated", Value(rotated)},
                    {"spriteSize", Value(size)},         {"spriteOffset", Value(offset)},
                    {"spriteSourceSize", Value(source)}, {"aliases", Value(std::move(aliases))}};
}

class SpriteFrameCacheTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
        // The image sits in the same folder as the plist, which names it by its bare file name.
        ASSERT_TRUE(writeTestPng(writablePath() + "sheet.png", 12, 4, sheetPixels()));
        // The turned frame's rectangle gives its upright size, 4 x 2, although it takes up 2 x 4
        // pixels in the sheet. Offsets count y upwards, so {1,-1} means 1 right and 1 down.
        ValueMap frames{
            {"plain.png", Value(sheetFrame("{{0,0},{4,4}}", false, "{4,4}", "{0,0}", "{4,4}",
                                           ValueVector{Value("plain_alias.png")}))},
            {"turned.png", Value(sheetFrame("{{4,0},{4,2}}", true, "{4,2}", "{0,0}", "{4,2}"))},
            {"trimmed.png", Value(sheetFrame("{{8,0},{2,2}}", false, "{2,2}", "{1,-1}", "{6,6}"))},
        };
        ValueMap sheet{
            {"frames", Value(std::move(frames))},
            {"metadata", Value(ValueMap{{"format", Value(3)}, {"textureFileName", Value("sheet.png")}})}};
        _plist = writablePath() + "sheet.plist";
        ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(sheet, _plist));
        // Drops what set-up logged, so that a test's log checks see only its own messages.
        engine::Log::clearCaptured();
    }

    // Asks the director on each call, so no pointer to the cache is kept in the fixture.
    SpriteFrameCache& cache() { return *director()->getSpriteFrameCache(); }
    Sprite* place(const std::string& name, float x, float y) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        // A non-fatal check, as the function returns a value; the caller gets null and must test
        // it before using the sprite.
        EXPECT_NE(sprite, nullptr) << name;
        if (!sprite) return nullptr;
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(x, y);
        _scene->addChild(sprite);
        return sprite;
    }

    engine::Scene* _scene = nullptr;
    std::string _plist;
};

TEST_F(SpriteFrameCacheTest, FramesFromASheetDrawTheirPartsUprightAndInTheirUntrimmedPlace) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist));
    // Three and not four: an alias is another name for a frame, not a frame of its own.
    EXPECT_EQ(cache().getSpriteFrameCount(), 3u);
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded(_plist));

    place("plain.png", 10, 10);
    Sprite* turned = place("turned.png", 20, 10);
    Sprite* trimmed = place("trimmed.png", 30, 10);
    ASSERT_TRUE(turned && trimmed);
    EXPECT_EQ(turned->getContentSize(), Size(4, 2));
    EXPECT_TRUE(turned->isTextureRectRotated());
    // The content size is the untrimmed 6 x 6, so trimming a picture in the sheet does not change
    // a node's layout.
    EXPECT_EQ(trimmed->getContentSize(), Size(6, 6));
    frame();

    EXPECT_TRUE(colorNear(pixelAt(10, 13), R));
    EXPECT_TRUE(colorNear(pixelAt(13, 13), G));
    EXPECT_TRUE(colorNear(pixelAt(10, 10), B));
    EXPECT_TRUE(colorNear(pixelAt(13, 10), W));

    // These are the upright colours, so a frame drawn as stored, without being turned back, would
    // fail here.
    const Color4B turnedTop[4] = {R, R, G, G}, turnedBottom[4] = {B, B, W, W};
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(colorNear(pixelAt(20 + x, 11), turnedTop[x])) << "top row, column " << x;
        EXPECT_TRUE(colorNear(pixelAt(20 + x, 10), turnedBottom[x])) << "bottom row, column " << x;
    }
    // One row above the 2-pixel-high picture, which a sprite drawn 2 wide and 4 high would cover.
    EXPECT_TRUE(colorNear(pixelAt(20, 12), Color4B::BLACK));

    // Content 6 x 6 at (30, 10); the 2 x 2 picture sits at (2 + 1, 2 - 1) inside it.
    for (auto [x, y] : {std::pair{33, 11}, {34, 12}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), M)) << x << "," << y;
    // Neighbours on the left, right, bottom and top of the 2 x 2 picture, still inside the 6 x 6
    // content, show that the trimmed border stays empty.
    for (auto [x, y] : {std::pair{32, 11}, {35, 11}, {33, 10}, {33, 13}})
        EXPECT_TRUE(colorNear(pixelAt(x, y), Color4B::BLACK)) << x << "," << y;

    // Flipping mirrors the picture and its offset inside the content size.
    turned->setFlippedX(true);
    // The x offset turns from +1 to -1, so the picture starts at 30 + 2 - 1 = 31 instead of 33 and
    // covers pixels 31 and 32.
    trimmed->setFlippedX(true);
    frame();
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(colorNear(pixelAt(20 + x, 11), turnedTop[3 - x])) << "column " << x;
    EXPECT_TRUE(colorNear(pixelAt(31, 11), M));
    EXPECT_TRUE(colorNear(pixelAt(33, 11), Color4B::BLACK));
}

TEST_F(SpriteFrameCacheTest, SpriteFrameSwapsKeepTheNodeAndTellWhichFrameShows) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist));
    Sprite* sprite = place("plain.png", 10, 10);
    ASSERT_NE(sprite, nullptr);
    // A value other than the default, so the check after the swap can tell a kept scale from a
    // reset one.
    sprite->setScale(2);
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    EXPECT_EQ(sprite->getScale(), 2);
    EXPECT_TRUE(sprite->isFrameDisplayed(cache().getSpriteFrameByName("trimmed.png")));
    EXPECT_FALSE(sprite->isFrameDisplayed(cache().getSpriteFrameByName("plain.png")));

    // The frame read back from the sprite must still carry the trim offset and the untrimmed size,
    // not just the texture rectangle.
    engine::RefPtr<SpriteFrame> shown = sprite->getSpriteFrame();
    EXPECT_EQ(shown->getOffset(), Vec2(1, -1));
    EXPECT_EQ(shown->getOriginalSize(), Size(6, 6));

    // Cleared just before the bad name, so the log line found afterwards comes from this call.
    engine::Log::clearCaptured();
    sprite->setSpriteFrame("absent.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(cache().getSpriteFrameByName("trimmed.png")))
        << "an absent name changes nothing";
    EXPECT_TRUE(engine::Log::contains("absent.png"));
}

TEST_F(SpriteFrameCacheTest, LooksUpNamesAndAliasesAndGivesNullForOthers) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist));
    SpriteFrame* plain = cache().getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    // Compared by address: the alias leads to the very same frame object, not to an equal copy.
    EXPECT_EQ(cache().getSpriteFrameByName("plain_alias.png"), plain);
    EXPECT_EQ(plain->getTexture(),
              director()->getTextureCache()->getTextureForKey(writablePath() + "sheet.png"));
    EXPECT_EQ(cache().getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);

    // Removing through the alias takes the frame away under both names. The sheet then no longer
    // counts as loaded, which is why the next load brings the frame back.
    cache().removeSpriteFrameByName("plain_alias.png");
    EXPECT_EQ(cache().getSpriteFrameByName("plain.png"), nullptr) << "removing by alias removes the frame";
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(_plist)) << "a sheet missing frames loads again";
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist));
    EXPECT_NE(cache().getSpriteFrameByName("plain_alias.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAndRemovedByFileOrTexture) {
    engine::Texture2D* texture = director()->getTextureCache()->addImage(writablePath() + "sheet.png");
    ASSERT_NE(texture, nullptr);
    // Shares the sheet's texture but does not come from the plist, which sets removal by file
    // apart from removal by texture.
    cache().addSpriteFrame(SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 2, 2)), "corner");
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist, texture));
    // The three frames of the sheet plus the one added by hand.
    EXPECT_EQ(cache().getSpriteFrameCount(), 4u);

    // Only the names listed in the plist go, so "corner" stays although it uses the same texture.
    cache().removeSpriteFramesFromFile(_plist);
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    EXPECT_NE(cache().getSpriteFrameByName("corner"), nullptr);
    cache().removeSpriteFramesFromTexture(texture);
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsHeldOnesAndFreesTheirTexturesOnPurge) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile(_plist));
    // This reference is what marks the frame as in use; the other two are left to the cache alone.
    engine::RefPtr<SpriteFrame> held = cache().getSpriteFrameByName("turned.png");
    frame();  // new frames are autoreleased: only from the next frame on does the cache alone hold them
    cache().removeUnusedSpriteFrames();
    EXPECT_EQ(cache().getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache().getSpriteFrameByName("turned.png"), held.get());

    // Let go before the purge, so that nothing outside the cache keeps the frame, and through it
    // the sheet's texture, alive.
    held.reset();
    director()->purgeCachedData();
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
    EXPECT_EQ(director()->getTextureCache()->getTextureCount(), 0u)
        << "the sheet's texture went with its frames";
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsFailWithALogLine) {
    // Three kinds of failure follow: a file that is not there, a plist without frames, and a sheet
    // whose texture cannot be found.
    EXPECT_FALSE(cache().addSpriteFramesWithFile("missing.plist"));
    EXPECT_TRUE(engine::Log::contains("missing.plist"));

    const std::string notASheet = writablePath() + "other.plist";
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(ValueMap{{"hello", Value(1)}}, notASheet));
    EXPECT_FALSE(cache().addSpriteFramesWithFile(notASheet));

    // The metadata names no texture, so the cache falls back to the plist's own name with a .png
    // ending.
    const std::string noTexture = writablePath() + "lonely.plist";
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(
        ValueMap{{"frames", Value(ValueMap{{"a.png", Value(sheetFrame("{{0,0},{1,1}}", false, "{1,1}",
                                                                      "{0,0}", "{1,1}"))}})},
                 {"metadata", Value(ValueMap{{"format", Value(3)}})}},
        noTexture));
    engine::Log::clearCaptured();
    EXPECT_FALSE(cache().addSpriteFramesWithFile(noTexture)) << "lonely.png does not exist";
    EXPECT_TRUE(engine::Log::contains("lonely.png"));
    // The entry for "a.png" is well formed, yet it is not added when the sheet's texture is
    // absent: a failed load leaves no frames behind.
    EXPECT_EQ(cache().getSpriteFrameCount(), 0u);
}

}  // namespace
}  // namespace enginetest

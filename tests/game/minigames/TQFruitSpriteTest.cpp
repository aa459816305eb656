// TQFruitSprite: every factory gives a fruit with no cell and no kind yet, mirroring the framework
// sprite's factories, and the board's setters fill the cell and the kind.
#include "game/minigames/TQFruitSprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "tests/framework/core/KQNodeFixture.h"

namespace {

// Each test starts with a 12 by 10 red picture named fruit.png on hand, so the factories that take
// a file name have something real to load.
class TQFruitSpriteTest : public kqtest::KQNodeFixture {
protected:
    void SetUp() override {
        KQNodeFixture::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function, so it
        // has to be checked here before the setup goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        png("fruit.png", 12, 10, engine::Color4B::RED);
    }
};

TEST_F(TQFruitSpriteTest, EveryFactoryGivesAFruitWithoutCellOrKind) {
    struct Case {
        const char* name;
        std::function<TQFruitSprite*()> make;
        const char* fileName;
        bool frameMode;
    };
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
        director()->getTextureCache()->addImage("fruit.png"), engine::Rect(0, 0, 6, 5));
    // The last case passes no frame at all and still expects a fruit in frame mode. The file name
    // stays empty for both frame cases, even though the frame's texture came from fruit.png.
    const Case cases[] = {
        {"Empty", [] { return TQFruitSprite::create(); }, "", false},
        {"FromFile", [] { return TQFruitSprite::create("fruit.png", true); }, "fruit.png", false},
        {"SpriteWithFile", [] { return TQFruitSprite::spriteWithFile("fruit.png"); }, "fruit.png", false},
        {"FromFrame", [frame] { return TQFruitSprite::createWithSpriteFrame(frame); }, "", true},
        {"EmptyInFrameMode", [] { return TQFruitSprite::createWithSpriteFrame(); }, "", true},
    };
    for (const Case& c : cases) {
        TQFruitSprite* fruit = c.make();
        ASSERT_NE(fruit, nullptr) << c.name;
        EXPECT_EQ(fruit->getSpriteHorizontalInt(), -1) << c.name;
        EXPECT_EQ(fruit->getSpriteVertacalInt(), -1) << c.name;
        EXPECT_EQ(fruit->getSpriteFruitStyle(), FruitStyle::None) << c.name;
        EXPECT_EQ(fruit->getSpriteFileName(), c.fileName) << c.name;
        EXPECT_EQ(fruit->isFrameMode(), c.frameMode) << c.name;
        EXPECT_EQ(KQBase::nodeKQInstanceType(fruit), KQBase::kSprite) << c.name;
    }
    // Loading by file name takes the whole 12 by 10 picture, not the 6 by 5 region that the frame
    // above cuts from it.
    EXPECT_EQ(TQFruitSprite::create("fruit.png", true)->getContentSize(), engine::Size(12, 10));
}

TEST_F(TQFruitSpriteTest, FactoriesGiveNullForWhatCannotBeShown) {
    EXPECT_EQ(TQFruitSprite::create("missing.png", true), nullptr);
    EXPECT_EQ(TQFruitSprite::spriteWithFile(nullptr), nullptr);
    // A null frame passed explicitly gives no fruit, unlike the call without an argument in the
    // test above.
    EXPECT_EQ(TQFruitSprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(TQFruitSpriteTest, TheBoardSetsTheCellAndTheKindApartFromThePosition) {
    TQFruitSprite* fruit = TQFruitSprite::create("fruit.png", true);
    ASSERT_NE(fruit, nullptr);
    // The position is set before the cell, so the last check would fail if filling cell (3, 6)
    // moved the sprite away from (40, 50).
    fruit->setPosition(40, 50);
    fruit->setSpriteHorizontalAndVertacalInt(3, 6);
    fruit->setSpriteFruitStyle(FruitStyle::Strawberry);
    EXPECT_EQ(fruit->getSpriteHorizontalInt(), 3);
    EXPECT_EQ(fruit->getSpriteVertacalInt(), 6);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(fruit->getSpriteCell(), (FruitCell{3, 6}));
    EXPECT_EQ(fruit->getSpriteFruitStyle(), FruitStyle::Strawberry);
    EXPECT_EQ(fruit->getPosition(), engine::Vec2(40, 50));
}

}  // namespace

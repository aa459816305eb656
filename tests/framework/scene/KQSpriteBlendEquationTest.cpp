#include "framework/scene/KQSpriteBlendEquation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "tests/framework/scene/KQCanvasFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;

/// Sprites of colour (100, 100, 100) added to the frame (blend one, one) over a (200, 150, 60) background.
class KQSpriteBlendEquationTest : public kqtest::CanvasTest {
protected:
    void SetUp() override {
        kqtest::CanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        scene->addChild(engine::LayerColor::create(Color4B(200, 150, 60, 255)));
        file = writePng("white.png", 8, 8, Color4B::WHITE);
    }

    template <typename SpriteType>
    SpriteType* add(SpriteType* sprite, float x, float y) {
        sprite->setColor(Color3B(100, 100, 100));
        sprite->setBlendFunc(engine::BlendFunc{GL_ONE, GL_ONE});
        sprite->setPosition(x, y);
        scene->addChild(sprite);
        return sprite;
    }

    std::string file;
};

TEST_F(KQSpriteBlendEquationTest, SubtractModesDrawTheSpriteAndItsChildrenThenAddAgain) {
    KQSpriteBlendEquation* subtract = add(KQSpriteBlendEquation::create(file), 8, 8);
    ASSERT_NE(subtract, nullptr);
    subtract->setBlendGlFuncSubtract();
    // A child 8 points to the right, drawn inside the same switch (its colour cascades from the sprite).
    engine::Sprite* child = engine::Sprite::create(file);
    child->setBlendFunc(engine::BlendFunc{GL_ONE, GL_ONE});
    child->setPosition(12, 4);
    subtract->addChild(child);

    add(KQSpriteBlendEquation::create(file), 40, 8)->setBlendGlFuncReverseSutract();
    add(KQSpriteBlendEquation::create(file), 8, 40);  // add mode
    add(engine::Sprite::create(file), 40, 40);        // a plain sprite drawn after them
    frame();

    EXPECT_EQ(pixelAt(8, 8), Color4B(0, 0, 40, 0));     // source - destination, at least 0
    EXPECT_EQ(pixelAt(16, 8), Color4B(0, 0, 40, 0));    // the child
    EXPECT_EQ(pixelAt(40, 8), Color4B(100, 50, 0, 0));  // destination - source
    EXPECT_EQ(pixelAt(8, 40), Color4B(255, 250, 160, 255));
    EXPECT_EQ(pixelAt(40, 40), Color4B(255, 250, 160, 255));
    EXPECT_EQ(pixelAt(30, 30), Color4B(200, 150, 60, 255));
}

TEST_F(KQSpriteBlendEquationTest, CreationFailsForAMissingFile) {
    EXPECT_EQ(KQSpriteBlendEquation::create(writablePath() + "missing.png"), nullptr);
}

}  // namespace

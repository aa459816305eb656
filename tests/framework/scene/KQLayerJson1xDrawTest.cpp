// The sample pack's 1.x boutique drawn offscreen: sprites from its sheet where the file places them,
// and its entrance animation stepped at 1/60 s.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson1x.h"
#include "tests/framework/scene/KQLayerJson1xFixture.h"
#include "tests/support/HeadlessGLTest.h"

namespace {

using engine::Color4B;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

constexpr float kFrameWidth = 96, kFrameHeight = 170;
// The frame is about an eighth of the design size, but not exactly: 768 / 96 is 8 while 1363 / 170
// is about 8.02. Points are therefore scaled separately on each axis.
constexpr float kDesignWidth = 768, kDesignHeight = 1363;

/// The game's portrait design size on a small frame.
class PortraitRenderTest : public enginetest::SceneRenderTest {
protected:
    PortraitRenderTest()
        : SceneRenderTest(Size(kFrameWidth, kFrameHeight), Size(kDesignWidth, kDesignHeight)) {}
};

class Boutique1xDrawTest : public kqtest::SceneFile1xTestOn<PortraitRenderTest> {
protected:
    void SetUp() override {
        SceneFile1xTestOn::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function. Without this
        // check the layer would be loaded and added although the setup did not complete.
        if (IsSkipped() || HasFatalFailure()) return;
        RefPtr<KQLayerJson> layer = KQLayerJson::create("game/json/boutique_1x.json");
        // The cast shows that the 1.x reader took the file; the member's RefPtr keeps the layer
        // after the local one is gone.
        boutique = dynamic_cast<KQLayerJson1x*>(layer.get());
        ASSERT_TRUE(boutique);
        runScene()->addChild(boutique.get());
    }

    /// The drawn colour at a design point.
    Color4B at(Vec2 point) const {
        // Scales to frame pixels and drops the fraction: kHeart (384, 980) becomes pixel (48,
        // 122).
        return pixelAt(static_cast<int>(point.x * kFrameWidth / kDesignWidth),
                       static_cast<int>(point.y * kFrameHeight / kDesignHeight));
    }

    RefPtr<KQLayerJson1x> boutique;
};

const Vec2 kHeart(384, 980);  // the shelf's corner (84, 790) + the heart's (300, 190)
const Vec2 kDress(384, 560);
// A spot on the card clear of the dress. The card also lies behind the dress, so its colour at
// kDress means that the dress is not there.
const Vec2 kCard(200, 650);
const Color4B kHeartRed(235, 60, 100, 255);
const Color4B kDressPurple(170, 90, 210, 255);
const Color4B kCardPink(255, 240, 246, 255);

TEST_F(Boutique1xDrawTest, ShowsTheSheetsFramesWhereTheFilePlacesThem) {
    EXPECT_TRUE(boutique->isSheetsLoaded());
    KQSprite* heart = boutique->getSubSprite("heart");
    ASSERT_TRUE(heart);
    EXPECT_TRUE(heart->isFrameMode());
    EXPECT_EQ(heart->getSpriteFileName(), "heart.png");
    EXPECT_EQ(heart->getContentSize(), Size(32, 32));
    EXPECT_EQ(heart->getParent(), boutique->getSubLayer("shelf"));
    EXPECT_TRUE(boutique->getSubSprite("star_right")->isFlippedX());
    KQButton* play = boutique->getSubButton("play");
    // Fatal, because the following lines use both pointers.
    ASSERT_TRUE(play && play->getTitleControl());
    EXPECT_EQ(play->getTitleControl()->getString(), "Play");
    EXPECT_EQ(play->getTag(), 7);

    // Pixels can be compared only once a frame has been drawn; the checks above need none.
    frame();
    EXPECT_TRUE(enginetest::colorNear(at(kHeart), kHeartRed, 12));
    EXPECT_TRUE(enginetest::colorNear(at(kDress), kDressPurple, 12));
    EXPECT_TRUE(enginetest::colorNear(at(kCard), kCardPink, 12));
}

TEST_F(Boutique1xDrawTest, TheEntranceDropsTheDressInFromBelowTheScreen) {
    EXPECT_FLOAT_EQ(boutique->getAnimationDuration("enter"), 1.0f);
    boutique->playAnimation("enter", false, false, nullptr, {});
    // Playing alone does not show the first keyframe; this frame applies and draws it.
    frame();
    // The first keyframe puts the dress below the screen, faded out; the card shows through.
    EXPECT_LT(boutique->getSubNode("dress")->getPositionY(), -190);
    EXPECT_TRUE(enginetest::colorNear(at(kDress), kCardPink, 12));
    // Slightly more than the 1 s of the animation, so the last step has ended and the exact end
    // values can be expected.
    advanceSeconds(1.05);
    EXPECT_FALSE(boutique->isAnimationPlaying("enter"));
    // The animation ends at the point where the first test finds the dress without it, so the same
    // pixel turns from card pink to purple.
    EXPECT_EQ(boutique->getSubNode("dress")->getPosition(), kDress);
    EXPECT_EQ(boutique->getSubNode("dress")->getOpacity(), 255);
    EXPECT_FLOAT_EQ(boutique->getSubNode("title")->getScaleX(), 1);
    EXPECT_TRUE(enginetest::colorNear(at(kDress), kDressPurple, 12));
}

}  // namespace

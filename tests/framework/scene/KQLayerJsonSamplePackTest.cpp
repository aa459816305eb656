/*
 * Builds the sample pack's showroom from its JSON inside a rendered scene, then checks its named
 * nodes and plays its opening animation. Each test gets a newly built layer, added to the running
 * scene so that frames both advance and draw it. Node state is read through the layer's name
 * lookups, and the picture itself through single pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/EventFrame.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSpriteImageView.h"
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/support/SceneRenderTest.h"

namespace {

/// The sample pack's showroom layout, drawn into a 96 x 170 frame (an eighth of the design size).
class KQLayerJsonSamplePackTest : public enginetest::SceneRenderTest {
protected:
    // 768 / 8 = 96 and 1363 / 8 = 170.375, cut to 170.
    KQLayerJsonSamplePackTest() : SceneRenderTest(engine::Size(96, 170), engine::Size(768, 1363)) {}

    void SetUp() override {
        SceneRenderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Starts with no cached skeletons, so the layout has to load its own from files.
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        layer = KQLayerJson::create("game/json/showroom.json");
        ASSERT_TRUE(layer);
        runScene()->addChild(layer.get());
    }
    void TearDown() override {
        // The test's reference goes first, then the cached skeleton data, and the base fixture
        // last.
        layer.reset();
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        SceneRenderTest::TearDown();
    }

    engine::RefPtr<KQLayerJson> layer;
};

TEST_F(KQLayerJsonSamplePackTest, TheShowroomHasItsNamedNodes) {
    EXPECT_EQ(layer->getContentSize(), engine::Size(768, 1363));
    ASSERT_NE(layer->getSubLayer("stage"), nullptr);
    // The gradient is reached by tag among the stage's protected children, not through the layer's
    // table of names.
    EXPECT_NE(dynamic_cast<engine::LayerGradient*>(
                  layer->getSubLayer("stage")->getProtectedNode()->getChildByTag(32020)),
              nullptr);
    EXPECT_NE(layer->getSubSprite("spotlight"), nullptr);
    ASSERT_NE(layer->getSubSkeleton("girl"), nullptr);
    // Building the layout already starts the skeleton's animation on track 0; no frame has run
    // yet.
    EXPECT_EQ(layer->getSubSkeleton("girl")->getPlayingAnimationName(0), "idle");
    ASSERT_NE(layer->getSubLabel("title"), nullptr);
    EXPECT_EQ(layer->getSubLabel("title")->getString(), "Showroom");
    ASSERT_NE(layer->getSubScrollLayer("rack"), nullptr);
    EXPECT_EQ(layer->getSubScrollLayer("rack")->getItemCount(), 4);
    EXPECT_EQ(layer->getSubBase("item1")->getUserString(), "bag");
    EXPECT_TRUE(layer->getSubBase("item1")->isClickAble());
    ASSERT_NE(layer->getSubButton("btnNext"), nullptr);
    EXPECT_EQ(layer->getSubButton("btnNext")->getTitleControl()->getString(), "Next");
    ASSERT_NE(layer->getSubImageView("sign"), nullptr);
    EXPECT_TRUE(layer->getSubImageView("sign")->isScale9Enabled());
    EXPECT_NE(layer->getSubLabel("signText"), nullptr);
    KQLayerJson* curtain = layer->getSubLayerJson("curtain");
    ASSERT_NE(curtain, nullptr);
    EXPECT_NE(curtain->getSubSprite("left"), nullptr);
    // A nested layout keeps its names to itself: "left" is found through the curtain and not from
    // the outer layer.
    EXPECT_EQ(layer->getSubSprite("left"), nullptr);
    // One second, which is why the next test plays the show for 60 frames.
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniShow"), 1.0f);
    EXPECT_FLOAT_EQ(layer->getAnimationDuration("aniIdle"), 1.0f);
}

TEST_F(KQLayerJsonSamplePackTest, TheShowAnimationOpensTheCurtainAndBringsInTheTitleAndButton) {
    // The curtain's own timeline starts from the outer timeline's first frame, as soon as it is shown.
    frame();
    // The closed curtain covers this spot; the wide tolerance of 45 leaves room for shading and
    // filtering.
    EXPECT_TRUE(enginetest::colorNear(pixelAt(10, 85), engine::Color4B(200, 20, 40, 255), 45));

    std::vector<std::string> events;
    bool ended = false;
    // Both callbacks are set on the timeline handed to the last argument, before frames run, so
    // neither the event nor the end can be missed.
    KQActionTimeline* show =
        layer->playAnimation("aniShow", true, false, nullptr, [&](KQActionTimeline* copy) {
            copy->setFrameEventCallFunc(
                [&events](engine::EventFrame* frame) { events.push_back(frame->getEvent()); });
            copy->setLastFrameCallFunc([&ended] { ended = true; });
        });
    ASSERT_NE(show, nullptr);
    // Read before the next frame: starting the animation applies its first key values at once,
    // which hides the button.
    EXPECT_EQ(layer->getSubButton("btnNext")->getOpacity(), 0);
    advance(60);
    EXPECT_TRUE(ended);
    // Exactly one entry, so the event fired and did not repeat.
    EXPECT_EQ(events, std::vector<std::string>{"shown"});
    EXPECT_NEAR(layer->getSubLabel("title")->getPositionY(), 1200, 1e-3);
    EXPECT_EQ(layer->getSubButton("btnNext")->getOpacity(), 255);
    // 384 is half the design width of 768: the left half has slid aside.
    EXPECT_NEAR(layer->getSubLayerJson("curtain")->getSubSprite("left")->getPositionX(), -384, 1e-3);
    // Open: the stage's purple gradient shows where the curtain hung.
    const engine::Color4B stage = pixelAt(10, 85);
    // The closed curtain's red had to be at least 200 - 45 = 155, so a value below 100 cannot be
    // the curtain.
    EXPECT_LT(stage.r, 100);
    EXPECT_GT(stage.b, stage.g);
}

}  // namespace

// The scene base: geometry, UI layers, the main layout, the back key and menu by GameNumber, music,
// the release after entering and the banner on leaving.
#include "game/shell/PBase.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "kit/ZDPopupMenu.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

using pbasetest::kBackground;
using pbasetest::PBaseTest;
using pbasetest::PBaseWideScreenTest;

// Enters small PBase scenes through the loading scene and checks what the base class sets up
// around the layout. Each test calls enterTestScene, which goes to a scene number and hands back
// the running scene or null, so the result is asserted before it is used. Effects outside the
// scene are read from the recorded Java calls, the log, the audio engine and the drawn pixels.
// Those records add up over a test, so the checks compare counts instead of expecting an empty
// list.
TEST_F(PBaseWideScreenTest, ABuiltSceneReadsTheWindowAndTheVisibleAreaAndCentresItsLayout) {
    int parameter = 0;
    PBase* scene = enterTestScene<kGameCloth>(&parameter);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->sceneParam, &parameter);
    EXPECT_EQ(scene->winSize, engine::Size(768, 1363));
    EXPECT_FLOAT_EQ(scene->visibleSize.width, 768);
    EXPECT_NEAR(scene->visibleSize.height, 1363 * 768 / 900.0, 0.01);
    EXPECT_FLOAT_EQ(scene->visibleOrigin.x, 0);
    EXPECT_NEAR(scene->visibleOrigin.y, (1363 - 1363 * 768 / 900.0) / 2, 0.01);
    EXPECT_EQ(scene->visibleRect.origin, scene->visibleOrigin);
    EXPECT_EQ(scene->visibleRect.size, scene->visibleSize);

    KQLayerJson* layout = scene->sceneJson.get();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->getParent(), scene);
    EXPECT_EQ(layout->getLocalZOrder(), 0);
    EXPECT_FALSE(layout->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layout->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(layout->getPosition(), engine::Vec2(384, 681.5f));
}

// Both layers have the same z order, so the numbers can't tell which one is in front. Two
// overlapping squares and one pixel inside them can.
TEST_F(PBaseTest, TheTwoUiLayersDrawAboveTheLayoutTheSecondAboveTheFirst) {
    PBase* scene = enterTestScene<kGameCloth>();
    ASSERT_TRUE(scene);
    KQLayer* top = scene->topUiLayer.get();
    KQLayer* bottom = scene->bottomUiLayer.get();
    ASSERT_TRUE(top && bottom);
    EXPECT_EQ(top->getParent(), scene);
    EXPECT_EQ(bottom->getParent(), scene);
    EXPECT_EQ(top->getLocalZOrder(), PBase::kUiLayerZOrder);
    EXPECT_EQ(bottom->getLocalZOrder(), PBase::kUiLayerZOrder);

    // Both layers cover the same square.
    engine::LayerColor* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 100);
    engine::LayerColor* green = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), 100, 100);
    red->setPosition(100, 100);
    green->setPosition(100, 100);
    top->addChild(red);
    bottom->addChild(green);
    runFrames(1);
    EXPECT_EQ(pixelAt(point(150, 150)), engine::Color4B(0, 255, 0, 255)) << "P003Cloth: the UI layers' order";
    // This point lies outside the squares and away from the "start" sprite at (384, 400), so the
    // panel shows only if the UI layers leave the rest of the window uncovered.
    EXPECT_EQ(pixelAt(point(600, 1000)), kBackground) << "P003Cloth: the layout \"bg\"";
}

TEST_F(PBaseTest, TheMainLayoutLoadsOnceAndAnUnreadableOneIsLoggedAndLeavesNone) {
    PBase* scene = enterTestScene<kGameCloth>();
    ASSERT_TRUE(scene);
    KQLayerJson* first = scene->sceneJson.get();
    const size_t children = scene->getChildrenCount();
    // A different file is passed on purpose: the same pointer and child count afterwards prove
    // that a scene which has a layout ignores the call.
    scene->initSceneJson("game/json/infoDialog.json");
    EXPECT_EQ(scene->sceneJson.get(), first);
    EXPECT_EQ(scene->getChildrenCount(), children);

    // Clearing the member lets the next call try to load again. The old layout stays a child of
    // the scene, which is why the child count below is still the same.
    scene->sceneJson = nullptr;
    scene->initSceneJson("test/missing.json");
    EXPECT_FALSE(scene->sceneJson);
    EXPECT_TRUE(logged("P003Cloth cannot load its layout test/missing.json"));
    EXPECT_EQ(scene->getChildrenCount(), children);
}

TEST_F(PBaseTest, TheWelcomeSceneGetsTheBackKeyAndTheMainMapThePopupMenu) {
    PBase* welcome = enterTestScene<kGameWelcome>();
    ASSERT_TRUE(welcome);
    EXPECT_FALSE(welcome->popupMenu);
    pressBack();
    // This one call is the baseline. The map and cloth checks below expect the total to stay at 1,
    // meaning that their back presses added nothing.
    ASSERT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u) << "P001Welcome: back key";

    PBase* map = enterTestScene<kGameMain>();
    ASSERT_TRUE(map);
    ZDPopupMenu* menu = map->popupMenu.get();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getParent(), map->topUiLayer.get());
    runFor(1.0);
    pressBack();
    EXPECT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u) << "P002Main: no quit dialog";

    PBase* cloth = enterTestScene<kGameCloth>();
    ASSERT_TRUE(cloth);
    EXPECT_FALSE(cloth->popupMenu);
    runFor(1.0);
    pressBack();
    EXPECT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u) << "P003Cloth: no quit dialog";
}

TEST_F(PBaseTest, EachSceneEntersWithTheMusicOfItsNumberAndLeavesHidingTheBanner) {
    struct Case {
        GameNumber number;
        const char* file;
    };
    const Case cases[] = {
        {kGameCloth, "sound/bgm_008.mp3"},    // BGM:008
        {kGameShowGym, "sound/bgm_004.mp3"},  // BGM:004
        {kGameTalkOp, "sound/bgm_001.mp3"},   // BGM:001, as the welcome scene and the map
        {13, "sound/bgm_001.mp3"},            // no music of its own
    };
    for (const Case& entry : cases) {
        // The 13 given to javaCalls is an action code like kQuitDialogAction, not the scene number
        // 13 of the table. The count is taken before the move, so that leaving the previous scene
        // shows up as exactly one more.
        const size_t bannersHidden = javaCalls(13).size();
        PBase* scene = nullptr;
        // The scene number is a template argument and must be a compile-time constant, so the
        // table's run-time value has to be mapped by hand. A new row needs its own case here, or
        // it enters scene 13.
        switch (entry.number) {
            case kGameCloth:
                scene = enterTestScene<kGameCloth>();
                break;
            case kGameShowGym:
                scene = enterTestScene<kGameShowGym>();
                break;
            case kGameTalkOp:
                scene = enterTestScene<kGameTalkOp>();
                break;
            default:
                scene = enterTestScene<13>();
                break;
        }
        ASSERT_TRUE(scene) << "scene " << entry.number;
        EXPECT_EQ(engine::AudioEngine::getInstance()->getFile(KQUtils::getBackgroundMusicId()), entry.file)
            << scene->getGameName();
        // The first row is skipped because no scene of this table has been left yet. From the
        // second row on, each move leaves the scene of the row before.
        if (entry.number != kGameCloth) {
            EXPECT_EQ(javaCalls(13).size(), bannersHidden + 1) << "leaving for " << scene->getGameName();
        }
    }
}

TEST_F(PBaseTest, PointOneSecondAfterEnteringWhatNothingHoldsIsReleased) {
    // A weak pointer watches the texture without keeping it alive; a strong one would itself
    // prevent the release being tested.
    engine::WeakPtr<engine::Texture2D> texture;
    // Registered before enterTestScene, which installs its plain factory only when isTestScene
    // says the number has none. The leftovers are therefore created while the scene is being
    // built.
    registerScene(kGameCloth, [&texture](void* parameter) {
        // Left by the previous scene: in the caches, held by nothing.
        texture = engine::Director::getInstance()->getTextureCache()->addImage("appIcon.png");
        KQSkeletonDataCache::getInstance()->addSkeletonData("game/skeleton/rate5/giftbox.json",
                                                            "game/skeleton/rate5/giftbox.atlas");
        return PBase::createSceneNode<pbasetest::TestScene<kGameCloth>>(parameter);
    });
    ASSERT_TRUE(enterTestScene<kGameCloth>());
    // Both leftovers must still be there just after entering, which shows that the release waits
    // for its delay.
    EXPECT_TRUE(texture);
    EXPECT_TRUE(KQSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/rate5/giftbox.json"));
    // The extra 0.02 seconds carries the run just past the delay, so the check doesn't fall on the
    // very frame of the release.
    runFor(PBase::kReleaseDelaySeconds + 0.02);
    EXPECT_FALSE(texture);
    EXPECT_FALSE(KQSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/rate5/giftbox.json"));
}

}  // namespace

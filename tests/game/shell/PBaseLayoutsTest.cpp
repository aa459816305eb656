// The scene base's switch between two layouts of a running scene: the old one hidden at once and gone
// two seconds later, the new one shown and the follow-up run at once, nothing with a layout missing.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/PBase.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

using pbasetest::PBaseTest;

TEST_F(PBaseTest, ASwitchOfLayoutsShowsTheNewOneAtOnceAndRemovesTheOldTwoSecondsLater) {
    PBase* scene = enterTestScene<kGameMain>();
    ASSERT_TRUE(scene);
    engine::WeakPtr<KQLayerJson> first(scene->sceneJson.get());
    KQLayerJson* second = KQLayerJson::create(pbasetest::kTestLayout);
    ASSERT_TRUE(first && second);
    second->setVisible(false);
    scene->addChild(second);

    int followUps = 0;
    scene->playChangeJsonAni(first.get(), second, true, [&followUps, second] {
        EXPECT_TRUE(second->isVisible()) << "the follow-up runs once the new layout shows";
        ++followUps;
    });
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    runFor(1.9);
    ASSERT_TRUE(first) << "the old layout stays for two seconds";
    EXPECT_EQ(first->getParent(), scene);
    runFor(0.2);
    EXPECT_FALSE(first) << "the old layout is gone two seconds after the switch";
    EXPECT_EQ(second->getParent(), scene);
    EXPECT_EQ(followUps, 1);
}

TEST_F(PBaseTest, ASwitchWithALayoutMissingDoesNothing) {
    PBase* scene = enterTestScene<kGameMain>();
    ASSERT_TRUE(scene);
    KQLayerJson* layout = scene->sceneJson.get();
    ASSERT_TRUE(layout);
    int followUps = 0;
    scene->playChangeJsonAni(layout, nullptr, true, [&followUps] { ++followUps; });
    scene->playChangeJsonAni(nullptr, layout, true, [&followUps] { ++followUps; });
    runFor(2.5);
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(scene->sceneJson.get(), layout);
    EXPECT_TRUE(layout->isVisible());
}

}  // namespace

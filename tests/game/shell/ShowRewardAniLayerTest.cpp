// The reward reveal on a game scene: one picture per tap, the town map after the last, the back key,
// taps during a reveal, and pictures that cannot be shown.
#include "game/shell/ShowRewardAniLayer.h"

#include <gtest/gtest.h>

#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/Loading.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/OverlayTestScenes.h"

namespace {

constexpr const char* kEarrings = "game/05_dressUp/04_earrings/thum/thum003.png";
constexpr const char* kBag = "game/05_dressUp/07_bag/thum/thum004.png";

class ShowRewardAniLayerTest : public overlaytest::OverlayTest {
protected:
    /// The reveal of pictures, added to the scene.
    ShowRewardAniLayer* reveal(std::vector<std::string> pictures) {
        g_showRewardThingVector = std::move(pictures);
        ShowRewardAniLayer* layer = ShowRewardAniLayer::create(1, "1-1", 3);
        if (layer) scene()->addChild(layer, 1000);
        return layer;
    }

    std::string shownPicture(ShowRewardAniLayer* layer) {
        KQSprite* picture = layer->getRewardSprite();
        return picture && picture->getParent() ? picture->getSpriteFileName() : std::string();
    }
};

TEST_F(ShowRewardAniLayerTest, OneRewardPopsOutOfTheGiftAndTheFirstTapGoesToTheTownMap) {
    const int popup = soundId("Common:007");
    ShowRewardAniLayer* layer = reveal({kEarrings});
    ASSERT_TRUE(layer);
    EXPECT_GT(soundId("Common:007"), popup);
    EXPECT_FALSE(isShown("giftInitPos"));
    EXPECT_FALSE(isShown("giftLightSk_01"));
    EXPECT_FLOAT_EQ(node("giftLightSk")->getScale(), 0);
    runFor(0.75);
    EXPECT_EQ(shownPicture(layer), "");
    runFor(0.1);
    EXPECT_EQ(shownPicture(layer), kEarrings);
    EXPECT_NE(soundId("Common:026"), -1);
    EXPECT_TRUE(isShown("giftLightSk_01"));
    EXPECT_EQ(static_cast<KQSkeletonAnimation*>(node("giftLightSk_01"))->getPlayingAnimationName(0),
              "aniIdle");
    runFor(0.25);
    EXPECT_FLOAT_EQ(node("giftLightSk")->getScale(), 0.75f);
    // The picture sits where the marker is and pulses once it is out.
    engine::Node* marker = node("giftInitPos");
    EXPECT_EQ(layer->getRewardSprite()->getPosition(), marker->getPosition());
    EXPECT_EQ(layer->getRewardSprite()->getParent(), marker->getParent());
    runFor(0.5);
    EXPECT_GT(layer->getRewardSprite()->getScale(), 1.0f);

    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_TRUE(Loading::s_isLoading);
    ASSERT_TRUE(arrivesAt(kGameMain));
}

TEST_F(ShowRewardAniLayerTest, TwoRewardsTakeOneTapEachAndTapsDuringARevealDoNothing) {
    ShowRewardAniLayer* layer = reveal({kEarrings, kBag});
    ASSERT_TRUE(layer);
    runFor(0.9);
    EXPECT_EQ(shownPicture(layer), kEarrings);
    // Still popping out: the tap is not taken, neither by the overlay nor by the scene beneath.
    putButtonBeneath(point(384, 300));
    tap(point(384, 300));
    EXPECT_EQ(layer->getShownIndex(), 0);
    EXPECT_EQ(tapsBeneath, 0);

    runFor(1.0);
    engine::RefPtr<KQSprite> first(layer->getRewardSprite());
    ASSERT_TRUE(tap("touchLayer"));
    EXPECT_EQ(layer->getShownIndex(), 1);
    EXPECT_EQ(shownPicture(layer), kBag);
    EXPECT_EQ(first->getParent(), nullptr);
    tap(point(384, 300));  // during the second reveal
    EXPECT_EQ(layer->getShownIndex(), 1);
    EXPECT_FALSE(Loading::s_isLoading);
    runFor(1.0);
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(arrivesAt(kGameMain));
    EXPECT_EQ(tapsBeneath, 0);
}

TEST_F(ShowRewardAniLayerTest, TheBackKeyGoesOnToTheTownMapAtAnyTime) {
    for (double wait : {0.3, 2.0}) {
        SCOPED_TRACE(wait);
        ASSERT_TRUE(reveal({kEarrings, kBag}));
        runFor(wait);
        pressBack();
        ASSERT_TRUE(arrivesAt(kGameMain));
        Loading::gotoScene(kGameWelcome, nullptr, false);
        ASSERT_TRUE(arrivesAt(kGameWelcome));
        runFor(1.0);  // the key's repeat guard
    }
    EXPECT_EQ(arrivals[kGameMain], 2);
}

TEST_F(ShowRewardAniLayerTest, APictureThatCannotBeShownIsSkipped) {
    ShowRewardAniLayer* layer = reveal({"game/05_dressUp/04_earrings/thum/thum099.png", kBag});
    ASSERT_TRUE(layer);
    runFor(0.9);
    EXPECT_EQ(layer->getShownIndex(), 1);
    EXPECT_EQ(shownPicture(layer), kBag);
    EXPECT_TRUE(logged("thum099.png\" cannot be shown"));
    runFor(1.0);
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(arrivesAt(kGameMain));
}

TEST_F(ShowRewardAniLayerTest, WithNothingToShowTheTownMapFollowsAtOnce) {
    // The last picture fails after one was shown: the tap on the shown one already ends the reveal.
    ShowRewardAniLayer* layer = reveal({kEarrings, "no/such.png"});
    ASSERT_TRUE(layer);
    runFor(2.0);
    ASSERT_TRUE(tap("touchLayer"));
    ASSERT_TRUE(arrivesAt(kGameMain));

    reveal({"no/such.png"});
    runFor(0.9);
    EXPECT_TRUE(Loading::s_isLoading);
    ASSERT_TRUE(arrivesAt(kGameMain));
    EXPECT_EQ(arrivals[kGameMain], 2);
}

}  // namespace

// The cloth show after the bow-knot: a new cloth flies with its bow-knot into the chooser, which
// unlocks it (its badge gone, saved as owned), then the curtains open, the girl comes on in the made
// cloth, the friends walk in and the snapshot opens, on the curtains' own timing; after the snapshot
// the characters turn movable and mirror on a click, the camera opens the snapshot again and next
// leads through the end talk to the game-end dialog. An owned cloth skips the chooser; a cloth beyond
// the saved list counts as not owned; the time-out with three stars also goes to the show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/Slot.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/DataAccess.h"
#include "kit/ZDSnapshotLayerJson.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

class ClothShowTest : public ClothTest {
protected:
    static std::vector<int> clothFlags() {
        return DataAccess::getSecondScrollLockedStateVector(1, "DressUp_cloth");
    }
    /// The girl the show put on the stage, or null.
    static ModelLayer* showGirl(P003* game) {
        if (!game->showLayout) return nullptr;
        for (engine::Node* child : game->showLayout->getChildren())
            if (auto* girl = dynamic_cast<ModelLayer*>(child)) return girl;
        return nullptr;
    }
    static bool wearsTheCloth(ModelLayer* girl) {
        KQSkeletonAnimation* body = girl ? girl->getModelSkeleton() : nullptr;
        const engine::skeleton::Slot* slot = body ? body->findSlot("body") : nullptr;
        return slot && slot->getAttachment() && body->getSlotOpacity("body") > 0 &&
               body->getSlotOpacity("body01") == 0;
    }
    /// Runs until the curtains begin to open (the show proper starts); that frame is time 0.
    bool untilCurtainsOpen(P003* game) {
        return runUntil([game] { return !game->selectUILayer && isShown("curtainRight"); }, "the curtains");
    }
};

TEST_F(ClothShowTest, ANewClothFliesIntoTheChooserAndTheShowPlaysWithTheGirlInItThenTheEndTalk) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_EQ(clothFlags().size(), 5u);
    EXPECT_EQ(clothFlags()[1], 5) << "cloth 2 is won in the cloth game";
    ASSERT_TRUE(reachBowknot(2));
    ASSERT_TRUE(placeBowknot(2));

    // The show starts a second after the bow-knot: the countdown and the frame go, the chooser comes.
    ASSERT_TRUE(runUntil([game] { return !game->progressBar; }, "the show to start", 60));
    EXPECT_FALSE(isShown("bigFrame"));
    ASSERT_TRUE(game->selectUILayer);
    SelectUILayer* chooser = game->selectUILayer.get();
    KQSprite* clothSprite = dynamic_cast<KQSprite*>(node("cloth001"));
    ASSERT_TRUE(clothSprite);
    ASSERT_TRUE(runUntil([clothSprite] { return clothSprite->getActionByTag(P003::kClothFlightActionTag); },
                         "the cloth's flight"));
    EXPECT_EQ(node("bowknotProp002")->getParent(), clothSprite) << "the bow-knot goes with the cloth";
    const engine::Vec2 thumb = chooser->getMoveThumWorldPosWithSelectTag(1);
    EXPECT_EQ(SelectUILayer::getLockedStyle(chooser->getSecondScrollThumSprite(1)),
              SelectUILayer::kClothStyle);
    runFor(1.05);
    EXPECT_FALSE(clothSprite->isVisible());
    EXPECT_NEAR(clothSprite->getScale(), 0.2f, 0.01f);
    EXPECT_LT(clothSprite->getParent()->convertToWorldSpace(clothSprite->getPosition()).distance(thumb), 1.0f)
        << "P003Cloth: the cloth flew into the chooser's thumbnail of cloth 2";
    EXPECT_EQ(clothFlags()[1], 1) << "the chooser saved the cloth as owned";
    runFor(0.3);
    engine::Node* badge = chooser->getLockSpriteBySelectTag(1);
    EXPECT_TRUE(!badge || !badge->isVisible()) << "the cloth's badge is gone";

    // The curtains open after the chooser's unlock; the show runs on their timing (1.5 s and 2 s).
    const int curtainSounds = lastSoundId("Cloth:007");
    ASSERT_TRUE(untilCurtainsOpen(game));
    EXPECT_GT(lastSoundId("Cloth:007"), curtainSounds);
    EXPECT_EQ(playingAnimation("curtainRight"), "animation");
    EXPECT_EQ(playingAnimation("curtainLeft"), "animation");
    runFor(1.45);
    EXPECT_FALSE(isShown("mainModel"));
    runFor(0.1);
    EXPECT_TRUE(isShown("mainModel")) << "P003Cloth: the girl comes on at 1.5 s";
    EXPECT_FALSE(isShown("model"));
    EXPECT_FALSE(isShown("useToolLayer"));
    EXPECT_FALSE(isShown("friendModel001"));
    EXPECT_TRUE(wearsTheCloth(showGirl(game))) << "P003Cloth: the girl wears the made cloth";
    ASSERT_TRUE(game->cameraButton && game->nextButton);
    EXPECT_FALSE(game->cameraButton->isVisible());
    EXPECT_FALSE(game->nextButton->isVisible());
    const int secondCurtainSound = lastSoundId("Cloth:007");
    runFor(0.9);
    EXPECT_EQ(lastSoundId("Cloth:007"), secondCurtainSound);
    runFor(0.1);
    EXPECT_GT(lastSoundId("Cloth:007"), secondCurtainSound) << "the curtain sound again at 2.5 s";
    EXPECT_EQ(playingAnimation("curtainRight"), "animation2");
    runFor(1.9);
    EXPECT_FALSE(isShown("friendModel001"));
    const int friendSounds = lastSoundId("Cloth:008");
    runFor(0.1);
    EXPECT_TRUE(isShown("friendModel001")) << "P003Cloth: the friends come in at 4.5 s";
    EXPECT_TRUE(isShown("friendModel002"));
    EXPECT_GT(lastSoundId("Cloth:008"), friendSounds);
    EXPECT_FALSE(isShown("curtainRight")) << "the curtains are gone";
    KQSkeletonAnimation* left = dynamic_cast<KQSkeletonAnimation*>(node("friendModel001"));
    EXPECT_LT(left->getPositionX(), left->getSavedPosition().x) << "the left friend walks in from the left";
    runFor(1.85);
    EXPECT_FALSE(game->snapshotLayer);
    EXPECT_EQ(left->getPosition(), left->getSavedPosition());
    runFor(0.1);
    ASSERT_TRUE(game->snapshotLayer) << "P003Cloth: the snapshot opens at 6.5 s";

    // After the snapshot the buttons show and the characters can be moved and mirrored.
    runFor(1.0);
    ASSERT_TRUE(tap("close"));
    EXPECT_FALSE(game->snapshotLayer);
    EXPECT_TRUE(game->cameraButton->isVisible());
    EXPECT_TRUE(game->nextButton->isVisible());
    for (const char* name : {"mainModel", "friendModel001", "friendModel002"})
        EXPECT_TRUE(dynamic_cast<KQSkeletonAnimation*>(node(name))->isMoveAble()) << name;
    KQSkeletonAnimation* right = dynamic_cast<KQSkeletonAnimation*>(node("friendModel002"));
    const float facing = right->getScaleX();
    ASSERT_TRUE(tap("friendModel002"));
    EXPECT_FLOAT_EQ(right->getScaleX(), -facing) << "a click mirrors the friend";
    runFor(0.5);
    ASSERT_TRUE(tap("friendModel002"));
    EXPECT_FLOAT_EQ(right->getScaleX(), facing) << "a second click mirrors her back";

    // The camera opens the snapshot dialog again.
    runFor(2.1);
    ASSERT_TRUE(tapNode(game->cameraButton.get(), "the show's camera button"));
    ASSERT_TRUE(
        runUntil([game] { return game->snapshotLayer.get() != nullptr; }, "the camera's snapshot", 60));
    EXPECT_FALSE(game->cameraButton->isVisible()) << "the buttons are not in the picture";

    // Next: the end talk with the talk's girl in the made cloth, then the game-end dialog.
    ASSERT_TRUE(closeSnapshotAndTapNext());
    EXPECT_FALSE(game->cameraButton->isVisible());
    EXPECT_FALSE(game->nextButton->isVisible());
    for (const char* name : {"mainModel", "friendModel001", "friendModel002"})
        EXPECT_FALSE(isShown(name)) << name << " during the end talk";
    EXPECT_TRUE(wearsTheCloth(talk()->talkModel()));
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "6-1"), 3);

    // Again: the cloth is owned now, so the show opens the curtains at once, without the chooser.
    engine::WeakPtr<P003> ended(game);
    ASSERT_TRUE(tapEndButton("again"));
    ASSERT_TRUE(arrivesAtNewCloth(ended));
    game = cloth();
    ASSERT_TRUE(reachBowknot(2));
    ASSERT_TRUE(placeBowknot(2));
    ASSERT_TRUE(runUntil([game] { return !game->progressBar; }, "the show to start", 60));
    EXPECT_FALSE(game->selectUILayer) << "P003Cloth: an owned cloth skips the chooser";
    EXPECT_TRUE(isShown("curtainRight"));
    EXPECT_EQ(playingAnimation("curtainLeft"), "animation");
}

TEST_F(ClothShowTest, TheTimeOutWithThreeStarsGoesToTheShowAndAClothBeyondTheSavedListCountsAsNew) {
    setSetting("gameTotalTime001", 36.0f);
    setSetting("star003Score", 80.0f);
    // The saved list names cloth 1 only.
    store().setStringForKey("DressUp_cloth001", "5!");
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachBowknot(2));
    ASSERT_EQ(game->getStarCount(), 3);
    ASSERT_TRUE(game->progressBar);
    ASSERT_TRUE(runUntil([game] { return !game->progressBar; }, "the time-out", 60 * 20));
    EXPECT_FALSE(talk() && talk()->getSide() == FrontOrBackTalk::Back)
        << "P003Cloth: no end talk but the show";
    EXPECT_FALSE(isShown("bigFrame"));
    EXPECT_TRUE(game->selectUILayer) << "P003Cloth: a cloth beyond the saved list is not owned";
    // The chooser shows no badge for it, so nothing unlocks; the show goes on after the flight.
    ASSERT_TRUE(untilCurtainsOpen(game));
    EXPECT_TRUE(logged("shows no badge in the chooser"));
    EXPECT_EQ(store().getStringForKey("DressUp_cloth001"), "5!");
    runFor(1.6);
    EXPECT_TRUE(isShown("mainModel"));
    EXPECT_TRUE(wearsTheCloth(showGirl(game)));
    EXPECT_FALSE(isShown("bowknotProp002")) << "no bow-knot was placed";
}

}  // namespace

// The dress-up game played from its front talk: the dressing fading in, items put on by taps and by
// drops on the girl, "next" offered at the second change (and refused while an item still flies to
// the girl), the buttons, the back key and the snapshot.
#include "game/dressup/P006.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/ParticleSystemQuad.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressCategory.h"
#include "game/shell/DataAccess.h"
#include "game/shell/TQUtils.h"
#include "tests/game/dressup/DressUpGameTest.h"

namespace dressuptest {
namespace {

class P006Test : public DressUpGameTest {};

TEST_F(P006Test, TheFrontTalkPlaysFirstAndThenTheDressingFadesIn) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("3-1", kGameShowGym));
    P006& scene = *Play::dressUp();
    PeopleTalkLayer* front = Play::talk();
    ASSERT_TRUE(front) << "P006DressUp: no front talk";
    EXPECT_EQ(front->getSide(), FrontOrBackTalk::Front);
    EXPECT_EQ(front->getLevelString(), "3-1");
    EXPECT_EQ(front->getLocalZOrder(), P006::kFrontTalkZOrder);
    for (const char* name : {"home", "next", "camera", "reset", "tips", "mainModel", "scoreLayer", "score"})
        EXPECT_FALSE(isShown(name)) << "P006DressUp: \"" << name << "\" shows during the front talk";
    EXPECT_FALSE(scene.getSelectUILayer()->isVisible());

    // The first line 1 s after the entering transition.
    runFor(0.9);
    EXPECT_EQ(front->getCurrentLine(), 0);
    runFor(0.15);
    EXPECT_EQ(front->getCurrentLine(), 1);

    ASSERT_TRUE(tap("skipButton"));
    runFor(PeopleTalkLayer::kCloseCallbackDelay - 0.05);
    EXPECT_FALSE(isShown("home")) << "the dressing came before the talk closed";
    runFor(0.1);
    for (const char* name : {"home", "camera", "reset", "tips", "mainModel"}) {
        ASSERT_TRUE(isShown(name)) << "P006DressUp: \"" << name << "\" did not come when the talk closed";
        EXPECT_LT(node(name)->getOpacity(), 255) << "\"" << name << "\" did not fade in";
    }
    runFor(PBase::kShowAfterTalkSeconds);
    for (const char* name : {"home", "camera", "reset", "tips", "mainModel"})
        EXPECT_EQ(node(name)->getOpacity(), 255) << "\"" << name << "\"";
    EXPECT_EQ(scene.getModelLayer()->getModelFrontHairSkeleton()->getParent(), node("mainModel"))
        << "the hair must go with the body";
    EXPECT_NE(pixelAt(point(235, 640)), pixelAt(point(420, 640)))
        << "the girl is not drawn in front of the wall";
    EXPECT_TRUE(scene.getSelectUILayer()->isVisible());
    EXPECT_FALSE(isShown("next")) << "\"next\" before any dress change";
    EXPECT_EQ(Play::chooser().getPanelState(), SelectUILayer::kHideScroll) << "the chooser slid in early";

    // The chooser slides in on the hair list 2 s after the dressing began.
    runFor(Play::kOpenChooserSeconds - PBase::kShowAfterTalkSeconds);
    EXPECT_EQ(Play::chooser().getPanelState(), SelectUILayer::kShowScroll);
    EXPECT_EQ(Play::chooser().getSelectFirstNameKey(), "hair");
}

TEST_F(P006Test, NextIsOfferedAtTheSecondDressChangeAndTheEffectStartsOnce) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    P006& scene = *Play::dressUp();
    KQSprite* next = dynamic_cast<KQSprite*>(node("next"));
    ASSERT_TRUE(next);

    const int putOn = soundId("Common:004");
    ASSERT_NO_FATAL_FAILURE(play.tapItem("hair", 1));
    EXPECT_EQ(Play::outfit()[kDressHair], 1) << "the tapped hair is not on";
    EXPECT_GT(soundId("Common:004"), putOn);
    EXPECT_EQ(scene.getDressChangeCount(), 1);
    EXPECT_FALSE(isShown("next")) << "\"next\" after the first change";
    EXPECT_FALSE(next->isEnabled());

    // The same item again is a change too.
    ASSERT_NO_FATAL_FAILURE(play.tapItem("hair", 1));
    EXPECT_EQ(scene.getDressChangeCount(), -1);
    EXPECT_TRUE(isShown("next"));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(next->getActionByTag(TQUtils::kPulseActionTag)) << "\"next\" does not pulse";
    engine::ParticleSystemQuad* effect = scene.getNextButtonParticle();
    ASSERT_TRUE(effect) << "no effect at \"next\"";
    EXPECT_EQ(effect->getParent(), next->getParent());
    EXPECT_EQ(effect->getPosition(), next->getPosition());
    EXPECT_EQ(effect->getLocalZOrder(), next->getLocalZOrder() + 1);

    // Later changes dress the girl and leave "next" as it is.
    ASSERT_NO_FATAL_FAILURE(play.tapItem("coat", 2));
    EXPECT_EQ(Play::outfit()[kDressCoat], 2);
    EXPECT_EQ(scene.getDressChangeCount(), -1);
    EXPECT_EQ(scene.getNextButtonParticle(), effect) << "the effect started again";
}

TEST_F(P006Test, DropsOnTheGirlCountWhenTheyLandAndNothingElseCounts) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    P006& scene = *Play::dressUp();

    // The reset button puts the first outfit on, and that is no dress change.
    ASSERT_TRUE(tap("reset"));
    runFor(0.7);
    EXPECT_EQ(Play::outfit(), DataAccess::getDefaultVectorInt());
    EXPECT_EQ(scene.getDressChangeCount(), 0);

    // A drop beside the girl flies back.
    ASSERT_NO_FATAL_FAILURE(play.dragItem("coat", 1, point(300, 1100)));
    runFor(0.5);
    EXPECT_EQ(scene.getDressChangeCount(), 0);
    EXPECT_EQ(Play::outfit()[kDressCoat], 0);

    // A mostly vertical drag scrolls the list and takes nothing out of it.
    ASSERT_NO_FATAL_FAILURE(play.openCategory("coat"));
    driver().drag({Play::onThumb(1), Play::onThumb(1) + engine::Vec2(-8, 60),
                   Play::onThumb(1) + engine::Vec2(-12, 120)});
    EXPECT_FALSE(Play::chooser().getFollowSprite()) << "a vertical drag pulled the coat out";
    runFor(0.5);
    EXPECT_EQ(scene.getDressChangeCount(), 0);

    // Locked items, tapped or pulled out, put nothing on.
    ASSERT_NO_FATAL_FAILURE(play.tapItem("earrings", 2));
    ASSERT_NO_FATAL_FAILURE(play.dragItem("earrings", 2, Play::onTheGirl()));
    runFor(0.5);
    EXPECT_EQ(scene.getDressChangeCount(), 0);
    EXPECT_LT(Play::outfit()[kDressEarrings], 0);

    // A drop on the girl counts when the item has flown to her, not when the finger lifts.
    ASSERT_NO_FATAL_FAILURE(play.dragItem("pants", 2, Play::onTheGirl()));
    EXPECT_EQ(scene.getDressChangeCount(), 0) << "counted before the item reached the girl";
    runFor(SelectUILayer::kThumbFlightSeconds + 0.05);
    EXPECT_EQ(scene.getDressChangeCount(), 1);
    EXPECT_EQ(Play::outfit()[kDressPants], 2);
    runFor(0.2);
    ASSERT_NO_FATAL_FAILURE(play.dragItem("pants", 3, Play::onTheGirl()));
    EXPECT_FALSE(isShown("next"));
    runFor(SelectUILayer::kThumbFlightSeconds + 0.05);
    EXPECT_TRUE(isShown("next")) << "the second drop did not offer \"next\"";
    EXPECT_EQ(Play::outfit()[kDressPants], 3);
}

TEST_F(P006Test, NextIsRefusedWhileAnItemStillFliesToTheGirl) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    ASSERT_NO_FATAL_FAILURE(play.offerNext());

    ASSERT_NO_FATAL_FAILURE(play.dragItem("coat", 3, Play::onTheGirl()));
    ASSERT_TRUE(tap("next"));
    EXPECT_FALSE(isShown("scoreLayer")) << "scored while the coat was flying";
    EXPECT_TRUE(logged("next waits for the item on its way to the girl"));
    runFor(SelectUILayer::kThumbFlightSeconds + SelectUILayer::kAfterFlightSeconds);
    ASSERT_EQ(Play::outfit()[kDressCoat], 3);

    ASSERT_TRUE(tap("next"));
    EXPECT_TRUE(isShown("scoreLayer"));
    // The coat (24 on a level asking for style 1, and a suggested item: 5 more) is in the score; the
    // coat's pick put pants 0 on (-18).
    EXPECT_EQ(Play::dressUp()->getTotalScore(), 16 + 24 - 18 + 5);
}

TEST_F(P006Test, HomeLeadsToTheTownMapWithItsSoundAndTheBackKeyWithout) {
    for (bool byBackKey : {false, true}) {
        arrivals.count.clear();
        ASSERT_NO_FATAL_FAILURE(enterDressUp());
        ASSERT_NO_FATAL_FAILURE(play.startDressing());
        const int button = soundId("Common:002");
        if (byBackKey) {
            runFor(1.0);  // the back key's repeat guard
            pressBack();
        } else {
            ASSERT_TRUE(tap("home"));
        }
        EXPECT_EQ(soundId("Common:002") > button, !byBackKey) << (byBackKey ? "back key" : "home");
        ASSERT_TRUE(runUntilScene(kGameMain));
        EXPECT_EQ(arrivals.count[kGameMain], 1);
    }
}

TEST_F(P006Test, APhotoLeavesOutTheButtonsAndBringsBackOnlyWhatWasOffered) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    P006& scene = *Play::dressUp();
    const char* column[] = {"home", "camera", "reset", "tips"};

    for (bool offered : {false, true}) {
        if (offered) {
            ASSERT_NO_FATAL_FAILURE(play.offerNext());
        }
        ASSERT_TRUE(tap("camera"));
        ASSERT_TRUE(scene.snapshotLayer) << "no photo dialog";
        for (const char* name : column) EXPECT_FALSE(isShown(name)) << "\"" << name << "\" in the photo";
        EXPECT_FALSE(isShown("next"));
        EXPECT_FALSE(isShown("dressupTips"));
        EXPECT_FALSE(scene.getSelectUILayer()->isVisible());
        if (offered) {
            EXPECT_FALSE(scene.getNextButtonParticle()->isVisible());
        }
        runFor(1.0);
        ASSERT_TRUE(tap("close"));
        for (const char* name : column) EXPECT_TRUE(isShown(name)) << "\"" << name << "\" after the photo";
        EXPECT_TRUE(isShown("dressupTips"));
        EXPECT_TRUE(scene.getSelectUILayer()->isVisible());
        EXPECT_EQ(isShown("next"), offered)
            << (offered ? "\"next\" was offered" : "\"next\" was not offered yet");
        if (offered) {
            EXPECT_TRUE(scene.getNextButtonParticle()->isVisible());
        }
        runFor(0.5);
    }
}

}  // namespace
}  // namespace dressuptest

// The dress-up game's tips played by a child: the level's dress tips banner, the finger at the tips
// button until it is first pressed in a run, the tips dialog, and the banners of locked items and of
// the crown.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/P006.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/TQUtils.h"
#include "tests/game/dressup/DressUpGameTest.h"

namespace dressuptest {
namespace {

// Plays the dress-up game by taps and drags, moves its clock on with runFor and runUntil, and
// reads the result back from the nodes, the sound ids and the chooser. A test enters the game,
// passes the front talk and then triggers its tips; the fading banners are checked by their
// opacity right after the trigger, so no time may pass in between. Helpers that can fail fatally
// return only from themselves, which is why their calls are wrapped in ASSERT_NO_FATAL_FAILURE.
class P006TipsTest : public DressUpGameTest {
protected:
    std::string textOf(const char* name) {
        auto* label = dynamic_cast<engine::Label*>(node(name));
        return label ? label->getString() : "(no label)";
    }

    /// The tips dialogs on the running scene.
    static int tipsDialogs() {
        // A dialog counts for as long as it hangs on the scene, so after a tap on close the caller
        // must wait out kRemoveDelaySeconds before it can expect zero.
        int count = 0;
        for (engine::Node* child : Play::dressUp()->getChildren())
            if (dynamic_cast<DressTipsDialog*>(child)) ++count;
        return count;
    }

    /// The finger sprites in the layout.
    static int fingers() {
        // Counted by picture and not by getTipsFinger(), since a single pointer could not show
        // that a second finger was left behind. Only direct children of the layout are seen.
        int count = 0;
        for (engine::Node* child : Play::dressUp()->sceneJson->getChildren())
            if (auto* sprite = dynamic_cast<KQSprite*>(child))
                if (sprite->getSpriteFileName() == P006::kFingerFile) ++count;
        return count;
    }

    /// The banner is playing: shown, and fully in at the middle of its 2.6 s.
    void expectBannerPlays(const char* name) {
        ASSERT_TRUE(isShown(name)) << "\"" << name << "\" did not come";
        // Needs the call straight after the trigger: half a second later the opacity is already
        // 255 and this check would fail.
        EXPECT_LT(node(name)->getOpacity(), 128) << "\"" << name << "\" does not fade in";
        runFor(0.5);
        EXPECT_EQ(node(name)->getOpacity(), 255) << "\"" << name << "\"";
        // 0.5 + 2.3 = 2.8 s since the call, 0.2 s past the banner's end. A following call
        // therefore starts from opacity 0 and sees a new fade-in.
        runFor(2.3);
        EXPECT_EQ(node(name)->getOpacity(), 0) << "\"" << name << "\" did not go again";
    }
};

TEST_F(P006TipsTest, TheDressTipsBannerSlidesInOnceASecondAfterTheFrontTalk) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp("4-2", kGameShowPark));
    EXPECT_EQ(textOf("dressupTipsLabel"), Common::getMessageText("4-2:tips"));
    KQSprite* banner = dynamic_cast<KQSprite*>(node("dressupTips"));
    ASSERT_TRUE(banner);
    const engine::Vec2 home(384, 1363 - P006::kDressTipsBelowTop);
    EXPECT_EQ(banner->getSavedPosition(), home);
    EXPECT_FALSE(banner->isVisible());

    ASSERT_NO_FATAL_FAILURE(play.skipFrontTalk());
    EXPECT_FALSE(banner->isVisible());
    // The flag is already set while the banner is still hidden, so it cannot serve as a sign that
    // the banner is on the screen.
    EXPECT_TRUE(Play::dressUp()->getIsDressTipsShown());
    // Counted from the talk's close, when the buttons began to fade in.
    const double fadedIn = PBase::kShowAfterTalkSeconds + 0.05;
    // skipFrontTalk has used up fadedIn seconds of the delay, so they are taken off here; the wait
    // ends 0.05 s before the banner is due.
    runFor(P006::kDressTipsDelay - fadedIn - 0.05);
    EXPECT_FALSE(banner->isVisible()) << "the banner came before 1 s had passed";
    ASSERT_TRUE(runUntil([banner] { return banner->isVisible(); }, "the dress tips banner", 6));
    // With the 500 points of the message the bound is 384 - 500 + 60 = -56. The 60 points leave
    // room for what the slide has covered by the time runUntil notices the banner.
    EXPECT_LT(banner->getPositionX(), home.x - P006::kDressTipsSlideDistance + 60)
        << "the banner does not slide in from 500 points left";
    runFor(P006::kSlideSeconds);
    EXPECT_EQ(banner->getPosition(), home);
}

TEST_F(P006TipsTest, TheFingerPointsAtTheTipsButtonUntilItIsFirstPressedInARun) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.skipFrontTalk());
    EXPECT_EQ(fingers(), 0) << "a finger before the chooser came";
    ASSERT_TRUE(runUntil([] { return fingers() > 0; }, "the finger"));
    EXPECT_EQ(Play::chooser().getPanelState(), SelectUILayer::kShowScroll)
        << "the finger came before the chooser";
    ASSERT_EQ(fingers(), 1);
    KQSprite* finger = Play::dressUp()->getTipsFinger();
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->getPosition(), point(P006::kFingerX, 1363 - P006::kFingerBelowTop));
    EXPECT_EQ(finger->getLocalZOrder(), node("tips")->getLocalZOrder());
    EXPECT_TRUE(finger->getActionByTag(TQUtils::kPulseActionTag)) << "the finger does not pulse";
    runFor(P006::kPulseSeconds);
    EXPECT_NEAR(finger->getScale(), P006::kFingerPulseScale, 0.01);

    // The chooser shut and opened again: one finger, made anew.
    tap(point(300, 400));
    runFor(SelectUILayer::kSlideSeconds + 0.1);
    ASSERT_NO_FATAL_FAILURE(play.openCategory("coat"));
    EXPECT_EQ(fingers(), 1);

    // The tips button (the tap beside the chooser also shuts it, its slide sound giving way to the
    // dialog's): the finger goes for good and the tips dialog opens, at every press.
    const int slideSound = soundId("Dressup:006");
    ASSERT_TRUE(tap("tips"));
    ASSERT_GT(soundId("Dressup:006"), slideSound) << "the chooser did not shut";
    EXPECT_EQ(engine::AudioEngine::getInstance()->getState(soundId("Dressup:006")),
              engine::AudioState::Unknown)
        << "the slide sound still plays";
    EXPECT_EQ(fingers(), 0);
    // A static flag, not part of one game's scene: that is how the new game entered at the end of
    // the test still knows of the press.
    EXPECT_TRUE(P006::s_isTipsButtonClicked);
    EXPECT_EQ(tipsDialogs(), 1);
    EXPECT_TRUE(isShown("suggest001"));
    runFor(0.6);
    ASSERT_TRUE(tap("close"));
    runFor(DressTipsDialog::kRemoveDelaySeconds + 0.1);
    EXPECT_EQ(tipsDialogs(), 0);
    ASSERT_NO_FATAL_FAILURE(play.openCategory("pants"));
    EXPECT_EQ(fingers(), 0) << "the finger came back after the tips button was pressed";
    ASSERT_TRUE(tap("tips"));
    EXPECT_EQ(tipsDialogs(), 1) << "the second press opened no dialog";

    // A later dress-up game of the same run shows no finger either.
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    // Right after the front talk the count is zero even in a first run, so the game is played on
    // before the finger is looked for.
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    EXPECT_EQ(fingers(), 0);
}

TEST_F(P006TipsTest, ALockedRewardItemShowsTheStarsAndTheLevelThatWinIt) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    ASSERT_NO_FATAL_FAILURE(play.openCategory("earrings"));
    ASSERT_TRUE(SelectUILayer::isLockedWithThum(Play::thumb(2)))
        << "earrings 3 is not locked on a fresh start";
    EXPECT_FALSE(isShown("rewardTips"));

    const int tapSound = soundId("Dressup:001");
    ASSERT_NO_FATAL_FAILURE(play.tapItem("earrings", 2));
    EXPECT_GT(soundId("Dressup:001"), tapSound);
    EXPECT_EQ(textOf("rewardStarCountLabel"), "2");
    EXPECT_EQ(textOf("rewardLevelStringLabel"), "1-1");
    for (const char* name : {"rewardLabel001", "rewardLabel002", "rewardLabel003"})
        EXPECT_EQ(textOf(name), Common::getMessageText(std::string("dressup:") + name)) << name;
    EXPECT_EQ(node("rewardTips")->getLocalZOrder(), P006::kLockedTipsZOrder);
    ASSERT_NO_FATAL_FAILURE(expectBannerPlays("rewardTips"));

    // Pulled out of the list: the same banner without the tap's sound, and the touch ends there.
    ASSERT_NO_FATAL_FAILURE(play.openCategory("bag"));
    const int beforePull = soundId("Dressup:001");
    ASSERT_NO_FATAL_FAILURE(play.dragItem("bag", 3, Play::onThumb(3) - engine::Vec2(40, 0)));
    EXPECT_EQ(soundId("Dressup:001"), beforePull);
    // The bag comes from the same level as the earrings but asks for 3 stars instead of 2, so a
    // label left over from the first banner would show up here.
    EXPECT_EQ(textOf("rewardStarCountLabel"), "3");
    EXPECT_EQ(textOf("rewardLevelStringLabel"), "1-1");
    EXPECT_FALSE(Play::chooser().getFollowSprite()) << "the locked bag left the list";
    ASSERT_NO_FATAL_FAILURE(expectBannerPlays("rewardTips"));
}

TEST_F(P006TipsTest, ALockedClothNamesItsClothLevelAndThreeStars) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    // Position 3 goes first and 0 second with different levels, so the second pass also proves
    // that the level text is written anew for each tap.
    for (const auto& [position, level] : {std::pair<int, const char*>{3, "6-2"}, {0, "6-1"}}) {
        ASSERT_NO_FATAL_FAILURE(play.tapItem("cloth", position));
        EXPECT_EQ(SelectUILayer::getLockedStyle(Play::thumb(position)), SelectUILayer::kClothStyle);
        EXPECT_EQ(textOf("clothStarCountLabel"), "3") << "cloth " << position;
        EXPECT_EQ(textOf("clothLevelStringLabel"), level) << "cloth " << position;
        EXPECT_EQ(textOf("clothLabel002"), Common::getMessageText("dressup:clothLabel002"));
        ASSERT_NO_FATAL_FAILURE(expectBannerPlays("clothTips"));
    }
    EXPECT_EQ(Play::dressUp()->getDressChangeCount(), 0);
}

TEST_F(P006TipsTest, TheCrownOfTheSpecialItemPlaysItsBannerAndATapAgainStartsItOver) {
    ASSERT_NO_FATAL_FAILURE(enterDressUp());
    ASSERT_NO_FATAL_FAILURE(play.startDressing());
    EXPECT_EQ(textOf("crownLabel"), Common::getMessageText("crown:tips"));
    EXPECT_FALSE(isShown("crownTips"));
    ASSERT_NO_FATAL_FAILURE(play.openCategory("dress"));
    KQSprite* crown = nullptr;
    // The crown is a sibling of the thumbnails in the list, not a child of the dress it marks, so
    // the search goes through the thumbnail's parent.
    for (engine::Node* child : Play::thumb(2)->getParent()->getChildren())
        if (auto* sprite = dynamic_cast<KQSprite*>(child))
            if (sprite->getSpriteFileName() == SelectUILayer::kRewardCrownFile) crown = sprite;
    ASSERT_TRUE(crown) << "no crown on 1-1's special dress";

    tap(GameDriver::touchPoint(crown));
    ASSERT_TRUE(isShown("crownTips"));
    // Full opacity first: only from 255 does the drop below 60 after the next tap show a restart.
    // A tap during the fade-in could meet a low opacity anyway.
    runFor(0.5);
    EXPECT_EQ(node("crownTips")->getOpacity(), 255);
    tap(GameDriver::touchPoint(crown));
    EXPECT_LT(node("crownTips")->getOpacity(), 60) << "the second tap did not start the banner over";
    runFor(0.5);
    EXPECT_EQ(node("crownTips")->getOpacity(), 255);
    EXPECT_EQ(Play::dressUp()->getDressChangeCount(), 0) << "the crown's tap put the dress on";
}

}  // namespace
}  // namespace dressuptest

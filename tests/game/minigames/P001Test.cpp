// The welcome scene played from the splash: the logo, the pulsing play button, the toolbar and the
// channel buttons, and play leading to the opening talk with the one advert request that shows.
#include "game/minigames/P001.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQButton.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/ProductSettings.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDToolbar.h"
#include "tests/support/game/GameTest.h"

namespace {

// The tests pass these numbers to javaCalls to pick out the recorded calls of one kind. A wrong
// number fails the checks that expect one call, but the checks that expect none would then pass
// without testing anything.
constexpr int kParentDialogAction = 63;
constexpr int kOpenUrlAction = 1;
constexpr int kInterstitialAction = 31;
constexpr int kSignInShowAction = 115;
constexpr int kSignInHideAction = 116;

/// The game from its launch to the welcome scene.
class P001Test : public gametest::GameTest {
protected:
    // A fatal assertion returns only from the function it stands in, so a failure in the base
    // set-up has to be asked for here before going on. Tests start with the welcome scene running.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The running welcome scene, or null.
    static P001* welcome() { return runningLayer<P001>(); }

    // Gives null without a running welcome scene, without a toolbar or without a button of that
    // tag. The channel test relies on null to see that a button was left out.
    static KQButton* toolbarButton(int tag) {
        P001* scene = welcome();
        return scene && scene->getToolbar() ? scene->getToolbar()->getButtonByTag(tag) : nullptr;
    }

    // True means only that the touch was sent, not that the button reacted: during the second
    // after play is pressed this still returns true while no parents dialog is asked for. A
    // missing button is recorded as a failure and gives false, so that the caller can stop.
    bool tapButton(int tag) {
        KQButton* button = toolbarButton(tag);
        if (!button) {
            ADD_FAILURE() << "P001Welcome: no toolbar button " << tag;
            return false;
        }
        tap(GameDriver::touchPoint(button));
        return true;
    }

    /// A second start with the Java side reporting channel, store and device.
    void relaunchOn(const std::string& channel, const std::string& store, const std::string& device) {
        // The settings go in before the restart so that the new launch reads them. All three are
        // overwritten, so nothing from an earlier relaunch in the same test is left behind.
        // Callers check HasFatalFailure afterwards, because the assertion below ends only this
        // helper.
        java().settings().channel = channel;
        java().settings().storeName = store;
        java().settings().deviceType = device;
        relaunch();
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
};

TEST_F(P001Test, TheLogoPopsInAfterTheEntryThenFloatsAndThePlayButtonPulses) {
    EXPECT_FALSE(isShown("logoSk")) << "P001Welcome: the logo waits for the entry";
    // Taken before the logo shows; a different id afterwards proves that the sound was played
    // again, even if it had been played earlier.
    const int logoSound = lastSoundId("Common:035");
    // The extra 0.05 s carries the run past the frame in which the delay ends.
    runFor(P001::kLogoDelaySeconds + 0.05);
    ASSERT_TRUE(isShown("logoSk"));
    EXPECT_NE(lastSoundId("Common:035"), logoSound);
    EXPECT_EQ(playingAnimation("logoSk"), "aniIdle");
    runFor(0.7);
    EXPECT_EQ(playingAnimation("logoSk"), "aniIdle2");
    // Track 0 must exist before its loop flag is read, hence the fatal assertion. The looping
    // entry shows that the floating goes on rather than playing once.
    auto* logo = static_cast<KQSkeletonAnimation*>(node("logoSk"));
    ASSERT_TRUE(logo->getCurrent(0));
    EXPECT_TRUE(logo->getCurrent(0)->getLoop());

    engine::Node* play = node("play");
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->getActionByTag(TQUtils::kPulseActionTag));
    // The scale is sampled in every frame because the low point of the pulse lasts only a moment.
    // The 120 frames have to cover one such low point, and the tolerance of 0.01 allows for a
    // frame that falls just beside it.
    float smallest = play->getScale();
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1);
        smallest = std::min(smallest, play->getScale());
    }
    EXPECT_NEAR(smallest, 0.8f, 0.01f) << "P001Welcome: \"play\" shrinks to 0.8 in its pulse";

    // The sign-in and more-games buttons appeared with the scene.
    EXPECT_EQ(javaCalls(kSignInShowAction).size(), 1u);
}

TEST_F(P001Test, TheToolbarHoldsItsFourButtonsInTheCornersOfTheVisibleArea) {
    // Expected places are worked out from the visible area, so they hold for any screen shape.
    // With anchor {1, 1} the button's top right corner is what sits at the position: for a right
    // edge at 768 the parents button ends at x 748, and the privacy button has its top 60 points
    // below the parents button's.
    const engine::Rect visible = welcome()->visibleRect;
    struct Case {
        int tag;
        engine::Vec2 position;
        engine::Vec2 anchor;
    };
    const Case cases[] = {
        {P001::kParentsButtonTag, {visible.getMaxX() - 20, visible.getMaxY() - 20}, {1, 1}},
        {P001::kPrivacyButtonTag, {visible.getMaxX() - 20, visible.getMaxY() - 80}, {1, 1}},
        {P001::kInfoButtonTag, {visible.getMinX() + 20, visible.getMinY() + 20}, {0, 0}},
        {ZDToolbar::kMusicButtonTag, {visible.getMaxX() - 115, visible.getMinY() + 25}, {1, 0}},
    };
    for (const Case& c : cases) {
        KQButton* button = toolbarButton(c.tag);
        ASSERT_TRUE(button) << "P001Welcome: toolbar button " << c.tag;
        EXPECT_EQ(button->getPosition(), c.position) << c.tag;
        EXPECT_EQ(button->getAnchorPoint(), c.anchor) << c.tag;
        EXPECT_TRUE(GameDriver::isShown(button)) << c.tag;
    }
    // The launch sets Chinese, so the privacy label is the Chinese one at half scale.
    engine::Label* privacy = nullptr;
    // The label is found by type among the button's children, as it is not looked up by name; with
    // several labels the last one would be kept.
    for (engine::Node* child : toolbarButton(P001::kPrivacyButtonTag)->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) privacy = label;
    ASSERT_TRUE(privacy) << "P001Welcome: the privacy button's label";
    EXPECT_EQ(privacy->getString(), "隐私政策");
    EXPECT_FLOAT_EQ(privacy->getScale(), 0.5f);
}

TEST_F(P001Test, TheToolbarOpensTheParentsPageThePrivacyPolicyAndTheInformationDialog) {
    runFor(1.0);
    const int clickSound = lastSoundId("Common:001");
    ASSERT_TRUE(tapButton(P001::kParentsButtonTag));
    // The count is a fatal check so that the element [0] read next is sure to exist.
    ASSERT_EQ(javaCalls(kParentDialogAction).size(), 1u);
    EXPECT_EQ(javaCalls(kParentDialogAction)[0].parameter, std::string("fashionstory|") + kParentsPageLink);
    EXPECT_NE(lastSoundId("Common:001"), clickSound);

    ASSERT_TRUE(tapButton(P001::kPrivacyButtonTag));
    ASSERT_EQ(javaCalls(kOpenUrlAction).size(), 1u);
    EXPECT_EQ(javaCalls(kOpenUrlAction)[0].parameter, std::string(kPrivacyPolicyLinkChinese) + "|||1");

    ASSERT_TRUE(tapButton(P001::kInfoButtonTag));
    // Waits for the dialog's node instead of checking at once, since the dialog may take some
    // frames to show.
    EXPECT_TRUE(runUntilShown("contact_us")) << "P001Welcome: the information dialog";
}

TEST_F(P001Test, TheChannelAndStoreDecideTheMoreButtonTheAgeNoticeAndTheInformationButton) {
    struct Case {
        const char* channel;
        const char* store;
        bool more;
        bool ageNotice;
        bool info;
    };
    // Between them the rows switch each of the three items on and off: the "more" button shows
    // only for OPPO, the age notice for OPPO and HUAWEI, and the information button is missing
    // only for HUAWEI.
    const Case cases[] = {
        {"GOOGLE_PLAY", "GooglePlay", false, false, true},
        {"AMAZON", "Amazon", false, false, true},
        {"OPPO", "OPPO", true, true, true},
        {"HUAWEI", "Huawei_InTouch", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        relaunchOn(c.channel, c.store, "Desktop");
        // Without this return a failed relaunch could leave no welcome scene, and the loop below
        // would go through a null pointer.
        if (HasFatalFailure()) return;
        bool more = false, age = false;
        for (engine::Node* child : welcome()->getChildren()) {
            auto* sprite = dynamic_cast<KQSprite*>(child);
            // The channel buttons are told from the scene's other children by their z order, and
            // from each other by picture file.
            if (!sprite || sprite->getLocalZOrder() != P001::kChannelButtonZOrder) continue;
            more = more || sprite->getSpriteFileName() == "button/moreoppo.png";
            age = age || sprite->getSpriteFileName() == "button/ageTips.png";
            if (sprite->getSpriteFileName() == "button/moreoppo.png") {
                // Clears what the launch recorded, so that the count below belongs to this tap
                // alone.
                java().clearCalls();
                runFor(1.0);
                tap(GameDriver::touchPoint(sprite));
                EXPECT_EQ(javaCalls(P001::kOppoMoreAction).size(), 1u) << "P001Welcome: the \"more\" button";
            }
        }
        EXPECT_EQ(more, c.more);
        EXPECT_EQ(age, c.ageNotice);
        EXPECT_EQ(toolbarButton(P001::kInfoButtonTag) != nullptr, c.info);
    }
}

TEST_F(P001Test, OnASmallScreenTheMusicSwitchSitsFurtherIn) {
    relaunchOn("GOOGLE_PLAY", "GooglePlay", "iPhone12,1");
    if (HasFatalFailure()) return;
    const engine::Rect visible = welcome()->visibleRect;
    KQButton* music = toolbarButton(ZDToolbar::kMusicButtonTag);
    ASSERT_TRUE(music);
    // Compared with the toolbar test's 115 and 25, the switch is 45 points further from the right
    // edge and 5 points lower.
    EXPECT_EQ(music->getPosition(), engine::Vec2(visible.getMaxX() - 160, visible.getMinY() + 20));
}

TEST_F(P001Test, PlayLeadsToTheOpeningTalkOneSecondLaterAndNothingElseCanBePressedMeanwhile) {
    runFor(1.0);
    const int clickSound = lastSoundId("Common:001");
    ASSERT_TRUE(tap("play"));
    // The id after the first press becomes the new baseline: if a later press were accepted, the
    // click sound would play again and the id would change.
    const int pressed = lastSoundId("Common:001");
    EXPECT_NE(pressed, clickSound);
    // At 0.4 s the scene change is still pending, so both taps below land while presses must be
    // ignored.
    runFor(0.4);
    ASSERT_TRUE(tap("play"));
    ASSERT_TRUE(tapButton(P001::kParentsButtonTag));
    EXPECT_EQ(lastSoundId("Common:001"), pressed) << "P001Welcome: a second press within the second";
    EXPECT_TRUE(javaCalls(kParentDialogAction).empty());
    EXPECT_EQ(runningGameNumber(), kGameWelcome);

    // One second after the first press the scene change starts.
    ASSERT_TRUE(
        runUntil([this] { return !javaCalls(kSignInHideAction).empty(); }, "the sign-in button to go", 60));
    // The very first play asks for no advert.
    EXPECT_TRUE(javaCalls(kInterstitialAction).empty());
    ASSERT_TRUE(runUntilScene(kGameTalkOp));

    // Back to the title, and play again: now the interstitial is asked for.
    pressBack();
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    runFor(3.0);
    ASSERT_TRUE(tap("play"));
    runFor(P001::kPlayDelaySeconds + 0.05);
    // Calls are not cleared between the two plays, so exactly one call here also confirms that the
    // first play added none.
    ASSERT_EQ(javaCalls(kInterstitialAction).size(), 1u);
    EXPECT_EQ(javaCalls(kInterstitialAction)[0].parameter, "1");
}

TEST_F(P001Test, OnTheGooglePlayStoreThePlayButtonAsksForNoAdvert) {
    // The store name differs from the "GooglePlay" used in the other tests, and it is this value
    // that the case depends on.
    relaunchOn("GOOGLE_PLAY", "GOOGLE_PLAY", "Desktop");
    if (HasFatalFailure()) return;
    // Two visits are needed: the very first play asks for no advert in any case, as the test above
    // shows, so only the second one tells the stores apart.
    for (int visit = 0; visit < 2; ++visit) {
        runFor(3.5);
        ASSERT_TRUE(tap("play"));
        ASSERT_TRUE(runUntilScene(kGameTalkOp));
        pressBack();
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }
    EXPECT_TRUE(javaCalls(kInterstitialAction).empty());
}

/// The welcome scene on a layout without its nodes.
class P001WithoutNodesTest : public P001Test {
protected:
    // Runs before the launch so that the layout without children is already in place when the
    // welcome scene loads. The folder must exist before the file is written, and the writable path
    // is added to the search paths so that this copy is found in place of the game's own.
    void beforeLaunch() override {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.createDirectory(writablePath() + "game/json");
        ASSERT_TRUE(files.writeStringToFile(
            R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData", "Name": "welcome",
                "Size": {"X": 768, "Y": 1363}, "Children": []}}}})",
            writablePath() + P001::kLayoutFile));
        files.addSearchPath(writablePath(), true);
    }
};

TEST_F(P001WithoutNodesTest, ALayoutWithoutPlayButtonOrLogoKeepsTheTitleScreenWithItsToolbar) {
    // Both messages are expected, so the first missing node must not stop the lookup of the
    // second.
    EXPECT_TRUE(logged("P001Welcome: game/json/welcome.json has no node \"play\""));
    EXPECT_TRUE(logged("P001Welcome: game/json/welcome.json has no node \"logoSk\""));
    runFor(2.0);
    EXPECT_EQ(runningGameNumber(), kGameWelcome);
    ASSERT_TRUE(tapButton(P001::kPrivacyButtonTag));
    EXPECT_EQ(javaCalls(kOpenUrlAction).size(), 1u);
    // On the title screen back asks the Java side for the quit dialog, which must work without the
    // layout's nodes too.
    pressBack();
    EXPECT_EQ(javaCalls(ZDToolbar::kQuitDialogAction).size(), 1u);
}

}  // namespace

// The big more-games button and the five-star rating gift box.
#include "game/shell/CommonWithNewFunction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

// The two fields are read independently: an answer without ifButtShow still sets the countdown to
// 0, and a false one still sets it to 3. A countdown that is missing or not an integer falls back
// to 7.
TEST(RateButtonAnswerTest, OnlyAnObjectWithTheBooleanTrueOffersTheButtonAndOnlyAnIntegerSetsTheCountdown) {
    struct Case {
        const char* answer;
        bool show;
        int countdown;
    };
    // Integers are clamped to the range of a non-negative int: -4 becomes 0, and 99999999999
    // becomes 2147483647, as does the largest unsigned 64-bit value. 2.5 and "3" are not integers
    // and give 7. Text that does not parse, such as the object without its closing brace, gives
    // false and 7.
    const Case cases[] = {
        {R"({"ifButtShow": true, "buttCloseCountdown": 3})", true, 3},
        {R"({"ifButtShow": false, "buttCloseCountdown": 3})", false, 3},
        {R"({"ifButtShow": 1, "buttCloseCountdown": 3})", false, 3},
        {R"({"ifButtShow": "true"})", false, 7},
        {R"({"buttCloseCountdown": 0})", false, 0},
        {R"({"ifButtShow": true, "buttCloseCountdown": -4})", true, 0},
        {R"({"ifButtShow": true, "buttCloseCountdown": 2.5})", true, 7},
        {R"({"ifButtShow": true, "buttCloseCountdown": "3"})", true, 7},
        {R"({"ifButtShow": true, "buttCloseCountdown": 99999999999})", true, 2147483647},
        {R"({"ifButtShow": true, "buttCloseCountdown": 18446744073709551615})", true, 2147483647},
        {R"([true, 3])", false, 7},
        {R"(true)", false, 7},
        {R"({"ifButtShow": true)", false, 7},
        {"", false, 7},
    };
    for (const Case& entry : cases) {
        const RateButtonAnswer answer = parseRateButtonAnswer(entry.answer);
        EXPECT_EQ(answer.show, entry.show) << entry.answer;
        EXPECT_EQ(answer.closeCountdown, entry.countdown) << entry.answer;
    }
}

// ---- Big more-games button

class MoreGameButtonTest : public pbasetest::PBaseTest {};

TEST_F(MoreGameButtonTest, ItIsShownWhereAskedRaisedAboveABottomBannerAndShownAgainAsRemembered) {
    java().setAnswer(102, "{0,90}");  // the banner: 90 high
    struct Case {
        int vAlign;
        bool aboveBanner;
        const char* sent;
    };
    // The banner's height is added to y only when the vertical alignment is 2 and raising is asked
    // for: 10 + 90 = 100. With alignment 1 the flag changes nothing and y stays 10.
    const Case cases[] = {
        {2, false, "10,10,2,2,1"},
        {2, true, "10,100,2,2,1"},
        {1, true, "10,10,2,1,1"},
    };
    for (const Case& entry : cases) {
        CommonWithNewFunction::showBigMoreGameButton(nullptr, 10, 10, 2, entry.vAlign, true,
                                                     entry.aboveBanner);
        // Must stop the test when nothing was sent, because calling back() on an empty list is
        // undefined.
        ASSERT_FALSE(javaCalls(19).empty());
        EXPECT_EQ(javaCalls(19).back().parameter, entry.sent)
            << "vAlign " << entry.vAlign << ", above banner " << entry.aboveBanner;
    }
    CommonWithNewFunction::hideBigMoreGameButton();
    EXPECT_EQ(javaCalls(20).size(), 1u);
    CommonWithNewFunction::resumeshowBigMoreGameButton();
    // Three calls came from the table and the fourth from resuming, which repeats the arguments of
    // the last case.
    EXPECT_EQ(javaCalls(19).size(), 4u);
    EXPECT_EQ(javaCalls(19).back().parameter, "10,10,2,1,1");
}

TEST_F(MoreGameButtonTest, WhileCrossPromotionIsOffNothingIsShownOrRemembered) {
    // This answer to action 79 turns cross promotion off. It has to be in place before the button
    // is requested.
    java().setAnswer(79, "0");
    CommonWithNewFunction::showBigMoreGameButton(nullptr, 10, 10, 2, 2, true, false);
    CommonWithNewFunction::resumeshowBigMoreGameButton();
    EXPECT_TRUE(javaCalls(19).empty());
    // With no remembered property, the resume call above had nothing to show again.
    EXPECT_FALSE(CommonWithNewFunction::s_moreGameProperty);
}

// ---- Rating gift box

/// A scene holding the gift-box layout, which puts the gift box on its top UI layer when it is built.
class RateButtonScene : public PBase {
public:
    GameNumber getGameNumber() const override { return kGameCloth; }
    bool init() override {
        // The rest relies on members inherited from PBase, so a failed base init ends the build
        // here.
        if (!PBase::init()) return false;
        initSceneJson("game/json/rate5Button.json");
        giftBox = sceneJson->getSubSkeleton("rate5Button");
        // The result is the gift box when it is offered and null when it is not. The node found in
        // the layout exists either way, so tests read shown for the decision and giftBox for the
        // visibility.
        shown = CommonWithNewFunction::initRate5Button(giftBox.get(), visibleRect, topUiLayer.get());
        return true;
    }

    // Weak, so that this member does not keep the node alive by itself.
    engine::WeakPtr<KQSkeletonAnimation> giftBox;
    KQSkeletonAnimation* shown = nullptr;
};

// Java is set up to offer the box with a 3 s countdown, which differs from the default of 7, so a
// test can tell that the answer was really used.
class RateButtonTest : public pbasetest::PBaseTest {
protected:
    void beforeLaunch() override {
        PBaseTest::beforeLaunch();
        java().setAnswer(CommonWithNewFunction::kRateButtonJsonAction,
                         R"({"ifButtShow":true,"buttCloseCountdown":3})");
    }

    RateButtonScene* enterRateScene() {
        // A test may enter the scene more than once, but its factory is registered only the first
        // time.
        if (!isTestScene(kGameCloth)) registerScene(kGameCloth, &PBase::createSceneNode<RateButtonScene>);
        // Weak: a new scene may be made where the old one was.
        const engine::WeakPtr<PBase> previous(runningScene());
        Loading::gotoScene(kGameCloth, nullptr, false);
        // The game number alone is not enough: on a second entry the old scene already has it, so
        // the wait also asks for a different scene object.
        const bool entered = runUntil(
            [&previous] {
                return runningGameNumber() == kGameCloth && runningScene() && runningScene() != previous.get();
            },
            "a new P003Cloth");
        // Null when no new scene came in time, so callers assert the result before using it.
        return entered ? dynamic_cast<RateButtonScene*>(runningScene()) : nullptr;
    }

    // Finds the button by its picture's file name among the direct children, and gives null when
    // there is none. Children that are not KQSprite are passed over by the cast.
    static KQSprite* closeButton(KQSkeletonAnimation* giftBox) {
        for (engine::Node* child : giftBox->getChildren()) {
            auto* sprite = dynamic_cast<KQSprite*>(child);
            if (sprite && sprite->getSpriteFileName() == CommonWithNewFunction::kRateCloseButtonFile)
                return sprite;
        }
        return nullptr;
    }

    int closedNotices() const { return _closedNotices; }
    // Only notices sent after this call are counted, so a test calls it before the first tap.
    void listenForClosedNotice() {
        director()->getEventDispatcher()->addCustomEventListener(
            CommonWithNewFunction::kRateClosedEvent, [this](engine::EventCustom*) { ++_closedNotices; });
    }

private:
    int _closedNotices = 0;
};

TEST_F(RateButtonTest, TheGiftBoxStandsBesideTheRectangleAndItsCloseButtonComesAfterTheCountdown) {
    RateButtonScene* scene = enterRateScene();
    ASSERT_TRUE(scene);
    KQSkeletonAnimation* giftBox = scene->giftBox.get();
    ASSERT_TRUE(giftBox);
    EXPECT_EQ(scene->shown, giftBox);
    EXPECT_EQ(giftBox->getParent(), scene->topUiLayer.get());
    // The height works out as 681.5 - 280 = 401.5.
    EXPECT_EQ(giftBox->getPosition(), engine::Vec2(100, 681.5f - 280));
    EXPECT_EQ(giftBox->getPlayingAnimationName(0), "aniIdle");
    EXPECT_TRUE(isShown("box"));
    KQSprite* close = closeButton(giftBox);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->getLocalZOrder(), 2);
    // The close button waits for the 3 s countdown.
    EXPECT_FALSE(close->isVisible());
    runFor(3.0);
    EXPECT_TRUE(close->isVisible());

    ASSERT_TRUE(tapNode(close, "the gift box's close button"));
    EXPECT_FALSE(giftBox->isVisible());
    // Closed for the rest of the run.
    RateButtonScene* again = enterRateScene();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->shown);
    EXPECT_FALSE(again->giftBox->isVisible());
}

TEST_F(RateButtonTest, TappingTheBoxOpensTheStorePageWhoseReturnAfterFiveSecondsIsNoticed) {
    listenForClosedNotice();
    ASSERT_TRUE(enterRateScene());
    ASSERT_TRUE(tap("box"));
    ASSERT_EQ(javaCalls(1).size(), 1u);
    EXPECT_EQ(javaCalls(1)[0].parameter, "market://details?id=com.example.fashionstory");
    // The tap raises this flag to mark a store visit under way. It falls again unless the game
    // goes to the background in time.
    EXPECT_TRUE(g_is5StarsRate);
    // The store page did not come to the front within 2 s.
    runFor(2.1);
    EXPECT_FALSE(g_is5StarsRate);

    // The limit is inclusive: 4999 ms away brings no notice, 5000 ms brings one.
    struct Case {
        int64_t awayMs;
        int notices;
    };
    for (const Case entry : {Case{4999, 0}, Case{5000, 1}}) {
        const int before = closedNotices();
        ASSERT_TRUE(tap("box"));
        // Reporting the background straight after the tap keeps the flag up through the next 2.1
        // s, where it dropped in the run above.
        CommonWithNewFunction::setRate5EnterBackground();
        runFor(2.1);
        EXPECT_TRUE(g_is5StarsRate) << "away " << entry.awayMs << " ms";
        // The time of leaving is passed in as a moment in the past, so the test need not wait five
        // seconds.
        CommonWithNewFunction::setRate5WillEnterForeground(KQUtils::millisecond() - entry.awayMs);
        EXPECT_EQ(closedNotices() - before, entry.notices) << "away " << entry.awayMs << " ms";
        // Both flags are cleared whether or not a notice was sent, so the second case starts from
        // the same state as the first.
        EXPECT_FALSE(g_is5StarsRate);
        EXPECT_FALSE(g_isGameInBackGround);
    }
}

TEST_F(RateButtonTest, OfflineTheBoxOnlyAsksForTheNetworkAndOnceRatedItDoesNothing) {
    java().settings().networkAvailable = false;
    ASSERT_TRUE(enterRateScene());
    ASSERT_TRUE(tap("box"));
    ASSERT_EQ(javaCalls(7).size(), 1u);
    EXPECT_EQ(javaCalls(7)[0].parameter, "请连接网络后进行五星好评!");
    EXPECT_TRUE(javaCalls(1).empty());
    EXPECT_FALSE(g_is5StarsRate);

    // The network comes back along with the rated mark, so the silence of the next tap is due to
    // the rating and not to being offline.
    CommonWithNewFunction::setRate5(true);
    java().settings().networkAvailable = true;
    ASSERT_TRUE(tap("box"));
    EXPECT_TRUE(javaCalls(1).empty());
    RateButtonScene* rated = enterRateScene();
    ASSERT_TRUE(rated);
    EXPECT_FALSE(rated->shown);
    EXPECT_FALSE(rated->giftBox->isVisible());
}

TEST_F(RateButtonTest, AnAnswerThatIsNotJsonHidesTheBox) {
    // Replaces the fixture's answer after the launch but before the scene is entered, so the box
    // must be decided by the newer answer.
    java().setAnswer(CommonWithNewFunction::kRateButtonJsonAction, "not json");
    RateButtonScene* scene = enterRateScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->shown);
    EXPECT_FALSE(scene->giftBox->isVisible());
    // The countdown also falls back to its default, 7, rather than keeping the fixture's 3.
    EXPECT_EQ(CommonWithNewFunction::get5StarsRateCloseButtonTime(), 7);
}

class ToutiaoRateButtonTest : public RateButtonTest {
protected:
    void beforeLaunch() override {
        // The base part still sets the answer that offers the box, which leaves the channel as the
        // only reason for hiding it.
        RateButtonTest::beforeLaunch();
        java().settings().channel = "TOUTIAO";
    }
};

TEST_F(ToutiaoRateButtonTest, TheChannelNeverShowsTheBox) {
    RateButtonScene* scene = enterRateScene();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->shown);
    EXPECT_FALSE(CommonWithNewFunction::isShow5RateButton());
}

}  // namespace

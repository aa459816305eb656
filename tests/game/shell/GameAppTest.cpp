// The launch hook, the background and foreground hooks and the session timer, on the booted game with
// the recording Java side.
#include "game/shell/GameApp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/ConfigLanguageSetting.h"
#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "game/shell/Common.h"
#include "tests/support/game/GameTest.h"

namespace {

using gametest::GameTest;

class GameAppTest : public GameTest {};

TEST_F(GameAppTest, TheContextHasEightBitColourAndAlphaDepth24AndStencil8) {
    const engine::GLContextAttributes attributes = app().getGLContextAttributes();
    EXPECT_EQ(attributes.red, 8);
    EXPECT_EQ(attributes.green, 8);
    EXPECT_EQ(attributes.blue, 8);
    EXPECT_EQ(attributes.alpha, 8);
    EXPECT_EQ(attributes.depth, 24);
    EXPECT_EQ(attributes.stencil, 8);
}

TEST_F(GameAppTest, TheLaunchSetsUpTheScreenAndStartsThePlatformServices) {
    // The default test screen has the shape of the 768 by 1363 design, so nothing is cut off and
    // both factors are 1.
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1.0f);
    EXPECT_FLOAT_EQ(TO_SCALE_HEIGHT, 1.0f);
    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize(), engine::Size(768, 1363));
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(screenName(), "Splash");
    EXPECT_TRUE(KQUtils::isStarted());
    // The version is reported to the Java side once, and the store then holds the flag for it.
    const std::vector<engine::JavaCall> version = javaCalls(136);
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].parameter, "2");
    EXPECT_EQ(store().getIntegerForKey("IsNewZendryAndroidNativeVersion"), 1);
    EXPECT_EQ(javaCalls(89).size(), 1u);
    EXPECT_NE(KQUtils::getEffectIndexByKey("popup"), -1);
    EXPECT_TRUE(logged("applicationDidFinishLaunching"));
}

TEST_F(GameAppTest, EveryLanguageNumberHasItsFolderAndOthersNone) {
    // The index is the language number, so 5 gives "es-es/". Folders exist for 1 to 12; 0, 13 and
    // negative numbers give an empty text and not a null pointer.
    const char* const folders[] = {"",       "zh-cn/", "fr-fr/", "it-it/", "de-de/", "es-es/", "nl-nl/",
                                   "ru-ru/", "ko-kr/", "ja-jp/", "hu-hu/", "pt-pt/", "ar-sa/", ""};
    for (int language = 0; language <= 13; ++language)
        EXPECT_STREQ(GameApp::languageFolder(language), folders[language]) << language;
    EXPECT_STREQ(GameApp::languageFolder(-1), "");
}

/// A store that held Spanish before this start.
class GameAppAfterSpanishTest : public GameTest {
protected:
    // Written before the launch, so that the start finds an earlier choice it has to override.
    void beforeLaunch() override { store().setIntegerForKey("LanguageType", 5); }
};

// The launch replaces the stored 5 by 1. The Chinese folder must come first among the search
// paths, since the first path holding a file wins, and the folder of the old language must not be
// added at all.
TEST_F(GameAppAfterSpanishTest, EveryLaunchIsChineseWithOnlyItsFolderAdded) {
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 1);
    EXPECT_EQ(store().getIntegerForKey("LanguageType"), 1);
    const std::vector<std::string> paths = engine::FileUtils::instance().getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.front(), "zh-cn/");
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "es-es/"), 0);
}

/// A screen a little wider than the design's shape: no-border fills its width and cuts top and bottom.
class GameAppOnAWideScreenTest : public GameTest {
protected:
    GameAppOnAWideScreenTest() : GameTest(true, engine::Size(800, 1363)) {}
};

TEST_F(GameAppOnAWideScreenTest, TheScaleFactorsAreTheVisibleShareOfTheDesign) {
    EXPECT_FLOAT_EQ(TO_SCALE_WIDTH, 1.0f);
    // Filling the width scales the design by 800 / 768, which leaves 1363 * 768 / 800 = 1308.48 of
    // its 1363 points of height visible, a share of 0.96.
    EXPECT_NEAR(TO_SCALE_HEIGHT, 1363 * 768 / 800.0f / 1363, 1e-4);
    EXPECT_LT(TO_SCALE_HEIGHT, 1.0f);
}

// Nothing at 1.9 seconds, one call by 2.1, and still one after five more: the timer fires once and
// does not repeat.
TEST_F(GameAppTest, TheSessionRefreshComesTwoSecondsAfterTheLaunch) {
    runFor(1.9);
    EXPECT_TRUE(javaCalls(21).empty());
    runFor(0.2);
    const std::vector<engine::JavaCall> refresh = javaCalls(21);
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].parameter, ",1,fashionstory");
    const std::vector<engine::JavaCall> rating = javaCalls(22);
    ASSERT_EQ(rating.size(), 1u);
    EXPECT_NE(rating[0].parameter.find("market://details?id=com.example.fashionstory"), std::string::npos);
    runFor(5.0);
    EXPECT_EQ(javaCalls(21).size(), 1u);
}

/// The store of the Huawei build.
class GameAppOnHuaweiTest : public GameTest {
protected:
    // The store name has to be set before the launch, while the game has yet to ask for it.
    void beforeLaunch() override { java().settings().storeName = "Huawei_InTouch"; }
};

TEST_F(GameAppOnHuaweiTest, TheSessionRefreshDoesNothing) {
    runFor(3.0);
    EXPECT_TRUE(javaCalls(21).empty());
    EXPECT_TRUE(javaCalls(22).empty());
}

/// Google Play's store, where a long absence asks for the resume interstitial.
class GameAppOnGooglePlayTest : public GameTest {
protected:
    void beforeLaunch() override { java().settings().storeName = "GOOGLE_PLAY"; }
};

TEST_F(GameAppOnGooglePlayTest, AnAbsenceOfAtMost89999MsChangesNothing) {
    runFor(3.0);
    // The first three seconds let the refresh of the launch go by. Clearing the calls then means
    // that what is found later comes from the absence alone.
    java().clearCalls();
    // One millisecond short of the limit of 90000.
    stayAway(89.999);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(logged("session resume less than: 90000"));
    // Longer than the two-second delay of the refresh, so one started by mistake would have shown
    // up.
    runFor(3.0);
    EXPECT_TRUE(javaCalls(31).empty());
    EXPECT_TRUE(javaCalls(21).empty());
}

// The limit itself already counts as a long absence. The interstitial is requested on the return,
// while the session refresh waits its usual two seconds.
TEST_F(GameAppOnGooglePlayTest, AnAbsenceOf90000MsAsksForTheResumeInterstitialAndANewSession) {
    runFor(3.0);
    java().clearCalls();
    stayAway(90.0);
    const std::vector<engine::JavaCall> interstitial = javaCalls(31);
    ASSERT_EQ(interstitial.size(), 1u);
    EXPECT_EQ(interstitial[0].parameter, "2");
    runFor(1.9);
    EXPECT_TRUE(javaCalls(21).empty());
    runFor(0.2);
    EXPECT_EQ(javaCalls(21).size(), 1u);
}

TEST_F(GameAppTest, TheBackgroundStopsTheFrameLoopAndTheSoundsAndItsFramesMoveOnlyTheClock) {
    // A sound has to be playing, or its pause and resumption could not be observed.
    const int loop = Common::sound.play("Common:020");
    ASSERT_NE(loop, -1);
    goBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(KQUtils::isEffectPaused(loop));
    const uint64_t frames = engine::Director::getInstance()->getTotalFrames();
    const int64_t away = KQUtils::millisecond();
    // Twelve frames at 60 a second are 200 ms. The clock has to advance in the background, as the
    // length of the absence is measured by it, while the director's frame count stands still.
    runFrames(12);
    EXPECT_EQ(KQUtils::millisecond() - away, 200);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames);
    goForeground();
    EXPECT_TRUE(KQUtils::isEffectPlaying(loop));
    runFrames(1);
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 1);
}

// No time of leaving has been noted here, and that must not be taken for an absence since the
// clock began. The store is the one with the interstitial, so a wrong result would show as a call.
TEST_F(GameAppOnGooglePlayTest, AForegroundWithoutABackgroundIsAShortAbsence) {
    runFor(1.0);
    goForeground();
    EXPECT_TRUE(logged("session resume less than: 90000"));
    EXPECT_TRUE(javaCalls(31).empty());
}

// 120 seconds exceed the limit, so the session is renewed; whether the interstitial is requested
// depends on the store as well.
TEST_F(GameAppTest, OtherStoresStartANewSessionWithoutTheInterstitial) {
    runFor(3.0);
    java().clearCalls();
    stayAway(120.0);
    EXPECT_TRUE(javaCalls(31).empty());
    runFor(2.1);
    EXPECT_EQ(javaCalls(21).size(), 1u);
}

TEST_F(GameAppTest, TheMoreGamesPanelsEventsPlayTheirSounds) {
    const struct {
        const char* payload;
        const char* sound;
    } events[] = {{"show", "Common:007"}, {"close", "Common:006"}, {"selected", "Common:002"}};
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& e : events) {
        // An effectId of -1 shows that this sound has not been played yet, so the change after the
        // event can be put down to that event.
        ASSERT_EQ(Common::sound.findConParam(e.sound)->effectId, -1) << e.sound;
        engine::Value payload(e.payload);
        dispatcher->dispatchCustomEvent("zdMoreGameEvent", &payload);
        EXPECT_NE(Common::sound.findConParam(e.sound)->effectId, -1) << e.payload;
    }
    // A text that is none of the three, a number and a null payload must all pass through the
    // listener without harm. Those without text leave the logged line.
    engine::Value other("hide"), number(3);
    dispatcher->dispatchCustomEvent("zdMoreGameEvent", &other);
    dispatcher->dispatchCustomEvent("zdMoreGameEvent", &number);
    dispatcher->dispatchCustomEvent("zdMoreGameEvent", nullptr);
    EXPECT_TRUE(logged("the event carries no text; ignored"));
}

}  // namespace

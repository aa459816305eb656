// The Java bridge of KQUtils: the three call forms, the pending callback, the answer dispatcher and the
// first-run bookkeeping of start, against the recording Java side.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/core/KQUtils.h"
#include "tests/engine/audio/TestSounds.h"
#include "tests/framework/core/KQPlatformTest.h"

// The export as the Java VM finds it: by its C name.
extern "C" void Java_kq_utils_KQUtils_cppcallback(JNIEnv* env, jclass, jint code, jstring text, jint type);

namespace {

using engine::JavaBridge;
using engine::JavaCall;
using engine::Value;

class KQUtilsJavaTest : public kqtest::KQPlatformTest {
protected:
    void SetUp() override {
        KQPlatformTest::SetUp();
        KQUtils::start();
    }

    /// The Java side calling the export on the main thread, between frames.
    static void answer(int code, const std::string& text, int type) {
        JavaBridge::deliverAnswer(code, text, type);
    }

    /// Stores a callback that records its answers.
    void waitForAnswers(int action = 3) {
        KQUtils::callaction_void_callback(
            action, 0, "", [this](int code, const char* text) { received.emplace_back(code, text); });
    }

    std::vector<std::pair<int, std::string>> received;
};

TEST_F(KQUtilsJavaTest, CallFormsReachTheJavaSideWithCodeExtraAndText) {
    KQUtils::callaction_void(24, "folder/");
    KQUtils::callaction_void(13, nullptr);
    KQUtils::callaction_void_callback(3, 77, "title|text", [](int, const char*) {});
    java().setAnswer(114, "localized");
    EXPECT_EQ(KQUtils::callaction_retstr(114, "key"), "localized");
    EXPECT_EQ(KQUtils::callaction_retstr(999, nullptr), "");
    EXPECT_EQ(KQUtils::getLastActionCallbackType(), 3);

    const std::vector<JavaCall> expected = {
        {"cpp_actionvoid", 24, 0, "folder/"},
        {"cpp_actionvoid", 13, 0, ""},
        {"cpp_actionvoid_callback", 3, 77, "title|text"},
        {"cpp_action_retstring", 114, 0, "key"},
        {"cpp_action_retstring", 999, 0, ""},
    };
    EXPECT_EQ(calls(), expected);
}

TEST_F(KQUtilsJavaTest, WithoutAJavaSideEveryCallIsANoOp) {
    JavaBridge::setSimulator(nullptr);
    KQUtils::callaction_void(1, "link");
    KQUtils::callaction_void_callback(3, 1, "text", [](int, const char*) {});
    EXPECT_EQ(KQUtils::callaction_retstr(33, ""), "");
    EXPECT_EQ(KQUtils::getDeviceType(), "");
    EXPECT_TRUE(calls().empty());
}

TEST_F(KQUtilsJavaTest, TheCallbackGetsOnlyTheLatestAnswerOfAFrameOnTheNextFrame) {
    waitForAnswers();
    answer(1, "first", 0);
    answer(2, "second", 0);
    EXPECT_TRUE(received.empty()) << "never inside the export";
    advance(1);
    const std::vector<std::pair<int, std::string>> expected = {{2, "second"}};
    EXPECT_EQ(received, expected);
    advance(5);
    EXPECT_EQ(received, expected) << "delivered once";

    // The callback stays stored for later answers, here through the simulated Java side's own road.
    engine::JavaSideSimulator::sendAnswer({3, "third", 0});
    advance(3);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received.back(), std::make_pair(3, std::string("third")));
}

TEST_F(KQUtilsJavaTest, EmptyCallbacksAndMessageBoxesLeaveNoCallbackAndAnswersAreDropped) {
    const std::vector<std::pair<const char*, std::function<void()>>> clears = {
        {"empty callback request", [] { KQUtils::callaction_void_callback(3, 0, "", {}); }},
        {"message box without callback", [] { KQUtils::showMessage("hello"); }},
        {"clearActionCallback", [] { KQUtils::clearActionCallback(); }},
    };
    for (const auto& [name, clear] : clears) {
        received.clear();
        waitForAnswers();
        clear();
        answer(5, "dropped", 0);
        advance(2);
        EXPECT_TRUE(received.empty()) << name;
    }
    EXPECT_EQ(KQUtils::getLastActionCallbackType(), 3);
    KQUtils::showMessage("hello");
    EXPECT_EQ(KQUtils::getLastActionCallbackType(), 7);
}

TEST_F(KQUtilsJavaTest, NamedEventAnswersPostAtOnceWithTheTextAfterTheFirstComma) {
    listen({"zdMoreGameEvent", "custom"});
    const struct {
        const char* text;
        const char* event;  // null: nothing posted
        const char* value;
    } cases[] = {
        {"zdMoreGameEvent,show", "zdMoreGameEvent", "show"},
        {"custom,a,b", "custom", "a,b"},
        {"custom,", "custom", ""},
        {",custom", nullptr, nullptr},
        {"custom", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const size_t before = events().size();
        answer(0, c.text, 56);
        if (!c.event) {
            EXPECT_EQ(events().size(), before) << c.text;
            continue;
        }
        ASSERT_EQ(events().size(), before + 1) << c.text;
        EXPECT_EQ(events().back().name, c.event);
        EXPECT_EQ(events().back().value, Value(c.value)) << "a string Value, not plain text";
    }
}

TEST_F(KQUtilsJavaTest, HandledTypesPostTheirEventsATenthOfASecondLaterAndSkipTheCallback) {
    listen({"zdMoreGameEvent", "zdInterstitialFailNotif", "zdAdsClick", "zdFeedListShowNotif",
            "zdFeedListHideNotif", "zdOfferwallNotifi"});
    waitForAnswers();
    const struct {
        int type;
        const char* event;
        Value value;
    } cases[] = {
        {68, "zdMoreGameEvent", Value("show")},          {69, "zdMoreGameEvent", Value("close")},
        {70, "zdMoreGameEvent", Value("selected")},      {121, "zdInterstitialFailNotif", Value("text 121")},
        {122, "zdAdsClick", Value("text 122")},          {141, "zdFeedListShowNotif", Value("text 141")},
        {142, "zdFeedListHideNotif", Value("text 142")}, {91, "zdOfferwallNotifi", Value(42)},
    };
    for (const auto& c : cases) {
        const size_t before = events().size();
        answer(42, "text " + std::to_string(c.type), c.type);
        advance(5);
        EXPECT_EQ(events().size(), before) << "type " << c.type << " posted before 0.1 s";
        advance(1);
        ASSERT_EQ(events().size(), before + 1) << "type " << c.type;
        EXPECT_EQ(events().back().name, c.event);
        EXPECT_EQ(events().back().value, c.value) << "type " << c.type;
    }
    EXPECT_TRUE(received.empty()) << "handled answers never reach the callback";
}

TEST_F(KQUtilsJavaTest, OfferwallEventCarriesTheAnswerCodeOfTheMomentItIsPosted) {
    listen({"zdOfferwallNotifi"});
    answer(5, "", 91);
    answer(9, "later", 0);  // unhandled, but it replaces the pending code
    advanceSeconds(0.2);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].value, Value(9));
}

TEST_F(KQUtilsJavaTest, PermissionAnswerReportsTheLastRequestOnlyWhenGranted) {
    listen({"zdAndroidPermissionNotif"});
    KQUtils::requestAndroidPermission({AndroidPermissionCamera, AndroidPermissionWriteExternalStorage});
    answer(0, "Y", 6002);
    answer(0, "N", 6002);
    advanceSeconds(0.2);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].value, Value("1,4"));
    EXPECT_EQ(events()[1].value, Value(""));
}

TEST_F(KQUtilsJavaTest, AHandledAnswerDropsTheAnswerWaitingForDelivery) {
    waitForAnswers();
    answer(1, "waiting", 0);
    answer(2, "", 121);
    advance(10);
    EXPECT_TRUE(received.empty());
}

TEST_F(KQUtilsJavaTest, TexturePurgeCodeLeavesTheWaitingAnswerAndPostsNothing) {
    listen({"name"});
    waitForAnswers();
    answer(1, "waiting", 0);
    answer(15, "name,value", 56);  // code 15 wins over type 56
    answer(15, "", 121);
    advance(10);
    EXPECT_TRUE(events().empty());
    const std::vector<std::pair<int, std::string>> expected = {{1, "waiting"}};
    EXPECT_EQ(received, expected);
}

TEST_F(KQUtilsJavaTest, QuitAnswerEndsTheEngine) {
    answer(0, "", 16);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(KQUtilsJavaTest, TheExportFeedsTheSameDispatcher) {
    waitForAnswers();
    Java_kq_utils_KQUtils_cppcallback(nullptr, nullptr, 4, nullptr, 0);  // a null Java string is ""
    advance(1);
    const std::vector<std::pair<int, std::string>> expected = {{4, ""}};
    EXPECT_EQ(received, expected);
    Java_kq_utils_KQUtils_cppcallback(nullptr, nullptr, 0, nullptr, 16);
    EXPECT_TRUE(director()->isEnded());
}

class KQUtilsJavaSoundTest : public KQUtilsJavaTest {
protected:
    void SetUp() override {
        KQUtilsJavaTest::SetUp();
        engine::FileUtils::instance().addSearchPath(writablePath());
        ASSERT_TRUE(engine::FileUtils::instance().writeDataToFile(enginetest::makeWavOfLength(30),
                                                                  writablePath() + "long.wav"));
        KQUtils::addEffect("long.wav");
        KQUtils::playBackgroundMusic("long.wav", 0.5f);
        effect = KQUtils::playEffect("long", true, 0.8f);
        ASSERT_NE(effect, -1);
    }

    void expectSilent(bool silent, const char* when) {
        EXPECT_FLOAT_EQ(audio().getEffectiveVolume(effect), silent ? 0.0f : 0.8f) << when;
        EXPECT_FLOAT_EQ(audio().getEffectiveVolume(KQUtils::getBackgroundMusicId()), silent ? 0.0f : 0.5f)
            << when;
    }

    int effect = -1;
};

TEST_F(KQUtilsJavaSoundTest, PauseAndResumeAnswersSilenceAndRestoreAtOnce) {
    for (int resume : {76, 95}) {
        answer(0, "", 94);
        expectSilent(true, "after 94");
        answer(0, "", resume);
        expectSilent(false, "after resume");
    }
}

TEST_F(KQUtilsJavaSoundTest, FullScreenAdvertStopsTheFrameLoopAndItsEventsFollowTheRestart) {
    listen({"zdInterstitialStartedNotif", "zdInterstitialClosedNotif"});
    answer(0, "started", 119);
    expectSilent(true, "while the advert shows");
    EXPECT_FALSE(director()->isAnimating());
    const uint64_t stoppedAt = director()->getTotalFrames();
    advanceSeconds(1);
    EXPECT_EQ(director()->getTotalFrames(), stoppedAt) << "no frame runs while the loop is stopped";
    EXPECT_TRUE(events().empty());

    answer(0, "closed", 120);
    EXPECT_TRUE(director()->isAnimating());
    expectSilent(false, "after the advert");
    advance(5);
    EXPECT_TRUE(events().empty());
    advance(1);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].name, "zdInterstitialStartedNotif");
    EXPECT_EQ(events()[0].value, Value("started"));
    EXPECT_EQ(events()[1].name, "zdInterstitialClosedNotif");
    EXPECT_EQ(events()[1].value, Value("closed"));
    EXPECT_EQ(events()[0].frame, events()[1].frame);
}

class KQUtilsStartTest : public kqtest::KQPlatformTest {};

TEST_F(KQUtilsStartTest, FirstRunKeysAcrossTwoRuns) {
    // First run after installation.
    EXPECT_TRUE(KQUtils::isInstallRun());
    EXPECT_TRUE(KQUtils::isFirstRunAfterInstall());
    KQUtils::start();
    EXPECT_FALSE(KQUtils::isInstallRun());
    EXPECT_TRUE(KQUtils::isFirstRunAfterInstall());
    KQUtils::start();
    EXPECT_TRUE(KQUtils::isFirstRunAfterInstall()) << "a second start in the same run writes nothing";

    // Second run: a new process over the same store.
    KQUtils::resetPlatformState();
    EXPECT_FALSE(KQUtils::isInstallRun());
    EXPECT_TRUE(KQUtils::isFirstRunAfterInstall());
    KQUtils::start("com.example.app", 3);
    EXPECT_FALSE(KQUtils::isInstallRun());
    EXPECT_FALSE(KQUtils::isFirstRunAfterInstall());
}

TEST_F(KQUtilsStartTest, AnswersReachTheDispatcherOnceStarted) {
    int calls = 0;
    KQUtils::callaction_void_callback(3, 0, "", [&](int, const char*) { ++calls; });
    KQUtils::start();
    JavaBridge::deliverAnswer(1, "yes", 0);
    advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(KQUtilsStartTest, NativeVersionAcceptedOnlyOnY) {
    for (bool accepts : {false, true}) {
        java().settings().acceptsNativeVersion = accepts;
        KQUtils::setZendryNativeAndroidVersion(2);
        EXPECT_EQ(KQUtils::isUseNewAndroidAdRule(), accepts);
    }
    EXPECT_EQ(calls().back(), (JavaCall{"cpp_action_retstring", 136, 0, "2"}));
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("IsNewZendryAndroidNativeVersion"), 1);
}

}  // namespace

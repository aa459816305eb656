/*
 * Drives the static JavaBridge calls without a Java virtual machine, first with nothing behind
 * them and then with a JavaSideSimulator that records calls and gives answers. Returned strings
 * come back at once, while callback answers are queued and reach the answer handler only as
 * advance() runs frames. The fixture installs a handler that notes each answer and the thread it
 * arrived on. Simulator and handler are shared static state of the bridge, so both are reset after
 * each test.
 */
#include "engine/jni/JavaBridge.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>

#include "engine/jni/JavaSideSimulator.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using Answer = std::tuple<int, std::string, int>;

class JavaBridgeTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The handler captures this fixture, so it must not stay installed once the test object is
        // gone; TearDown removes it.
        JavaBridge::setAnswerHandler([this](int code, const std::string& text, int type) {
            answers.emplace_back(code, text, type);
            answerThreads.push_back(std::this_thread::get_id());
        });
    }

    void TearDown() override {
        // Clears the bridge before the base class shuts down, so that no later answer or call
        // reaches this test's objects.
        JavaBridge::setSimulator(nullptr);
        JavaBridge::setAnswerHandler(nullptr);
        EngineTest::TearDown();
    }

    std::shared_ptr<JavaSideSimulator> installSimulator() {
        auto simulator = std::make_shared<JavaSideSimulator>();
        JavaBridge::setSimulator(simulator);
        return simulator;
    }

    std::vector<Answer> answers;
    std::vector<std::thread::id> answerThreads;
};

TEST_F(JavaBridgeTest, WithoutAJavaSideEveryCallIsANoOp) {
    // The rest of the test means nothing if a virtual machine is present, so it stops here in that
    // case.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, JavaBridge::kClassName, JavaBridge::kActionVoid,
                                                JavaBridge::kActionVoidSignature));
    // A failed lookup leaves the info without an environment that a caller might use by mistake.
    EXPECT_EQ(info.env, nullptr);

    JavaBridge::actionVoid(16, "");
    JavaBridge::actionVoidCallback(3, 7, "title|text");
    EXPECT_EQ(JavaBridge::actionReturnString(126, "x"), "");
    // Runs several frames so that an answer queued by mistake would have time to show up.
    advance(3);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(Log::captured().empty()) << "a missing Java side is not an error";
}

TEST_F(JavaBridgeTest, SimulatorRecordsEveryCallInOrder) {
    auto simulator = installSimulator();
    JavaBridge::actionVoid(1, "http://example.org|||1");
    JavaBridge::actionVoidCallback(3, 42, "title|text");
    JavaBridge::actionReturnString(33, "");
    JavaBridge::actionVoid(43, "levelStart,6-2");
    // Calls that take no callback number are recorded with 0 in its place; only the second call
    // carries its 42.
    EXPECT_EQ(simulator->getCalls(), (std::vector<JavaCall>{
                                         {"cpp_actionvoid", 1, 0, "http://example.org|||1"},
                                         {"cpp_actionvoid_callback", 3, 42, "title|text"},
                                         {"cpp_action_retstring", 33, 0, ""},
                                         {"cpp_actionvoid", 43, 0, "levelStart,6-2"},
                                     }));
    simulator->clearCalls();
    EXPECT_TRUE(simulator->getCalls().empty());
}

TEST_F(JavaBridgeTest, ReturningCallAnswersFromTheScriptElseFromTheSettings) {
    auto simulator = installSimulator();
    const struct {
        int code;
        std::string answer;
    } defaults[] = {
        {126, "GOOGLE_PLAY"}, {33, "Desktop"}, {107, "Desktop"}, {78, "GooglePlay"},
        {106, "Linux"},       {64, "Y"},       {104, "Y"},       {136, "Y"},
        {40, writablePath()}, {999, ""},
    };
    for (const auto& c : defaults) EXPECT_EQ(JavaBridge::actionReturnString(c.code, ""), c.answer) << c.code;

    // Asking for the album folder also creates it, as the directory check below shows.
    const std::string album = JavaBridge::actionReturnString(5, "snapshot");
    EXPECT_EQ(album, writablePath() + "album/");
    EXPECT_TRUE(FileUtils::instance().isDirectoryExist(album));

    // A reference to the live settings: changes made after installation show in the next call.
    JavaSideSettings& settings = simulator->settings();
    settings.networkAvailable = false;
    settings.channel = "XIAOMI";
    settings.temporaryFolder = "/tmp/kq/";
    EXPECT_EQ(JavaBridge::actionReturnString(64, ""), "N");
    EXPECT_EQ(JavaBridge::actionReturnString(126, ""), "XIAOMI");
    EXPECT_EQ(JavaBridge::actionReturnString(40, ""), "/tmp/kq/");

    // A scripted answer takes precedence over the settings, so 126 gives "HUAWEI" although the
    // channel is "XIAOMI". Clearing the script brings the setting back, while code 32 has no
    // setting and returns to an empty string.
    simulator->setAnswer(126, "HUAWEI");
    simulator->setAnswer(32, "1");
    EXPECT_EQ(JavaBridge::actionReturnString(126, ""), "HUAWEI");
    EXPECT_EQ(JavaBridge::actionReturnString(32, ""), "1");
    simulator->clearAnswers();
    EXPECT_EQ(JavaBridge::actionReturnString(126, ""), "XIAOMI");
    EXPECT_EQ(JavaBridge::actionReturnString(32, ""), "");
}

TEST_F(JavaBridgeTest, SentAnswersArriveOnTheMainThreadAfterTheirFrames) {
    // The number is the count of extra frames to wait: 0 arrives in the next frame, 2 in the
    // third. Leaving it out acts like 0.
    JavaSideSimulator::sendAnswer({1, "next frame", 3}, 0);
    JavaSideSimulator::sendAnswer({2, "three frames", 119}, 2);
    JavaSideSimulator::sendAnswer({3, "also next frame", 120});
    EXPECT_TRUE(answers.empty()) << "never inside the call";

    advance(1);
    // Answers due in the same frame keep the order in which they were sent.
    EXPECT_EQ(answers, (std::vector<Answer>{{1, "next frame", 3}, {3, "also next frame", 120}}));
    advance(1);
    // The second frame brings nothing, because the delayed answer still has one frame to go.
    EXPECT_EQ(answers.size(), 2u);
    advance(1);
    EXPECT_EQ(answers.back(), (Answer{2, "three frames", 119}));
    EXPECT_EQ(answerThreads, std::vector<std::thread::id>(3, std::this_thread::get_id()));

    // A worker thread may send too: delivery still happens on the main thread.
    std::thread worker([] { JavaSideSimulator::sendAnswer({4, "from a worker", 56}); });
    // Joining first makes sure the answer is queued before the frame runs; otherwise the result
    // would depend on timing.
    worker.join();
    advance(1);
    EXPECT_EQ(answers.back(), (Answer{4, "from a worker", 56}));
    EXPECT_EQ(answerThreads.back(), std::this_thread::get_id());
}

TEST_F(JavaBridgeTest, ScriptedAnswersFollowEveryCallOfTheirCode) {
    auto simulator = installSimulator();
    simulator->answerOnCall(16, {0, "", 16});
    simulator->answerOnCall(3, {1, "yes", 3}, 1);
    // A code may have several answers. This one was added last but has no delay, so it arrives one
    // frame before "yes".
    simulator->answerOnCall(3, {2, "again", 3});

    // Code 13 has no script, so this call must not produce an answer.
    JavaBridge::actionVoid(13, "");
    JavaBridge::actionVoid(16, "");
    JavaBridge::actionVoidCallback(3, 5, "Quit?");
    advance(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{0, "", 16}, {2, "again", 3}}));
    advance(1);
    EXPECT_EQ(answers.back(), (Answer{1, "yes", 3}));

    // Scripts are not used up: the second call with code 16 brings a fourth answer.
    JavaBridge::actionVoid(16, "");
    advance(1);
    EXPECT_EQ(answers.size(), 4u);

    simulator->clearAnswersOnCall();
    JavaBridge::actionVoid(16, "");
    advance(2);
    EXPECT_EQ(answers.size(), 4u);
}

TEST_F(JavaBridgeTest, AnswersWithoutAHandlerAreDropped) {
    // The answer is lost for good here and is not kept for the handler installed afterwards.
    JavaBridge::setAnswerHandler(nullptr);
    JavaSideSimulator::sendAnswer({1, "lost", 3});
    advance(1);
    // A handler may replace itself while it runs.
    JavaBridge::setAnswerHandler([this](int code, const std::string& text, int type) {
        answers.emplace_back(code, text, type);
        // Both answers below fall due in the same frame. The first removes the handler while it
        // runs, so the second finds none and is dropped.
        JavaBridge::setAnswerHandler(nullptr);
    });
    JavaSideSimulator::sendAnswer({2, "kept", 3});
    JavaSideSimulator::sendAnswer({3, "after the handler went", 3});
    advance(1);
    EXPECT_EQ(answers, (std::vector<Answer>{{2, "kept", 3}}));
}

}  // namespace
}  // namespace engine

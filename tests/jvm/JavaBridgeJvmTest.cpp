// The Java bridge against a real Java VM started in this process, with the test class kq.utils.KQUtils
// (tests/jvm/java) compiled at build time into FS_JVM_TEST_CLASSES.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using Answer = std::tuple<int, std::string, int>;

// One Java VM serves the whole suite, since a process cannot count on creating a second one after
// the first is destroyed. The log, the answer handler and the simulator are set up afresh around
// each test.
class JavaBridgeJvmTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The VM option points into this string, so it has to live until JNI_CreateJavaVM has
        // returned.
        std::string classPath = std::string("-Djava.class.path=") + FS_JVM_TEST_CLASSES;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},         // leave the process's signals alone
            {const_cast<char*>("-Xcheck:jni"), nullptr},  // abort on JNI misuse
        };
        // Zeroing leaves ignoreUnrecognized false, so an option the VM does not know makes the
        // creation fail instead of being dropped.
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof(options) / sizeof(options[0]);
        arguments.options = options;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&s_vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        // The native method is bound before any test calls Java, which would otherwise have
        // nothing to call when it answers.
        ASSERT_TRUE(JavaBridge::registerAnswerNative(env));
        JniHelper::setJavaVM(s_vm);
    }

    static void TearDownTestSuite() {
        // The helper lets go of the VM before it is destroyed, so no later call can reach a dead
        // one.
        JniHelper::setJavaVM(nullptr);
        if (s_vm) s_vm->DestroyJavaVM();
        s_vm = nullptr;
    }

    void SetUp() override {
        // A failed assertion in the suite's set-up does not keep the tests from running; this one
        // stops each of them before it touches a null VM.
        ASSERT_NE(s_vm, nullptr);
        Log::clearCaptured();
        JavaBridge::setAnswerHandler(
            [this](int code, const std::string& text, int type) { answers.emplace_back(code, text, type); });
    }

    void TearDown() override {
        // The handler captures this fixture and must not outlive it.
        JavaBridge::setAnswerHandler(nullptr);
        JavaBridge::setSimulator(nullptr);
    }

    static JavaVM* s_vm;
    // Answers in order of arrival, as code, text and type. Calls that return a string add nothing
    // here.
    std::vector<Answer> answers;
};

JavaVM* JavaBridgeJvmTest::s_vm = nullptr;

TEST_F(JavaBridgeJvmTest, EveryCallFormMakesTheRoundTrip) {
    JavaBridge::actionVoid(7, "hello");
    JavaBridge::actionVoidCallback(3, 42, "title|text");
    // Nothing waits before this comparison, so the answers must arrive while the calls are still
    // running.
    EXPECT_EQ(answers, (std::vector<Answer>{{7, "cpp_actionvoid:hello", 1},
                                            {3, "cpp_actionvoid_callback:42:title|text", 2}}));
    EXPECT_EQ(JavaBridge::actionReturnString(1, "6-2"), "6-2");
    EXPECT_EQ(JavaBridge::actionReturnString(99, "anything"), "");
}

TEST_F(JavaBridgeJvmTest, TextKeepsEveryCharacterBothWays) {
    // The explicit length 2 keeps the NUL, at which a plain literal would end. NUL and the emoji
    // are the two cases where JNI's modified UTF-8 differs from standard UTF-8, so a conversion
    // through the JNI UTF functions would fail here.
    const std::string text = std::string("Zo\xC3\xAB \xF0\x9F\x98\x80 \xE4\xB8\xAD") + std::string("\0!", 2);
    EXPECT_EQ(JavaBridge::actionReturnString(1, text), text);
    // In Java: "Zoë 😀 中" plus NUL and "!" is 10 UTF-16 units and 9 code points.
    EXPECT_EQ(JavaBridge::actionReturnString(2, text), "10,9");
    JavaBridge::actionVoid(8, "\xF0\x9F\x98\x80");
    EXPECT_EQ(answers, (std::vector<Answer>{{8, "cpp_actionvoid:\xF0\x9F\x98\x80", 1}}));
    // Bytes that are not UTF-8 arrive as U+FFFD.
    EXPECT_EQ(JavaBridge::actionReturnString(1, "a\xFFz"), "a\xEF\xBF\xBDz");
}

TEST_F(JavaBridgeJvmTest, NullResultAndJavaExceptionGiveEmptyText) {
    // Code 3 makes the Java side return null and code 4 makes it throw; the caller sees the same
    // empty text, and only the log tells them apart.
    EXPECT_EQ(JavaBridge::actionReturnString(3, "x"), "");
    EXPECT_EQ(JavaBridge::actionReturnString(4, "x"), "");
    EXPECT_TRUE(Log::contains("java.lang.IllegalStateException: no service 4"));
    // A Java exception left pending would spoil the next JNI call, so this success shows that it
    // was cleared.
    EXPECT_EQ(JavaBridge::actionReturnString(1, "still works"), "still works");
}

TEST_F(JavaBridgeJvmTest, MissingClassOrMethodIsFoundMissingWithALogLine) {
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, JavaBridge::kClassName, "cpp_nothing", "(I)V"));
    EXPECT_TRUE(Log::contains("static method not found: kq/utils/KQUtils.cpp_nothing(I)V"));
    // The failed method lookup above raises a Java error too, which must be cleared before this
    // lookup can run.
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "kq/utils/Missing", "cpp_actionvoid", "(I)V"));
    EXPECT_TRUE(Log::contains("class not found: kq/utils/Missing"));
    EXPECT_EQ(info.env, nullptr);

    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, JavaBridge::kClassName, JavaBridge::kActionReturnString,
                                               JavaBridge::kActionReturnStringSignature));
    EXPECT_NE(info.methodID, nullptr);
    // A successful lookup hands the caller a local class reference. This thread never returns into
    // Java, which would free it, so it is deleted by hand.
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(JavaBridgeJvmTest, TheVmWinsOverTheSimulator) {
    auto simulator = std::make_shared<JavaSideSimulator>();
    // The same code gets a different answer from each side, so the text shows which one replied.
    simulator->setAnswer(1, "simulated");
    JavaBridge::setSimulator(simulator);
    EXPECT_EQ(JavaBridge::actionReturnString(1, "real"), "real");
    JavaBridge::actionVoid(5, "x");
    EXPECT_TRUE(simulator->getCalls().empty());
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(JavaBridgeJvmTest, OtherThreadsAreAttachedOnDemand) {
    std::string answer;
    bool attached = false;
    std::thread worker([&] {
        JNIEnv* before = nullptr;
        // A new native thread is unknown to the VM until something attaches it; without this check
        // the test could pass on a thread that was attached already.
        const bool detachedBefore =
            s_vm->GetEnv(reinterpret_cast<void**>(&before), JNI_VERSION_1_6) == JNI_EDETACHED;
        answer = JavaBridge::actionReturnString(1, "from a worker");
        JNIEnv* after = nullptr;
        // The attachment must last beyond the call, with the helper handing out the same
        // environment as the VM.
        attached = detachedBefore &&
                   s_vm->GetEnv(reinterpret_cast<void**>(&after), JNI_VERSION_1_6) == JNI_OK &&
                   after == JniHelper::getEnv();
    });
    // The join also makes the worker's writes to answer and attached visible to the checks below.
    worker.join();
    EXPECT_EQ(answer, "from a worker");
    EXPECT_TRUE(attached);
}

}  // namespace
}  // namespace engine

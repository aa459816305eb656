#pragma once

#include <jni.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class JavaSideSimulator;

/// The road to the app's Java class "kq/utils/KQUtils" and back.
///
/// The three calls go, in this order of choice, to the Java VM installed with JniHelper::setJavaVM, to
/// the in-process simulator when no VM is installed, or nowhere: then (as when the Java method is
/// missing) a call does nothing and the returning call answers an empty text.
///
/// Answers come back through one handler, which the framework sets to the body of its export
/// `Java_kq_utils_KQUtils_cppcallback`; the simulator delivers its answers to it on the main thread, and
/// `registerAnswerNative` binds the Java native method to it for a VM that the program started itself.
class JavaBridge {
public:
    static constexpr const char* kClassName = "kq/utils/KQUtils";
    static constexpr const char* kActionVoid = "cpp_actionvoid";
    static constexpr const char* kActionVoidSignature = "(ILjava/lang/String;)V";
    static constexpr const char* kActionVoidCallback = "cpp_actionvoid_callback";
    static constexpr const char* kActionVoidCallbackSignature = "(IILjava/lang/String;)V";
    static constexpr const char* kActionReturnString = "cpp_action_retstring";
    static constexpr const char* kActionReturnStringSignature = "(ILjava/lang/String;)Ljava/lang/String;";
    /// The Java native method whose export is Java_kq_utils_KQUtils_cppcallback.
    static constexpr const char* kAnswerNative = "cppcallback";
    static constexpr const char* kAnswerNativeSignature = "(ILjava/lang/String;I)V";

    using AnswerHandler = std::function<void(int code, const std::string& text, int type)>;

    /// cpp_actionvoid(code, parameter).
    static void actionVoid(int code, const std::string& parameter);
    /// cpp_actionvoid_callback(code, extra, parameter); the answer comes later through the handler.
    static void actionVoidCallback(int code, int extra, const std::string& parameter);
    /// cpp_action_retstring(code, parameter); a null Java result or a Java exception gives an empty text.
    static std::string actionReturnString(int code, const std::string& parameter);

    /// The Java side used while no VM is installed (null: none).
    static void setSimulator(std::shared_ptr<JavaSideSimulator> simulator);
    static std::shared_ptr<JavaSideSimulator> getSimulator();

    /// Sets the one receiver of answers (empty: answers are dropped).
    static void setAnswerHandler(AnswerHandler handler);
    /// Hands an answer to the handler at once, on the calling thread (the Java side answers on the main
    /// thread).
    static void deliverAnswer(int code, const std::string& text, int type);
    /// Binds KQUtils.cppcallback to deliverAnswer in the given VM; false (with a log line) when the class
    /// or its native method is missing.
    static bool registerAnswerNative(JNIEnv* env);
};

}  // namespace engine

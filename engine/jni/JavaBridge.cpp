/*
 * Carries calls from the engine to a static Java method, or to an in-process simulator, and brings
 * asynchronous answers back to one handler. Each outgoing call looks for a Java VM first and turns
 * to the simulator only when there is none; a Java method that cannot be found does not fall back
 * to it. The simulator and the handler are shared state under one mutex, which is held just long
 * enough to copy or replace a pointer, so neither of them is called with the lock held.
 */
#include "engine/jni/JavaBridge.h"

#include <mutex>

#include "engine/jni/JavaSideSimulator.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

std::mutex s_mutex;
std::shared_ptr<JavaSideSimulator> s_simulator;
std::shared_ptr<const JavaBridge::AnswerHandler> s_handler;

// Returning a shared pointer keeps the simulator alive for the caller's whole call, even if
// another thread replaces it meanwhile.
std::shared_ptr<JavaSideSimulator> currentSimulator() {
    std::lock_guard<std::mutex> lock(s_mutex);
    return s_simulator;
}

/// Calls a static method of the Java class with the parameter as a Java String; nothing when it is missing.
template <typename Call>
void callJava(const char* method, const char* signature, const std::string& parameter, Call call) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, JavaBridge::kClassName, method, signature)) return;
    jstring text = JniHelper::newString(info.env, parameter);
    call(info, text);
    // A Java exception stays pending after the call and has to be cleared before ordinary JNI
    // calls may be made again.
    JniHelper::clearException(info.env, method);
    // Local references are otherwise released only when control returns to Java or the thread
    // detaches, so a long-running native thread would fill its reference table.
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

// The parameters after the class must follow kAnswerNativeSignature: int, String, int. JNI does
// not check the function behind the registered pointer against it.
void JNICALL answerNative(JNIEnv* env, jclass, jint code, jstring text, jint type) {
    JavaBridge::deliverAnswer(code, JniHelper::jstring2string(env, text), type);
}

}  // namespace

void JavaBridge::actionVoid(int code, const std::string& parameter) {
    if (JniHelper::getJavaVM()) {
        callJava(
            kActionVoid, kActionVoidSignature, parameter, [code](const JniMethodInfo& info, jstring text) {
                info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code), text);
            });
    } else if (auto simulator = currentSimulator()) {
        simulator->actionVoid(code, parameter);
    }
}

void JavaBridge::actionVoidCallback(int code, int extra, const std::string& parameter) {
    if (JniHelper::getJavaVM()) {
        callJava(kActionVoidCallback, kActionVoidCallbackSignature, parameter,
                 [code, extra](const JniMethodInfo& info, jstring text) {
                     info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(code),
                                                    static_cast<jint>(extra), text);
                 });
    } else if (auto simulator = currentSimulator()) {
        simulator->actionVoidCallback(code, extra, parameter);
    }
}

std::string JavaBridge::actionReturnString(int code, const std::string& parameter) {
    std::string answer;
    if (JniHelper::getJavaVM()) {
        callJava(kActionReturnString, kActionReturnStringSignature, parameter,
                 [code, &answer](const JniMethodInfo& info, jstring text) {
                     // The lambda runs inside callJava, before this method returns, so capturing
                     // `answer` by reference is valid.
                     auto result = static_cast<jstring>(info.env->CallStaticObjectMethod(
                         info.classID, info.methodID, static_cast<jint>(code), text));
                     // With an exception pending the result must not be used. Leaving here keeps
                     // `answer` empty, and callJava then clears the exception.
                     if (info.env->ExceptionCheck()) return;
                     answer = JniHelper::jstring2string(info.env, result);
                     info.env->DeleteLocalRef(result);
                 });
    } else if (auto simulator = currentSimulator()) {
        answer = simulator->actionReturnString(code, parameter);
    }
    return answer;
}

void JavaBridge::setSimulator(std::shared_ptr<JavaSideSimulator> simulator) {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_simulator = std::move(simulator);
}

std::shared_ptr<JavaSideSimulator> JavaBridge::getSimulator() {
    return currentSimulator();
}

void JavaBridge::setAnswerHandler(AnswerHandler handler) {
    std::lock_guard<std::mutex> lock(s_mutex);
    // An empty function is stored as null, so deliverAnswer needs one test for both "never set"
    // and "removed".
    s_handler = handler ? std::make_shared<const AnswerHandler>(std::move(handler)) : nullptr;
}

void JavaBridge::deliverAnswer(int code, const std::string& text, int type) {
    std::shared_ptr<const AnswerHandler> handler;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Copying the pointer keeps this handler alive until it returns. An answer already under
        // way can therefore still reach the old handler after setAnswerHandler has installed
        // another.
        handler = s_handler;
    }
    // The handler runs unlocked and from its own copy: it may replace itself.
    if (handler) (*handler)(code, text, type);
}

bool JavaBridge::registerAnswerNative(JNIEnv* env) {
    // FindClass searches with the class loader of the calling Java method. On a thread attached
    // from native code that is the system loader, which may not know the app's classes.
    jclass classID = env->FindClass(kClassName);
    if (!classID) {
        JniHelper::clearException(env, kClassName);
        logPrint(LogPriority::Error, "engine", "JavaBridge: class not found: %s", kClassName);
        return false;
    }
    // Some jni.h headers declare these fields as plain char*, hence the casts.
    const JNINativeMethod method{const_cast<char*>(kAnswerNative), const_cast<char*>(kAnswerNativeSignature),
                                 reinterpret_cast<void*>(&answerNative)};
    const bool registered = env->RegisterNatives(classID, &method, 1) == JNI_OK;
    if (!registered) {
        JniHelper::clearException(env, kAnswerNative);
        logPrint(LogPriority::Error, "engine", "JavaBridge: cannot register %s.%s%s", kClassName,
                 kAnswerNative, kAnswerNativeSignature);
    }
    // The binding belongs to the class, not to this reference, so it outlasts the deletion.
    env->DeleteLocalRef(classID);
    return registered;
}

}  // namespace engine

#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

/// A static Java method found by JniHelper::getStaticMethodInfo.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  ///< a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

/// The process's Java VM and the JNI chores around it.
///
/// Strings cross the bridge as UTF-16: std::string text (UTF-8) is converted to UTF-16 and made into a
/// Java String with NewString, and a Java String is read back with GetStringRegion. NewStringUTF and
/// GetStringUTFChars are avoided on purpose: they speak "modified UTF-8", in which a character beyond
/// U+FFFF (an emoji) must be two 3-byte surrogates and a NUL is two bytes, so plain UTF-8 of such text
/// is invalid there (Android's CheckJNI aborts on it). Bytes that are not valid UTF-8 arrive as U+FFFD.
class JniHelper {
public:
    /// Installs the VM (null: none). Called once by the host that loaded or created it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    /// The calling thread's env, attaching the thread when it is not attached yet (it is detached again
    /// when it ends); null without a VM.
    static JNIEnv* getEnv();

    /// Finds a static method of a class ("kq/utils/KQUtils"). False without a VM, and false with a log
    /// line when the class or method is missing (the Java exception that causes is cleared).
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    /// A new local reference to a Java String holding `utf8`; null only when the VM is out of memory.
    static jstring newString(JNIEnv* env, std::string_view utf8);
    /// The UTF-8 text of a Java String; empty for null.
    static std::string jstring2string(JNIEnv* env, jstring text);

    /// When a Java exception is pending, logs it under `context`, clears it and returns true.
    static bool clearException(JNIEnv* env, const char* context);
};

}  // namespace engine

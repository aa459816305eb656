/*
 * Keeps the process's Java VM and turns it into usable envs, classes, strings and error reports. A
 * call into Java starts at getStaticMethodInfo, which takes the thread's env from getEnv, the
 * class from a shared cache and then the method id. Strings pass through UTF-32 between the
 * engine's UTF-8 and Java's UTF-16. The VM pointer is atomic and can be read by any thread, while
 * the class cache is guarded by s_classMutex. setJavaVM has to come first: without a VM getEnv
 * returns null and lookups fail.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

std::atomic<JavaVM*> s_vm{nullptr};

// Classes found once, as global references of the installed VM. Later lookups, from any thread, need no
// FindClass (which on some VMs cannot see app classes from a native thread).
std::mutex s_classMutex;
std::unordered_map<std::string, jclass> s_classes;

/// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadAttachment {
    // Stays null on threads that were already attached when they called getEnv, so those are not
    // detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // The comparison keeps a thread that outlives its VM's installation from calling into a VM
        // that has been replaced.
        if (vm && vm == s_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

/// A new local reference to the class, or null (its exception cleared).
jclass findClass(JNIEnv* env, const char* className) {
    std::lock_guard<std::mutex> lock(s_classMutex);
    auto it = s_classes.find(className);
    if (it == s_classes.end()) {
        jclass local = env->FindClass(className);
        if (!local) {
            JniHelper::clearException(env, className);
            return nullptr;
        }
        // FindClass gives a local reference, which is valid only in this thread and native call,
        // so the cache needs a global one.
        it = s_classes.emplace(className, static_cast<jclass>(env->NewGlobalRef(local))).first;
        env->DeleteLocalRef(local);
    }
    // Each caller gets its own local reference, so deleting it leaves the cached global one
    // intact.
    return static_cast<jclass>(env->NewLocalRef(it->second));
}

std::vector<jchar> toUtf16(std::string_view utf8) {
    std::vector<jchar> units;
    units.reserve(utf8.size());
    for (char32_t c : utf8ToUtf32(utf8)) {
        if (c > 0xFFFF) {
            // Beyond U+FFFF a character becomes two units of 10 bits each. U+1F600 leaves 0xF600,
            // whose upper bits 0x3D give D83D and lower bits 0x200 give DE00.
            c -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (c >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(c));
        }
    }
    return units;
}

std::u32string fromUtf16(const std::vector<jchar>& units) {
    std::u32string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowFollows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (high && lowFollows) {
            // The reverse of toUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra step of i skips the low half just used.
            text.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            text.push_back(REPLACEMENT_CHARACTER);  // a surrogate without its partner
        } else {
            text.push_back(unit);
        }
    }
    return text;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // Held throughout so that findClass cannot add or read entries while the cache is being
    // emptied.
    std::lock_guard<std::mutex> lock(s_classMutex);
    JavaVM* old = s_vm.exchange(vm);
    // Installing the same VM again keeps the cache, since its references are still valid.
    if (old && old != vm) {
        JNIEnv* env = nullptr;
        // The references belong to the old VM: release them when this thread can still reach it.
        if (old->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
            for (const auto& entry : s_classes) env->DeleteGlobalRef(entry.second);
        }
        s_classes.clear();
    }
}

JavaVM* JniHelper::getJavaVM() {
    return s_vm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = s_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        logPrint(LogPriority::Error, "engine", "JniHelper: JNI version 1.6 is not supported");
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logPrint(LogPriority::Error, "engine", "JniHelper: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Recorded only after a successful attach; the thread_local's destructor then detaches this
    // thread when it ends.
    t_attachment.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = findClass(env, className);
    if (!classID) {
        logPrint(LogPriority::Error, "engine", "JniHelper: class not found: %s", className);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        // A failed lookup leaves a Java exception pending, which must be cleared before other JNI
        // calls are made.
        clearException(env, methodName);
        logPrint(LogPriority::Error, "engine", "JniHelper: static method not found: %s.%s%s", className,
                 methodName, signature);
        env->DeleteLocalRef(classID);
        return false;
    }
    // info is written only on success, so after false it holds what it held before.
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    const std::vector<jchar> units = toUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    // The length counts UTF-16 units, so an emoji counts as two.
    std::vector<jchar> units(static_cast<size_t>(env->GetStringLength(text)));
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
    return utf32ToUtf8(fromUtf16(units));
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) return false;
    jthrowable exception = env->ExceptionOccurred();
    // Cleared before the exception is described, because FindClass and the calls after it may not
    // run with one pending.
    env->ExceptionClear();
    std::string description = "(no description)";
    // Asks the env directly: findClass calls this method with s_classMutex held, and locking that
    // mutex again would deadlock.
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(exception, toString));
        if (!env->ExceptionCheck()) description = jstring2string(env, text);
        env->DeleteLocalRef(text);
    }
    env->ExceptionClear();  // a failure while describing the exception is not reported further
    env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(exception);
    logPrint(LogPriority::Error, "engine", "JniHelper: Java exception in %s: %s", context,
             description.c_str());
    return true;
}

}  // namespace engine

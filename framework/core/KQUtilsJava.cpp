// The road to the app's Java side: the three call forms, the one pending callback, the export that
// receives answers and the dispatcher that turns answers into actions and engine events; the
// framework's one-time start with its first-run bookkeeping.
#include <jni.h>

#include "engine/base/Value.h"
#include "engine/events/EventDispatcher.h"
#include "engine/jni/JavaBridge.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"
#include "framework/core/KQUtilsTimer.h"

// Carries requests to the Java side and brings its answers back. A request goes out through one of
// three call forms; one of them also stores a callback in a single slot. Answers come in through
// the JNI export or the handler set by start, and both lead to onJavaAnswer. That method purges
// textures, sends a named event at once, or parks the answer in the pending fields for
// handleActionCallback, which acts on the types it knows. What it doesn't know is left to the
// stored callback by way of the shared timer.
bool KQUtils::s_started = false;
// Holds the action number of the last request made with a callback, not the type of an answer;
// clearActionCallback leaves it as it is.
int KQUtils::s_lastActionCallbackType = 0;
int KQUtils::s_pendingAnswerType = 0;

namespace {

// Reads true until the first start has run, while kFirstRunKey below reads true until the second
// one has. Two keys are needed so that the whole first run can still be recognised after start has
// done its bookkeeping.
constexpr const char* kInstallRunKey = "isFirstRunAfterInstall2";
constexpr const char* kFirstRunKey = "isFirstRunAfterInstall";
constexpr const char* kNativeVersionKey = "IsNewZendryAndroidNativeVersion";

constexpr int kActionNativeVersion = 136;
// This is compared with the answer's code, whereas kAnswerNamedEvent is compared with its type.
constexpr int kAnswerPurgeTextures = 15;
constexpr int kAnswerNamedEvent = 56;
constexpr float kEventDelay = 0.1f;

void dispatchEvent(const std::string& name, engine::Value& value) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, &value);
}

}  // namespace

/// The Java side's answers arrive here on the engine's main thread.
extern "C" JNIEXPORT void JNICALL Java_kq_utils_KQUtils_cppcallback(JNIEnv* env, jclass, jint code,
                                                                    jstring text, jint type) {
    // The converted string is a temporary that lives until this statement ends, which is enough
    // because onJavaAnswer copies the text first.
    KQUtils::onJavaAnswer(code, engine::JniHelper::jstring2string(env, text).c_str(), type);
}

void KQUtils::callaction_void(int action, const char* param) {
    engine::JavaBridge::actionVoid(action, kq::orEmpty(param));
}

// There is one slot for all requests, so a new request replaces the callback of the one before,
// even when the new callback is empty.
void KQUtils::callaction_void_callback(int action, int extra, const char* param,
                                       const std::function<void(int, const char*)>& callback) {
    // Type and callback are stored before the Java call, so an answer that comes back during the
    // call already finds them.
    s_lastActionCallbackType = action;
    s_pendingCallback = callback;
    engine::JavaBridge::actionVoidCallback(action, extra, kq::orEmpty(param));
}

std::string KQUtils::callaction_retstr(int action, const char* param) {
    return engine::JavaBridge::actionReturnString(action, kq::orEmpty(param));
}

void KQUtils::clearActionCallback() {
    s_pendingCallback = nullptr;
}

int KQUtils::getLastActionCallbackType() {
    return s_lastActionCallbackType;
}

void KQUtils::start(const char*, unsigned int) {
    // Repeated calls do nothing. Without this guard a second call in the same run would take the
    // else branch below and end the first-run state too early.
    if (s_started) return;
    s_started = true;
    KQUtilsTimer::sharedTimer();
    engine::JavaBridge::setAnswerHandler(
        [](int code, const std::string& text, int type) { onJavaAnswer(code, text.c_str(), type); });
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // First start: the install key is missing, reads true and is set to false. Second start: it
    // reads false, so the first-run key is set to false as well. From then on both stay false.
    if (store.getBoolForKey(kInstallRunKey, true)) {
        store.setBoolForKey(kInstallRunKey, false);
    } else {
        store.setBoolForKey(kFirstRunKey, false);
    }
    store.flush();
}

bool KQUtils::isStarted() {
    return s_started;
}

// Only the answer "Y" writes the stored 1; any other answer leaves an earlier value in place.
void KQUtils::setZendryNativeAndroidVersion(int version) {
    if (callaction_retstr(kActionNativeVersion, kq::format("%d", version).c_str()) == "Y")
        engine::KeyValueStore::instance().setIntegerForKey(kNativeVersionKey, 1);
}

bool KQUtils::isUseNewAndroidAdRule() {
    return engine::KeyValueStore::instance().getIntegerForKey(kNativeVersionKey, 0) == 1;
}

// True during the whole first run, since start doesn't touch this key until the second one.
bool KQUtils::isFirstRunAfterInstall() {
    return engine::KeyValueStore::instance().getBoolForKey(kFirstRunKey, true);
}

// True only before start has run for the first time; later in that same run it is already false,
// unlike isFirstRunAfterInstall.
bool KQUtils::isInstallRun() {
    return engine::KeyValueStore::instance().getBoolForKey(kInstallRunKey, true);
}

void KQUtils::onAppResume(bool) {}

void KQUtils::onJavaAnswer(int code, const char* text, int type) {
    const std::string answer = kq::orEmpty(text);
    if (code == kAnswerPurgeTextures) {
        engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
        return;
    }
    if (type == kAnswerNamedEvent) {
        // Splits at the first comma only: "shop,a,b" sends event "shop" with the value "a,b". Text
        // with no comma, or with one at the very start, names no event and is dropped.
        const size_t comma = answer.find(',');
        if (comma != std::string::npos && comma > 0) {
            engine::Value value(answer.substr(comma + 1));
            dispatchEvent(answer.substr(0, comma), value);
        }
        return;
    }
    // All three fields must be set before handleActionCallback, which takes no arguments and reads
    // the type and text from here.
    s_pendingAnswerCode = code;
    s_pendingAnswerType = type;
    s_pendingAnswerText = answer;
    if (handleActionCallback()) {
        s_pendingAnswerText.reset();
    } else if (s_pendingCallback) {
        // The text is kept in this branch alone, because the answer is still to be delivered to
        // the callback.
        KQUtilsTimer::sharedTimer()->start();
    } else {
        s_pendingAnswerText.reset();
    }
}

void KQUtils::postEventLater(const char* name, const engine::Value& value) {
    // The name is copied into a string because the lambda runs after this call has returned, when
    // the caller's pointer may no longer be valid.
    const std::string event = name;
    delayExecute(kEventDelay, [event, value](float) {
        // The captured value is const inside the lambda, while dispatchEvent needs one it can take
        // by non-const reference.
        engine::Value payload = value;
        dispatchEvent(event, payload);
    });
}

// Returns true when the type is handled here, and the stored callback then doesn't get the answer.
// False leaves the choice to onJavaAnswer.
bool KQUtils::handleActionCallback() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Value text(s_pendingAnswerText.value_or(std::string()));
    switch (s_pendingAnswerType) {
        case 16:
            director->end();
            return true;
        case 68:
            postEventLater("zdMoreGameEvent", engine::Value("show"));
            return true;
        case 69:
            postEventLater("zdMoreGameEvent", engine::Value("close"));
            return true;
        case 70:
            postEventLater("zdMoreGameEvent", engine::Value("selected"));
            return true;
        case 76:
        case 95:
            resumeGameSound();
            return true;
        case 91:
            // The code is read when the event goes out: a later answer may have replaced it.
            delayExecute(kEventDelay, [](float) {
                engine::Value code(s_pendingAnswerCode);
                dispatchEvent("zdOfferwallNotifi", code);
            });
            return true;
        case 94:
            pauseGameSound();
            return true;
        case 119:
            // Posted 0.1 s after the frame loop restarts: the scheduler stands still until then.
            pauseGameSound();
            postEventLater("zdInterstitialStartedNotif", text);
            director->stopAnimation();
            return true;
        case 120:
            // Undoes case 119: the frame loop restarts first, then the sound comes back as far as
            // the stored mutes allow.
            director->startAnimation();
            resumeGameSound();
            postEventLater("zdInterstitialClosedNotif", text);
            return true;
        case 121:
            postEventLater("zdInterstitialFailNotif", text);
            return true;
        case 122:
            postEventLater("zdAdsClick", text);
            return true;
        case 141:
            postEventLater("zdFeedListShowNotif", text);
            return true;
        case 142:
            postEventLater("zdFeedListHideNotif", text);
            return true;
        case 6002:
            // Only "Y" sends the text for the requested permissions; every other answer sends the
            // event with an empty string.
            postEventLater("zdAndroidPermissionNotif",
                           engine::Value(text.asString() == "Y" ? permission2Str(s_requestedPermissions)
                                                                : std::string()));
            return true;
        default:
            return false;
    }
}

// Resets memory only, not the key-value store. A start after this counts as a further run: the
// install key already reads false, so the first-run key becomes false too.
void KQUtils::resetPlatformState() {
    s_started = false;
    s_pendingCallback = nullptr;
    s_lastActionCallbackType = 0;
    s_pendingAnswerCode = 0;
    s_pendingAnswerType = 0;
    s_pendingAnswerText.reset();

    s_bgMusicEffectId = -1;
    s_currentBGMusic.clear();
    s_bgMusicIsPlaying = false;
    s_bgMusicVolume = 1.0f;
    // -1 marks a mute as not read yet, so the next query loads it from the store again.
    s_bgMusicMute = -1;
    s_effectMute = -1;
    s_effectKeyVector.clear();
    s_effectVector.clear();

    s_adsDisabled = false;
    s_adsLastPosY = -1;
    s_interstitialCounter = 0;
    s_deviceType.clear();
    s_storeName.clear();
    s_channel.clear();
    s_isIPhone5 = -2;
    s_isLowPerformanceDevice = -2;
    s_isIosLowPerformanceDevice = -1;
    s_requestedPermissions.clear();
    s_canClickLastTimeMap.clear();

    releaseLastScreenShot();
    s_isCaptureScreen = false;
    s_isCaptureScreenFrameSize = false;
    s_isCaptureScreenOffset = engine::Vec2();
}

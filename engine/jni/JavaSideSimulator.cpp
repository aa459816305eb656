/*
 * Plays the Java side inside the process: it logs each call, answers the returning one at once and
 * schedules asynchronous answers. All three call forms pass through record(), which keeps the call
 * and queues the answers set up for its code. Those answers travel through the scheduler's
 * main-thread queue to JavaBridge::deliverAnswer, so they reach the handler current at delivery
 * time, not the one set when the call was made.
 */
#include "engine/jni/JavaSideSimulator.h"

#include "engine/jni/JavaBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// Action codes of the returning call that the settings answer.
constexpr int kAlbumFolder = 5;
constexpr int kDeviceType = 33;
constexpr int kTemporaryFolder = 40;
constexpr int kNetworkAvailable = 64;
constexpr int kStoreName = 78;
constexpr int kWifiAvailable = 104;
constexpr int kOsFullName = 106;
constexpr int kAnalyticsDeviceType = 107;
constexpr int kChannel = 126;
constexpr int kNativeVersion = 136;

const char* yesNo(bool value) {
    return value ? "Y" : "N";
}

}  // namespace

void JavaSideSimulator::actionVoid(int code, const std::string& parameter) {
    record({JavaBridge::kActionVoid, code, 0, parameter});
}

void JavaSideSimulator::actionVoidCallback(int code, int extra, const std::string& parameter) {
    record({JavaBridge::kActionVoidCallback, code, extra, parameter});
}

std::string JavaSideSimulator::actionReturnString(int code, const std::string& parameter) {
    record({JavaBridge::kActionReturnString, code, 0, parameter});
    auto scripted = _answers.find(code);
    // A scripted answer wins even when its text is empty; settings are consulted only for codes
    // without a script.
    return scripted != _answers.end() ? scripted->second : settingAnswer(code);
}

void JavaSideSimulator::setAnswer(int code, const std::string& text) {
    _answers[code] = text;
}

void JavaSideSimulator::answerOnCall(int code, const JavaAnswer& answer, int frames) {
    // Entries add up and do not expire: two for the same code both fire, in the order added, on
    // each matching call until they are cleared.
    _answersOnCall.push_back({code, answer, frames});
}

void JavaSideSimulator::sendAnswer(const JavaAnswer& answer, int frames) {
    // Each pass through the main-thread queue is one frame: the queue runs at the start of every tick,
    // and work queued while it runs waits for the next one.
    Director::getInstance()->getScheduler()->performFunctionInMainThread([answer, frames] {
        // With frames = 2 the first pass requeues with 1, the second with 0, and the third
        // delivers. The lambda owns a copy of the answer and holds no simulator, so an answer
        // already queued still arrives after clearAnswersOnCall or after the simulator is gone.
        if (frames > 0) {
            sendAnswer(answer, frames - 1);
        } else {
            JavaBridge::deliverAnswer(answer.code, answer.text, answer.type);
        }
    });
}

void JavaSideSimulator::record(JavaCall call) {
    // Read before the move below, after which `call` should no longer be relied on.
    const int code = call.code;
    _calls.push_back(std::move(call));
    for (const AnswerOnCall& entry : _answersOnCall) {
        if (entry.code == code) sendAnswer(entry.answer, entry.frames);
    }
}

std::string JavaSideSimulator::settingAnswer(int code) const {
    switch (code) {
        case kAlbumFolder: {
            if (!_settings.albumFolder.empty()) return _settings.albumFolder;
            // The name is appended directly, which relies on the writable path ending in a slash.
            // Only this default folder is created here; a configured one is returned as it is.
            const std::string folder = FileUtils::instance().getWritablePath() + "album/";
            FileUtils::instance().createDirectory(folder);
            return folder;
        }
        case kDeviceType:
            return _settings.deviceType;
        case kTemporaryFolder:
            return _settings.temporaryFolder.empty() ? FileUtils::instance().getWritablePath()
                                                     : _settings.temporaryFolder;
        case kNetworkAvailable:
            return yesNo(_settings.networkAvailable);
        case kStoreName:
            return _settings.storeName;
        case kWifiAvailable:
            return yesNo(_settings.wifiAvailable);
        case kOsFullName:
            return _settings.osFullName;
        case kAnalyticsDeviceType:
            return _settings.analyticsDeviceType;
        case kChannel:
            return _settings.channel;
        case kNativeVersion:
            return yesNo(_settings.acceptsNativeVersion);
        default:
            return std::string();
    }
}

}  // namespace engine

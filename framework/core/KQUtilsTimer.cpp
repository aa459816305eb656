/*
 * Runs deferred calls and delivers a stored answer through the engine's scheduler, with one shared
 * timer as the target of both. Deferred calls get numbered keys, while delivery has a fixed key of
 * its own. The waiting answer and its callback live in KQUtils statics, which onTimer reads when
 * the scheduler calls it.
 */
#include "framework/core/KQUtilsTimer.h"

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"

KQUtilsTimer* KQUtils::s_utilsTimer = nullptr;
int32_t KQUtils::s_utilsTimerKeyCounter = 0;
std::function<void(int, const char*)> KQUtils::s_pendingCallback;
int KQUtils::s_pendingAnswerCode = 0;
// Having a value is what marks an answer as waiting, so an empty text is still delivered.
std::optional<std::string> KQUtils::s_pendingAnswerText;

namespace {

constexpr const char* kDeliverKey = "_utilsTimerDeliver";

}  // namespace

KQUtilsTimer* KQUtilsTimer::sharedTimer() {
    // Never released: the timer lives until the process ends, outside any autorelease pool.
    if (!KQUtils::s_utilsTimer) KQUtils::s_utilsTimer = new KQUtilsTimer();
    return KQUtils::s_utilsTimer;
}

void KQUtilsTimer::delayExecute(float delay, const std::function<void(float)>& fn) {
    sharedTimer()->execute(delay, fn);
}

void KQUtilsTimer::execute(float delay, const std::function<void(float)>& fn) {
    // The counter rises before use, giving "_utilsTimer1", "_utilsTimer2" and so on; none of these
    // can equal kDeliverKey.
    const std::string key = KQUtils::stringAddInt("_utilsTimer", ++KQUtils::s_utilsTimerKeyCounter, 1);
    engine::Director::getInstance()->getScheduler()->schedule(fn, this, 0, 0, delay, false, key);
}

void KQUtilsTimer::start() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float elapsed) { onTimer(elapsed); },
                                                              this, 0, 0, 0, false, kDeliverKey);
}

void KQUtilsTimer::onTimer(float) {
    if (KQUtils::s_pendingAnswerText && KQUtils::s_pendingCallback) {
        // Copies: the callback may store a new answer or replace itself.
        const std::function<void(int, const char*)> callback = KQUtils::s_pendingCallback;
        const std::string text = *KQUtils::s_pendingAnswerText;
        // Must come before the call: a reset afterwards would wipe an answer stored by the
        // callback itself.
        KQUtils::s_pendingAnswerText.reset();
        callback(KQUtils::s_pendingAnswerCode, text.c_str());
        return;
    }
    // An answer that finds no callback is dropped, not kept for one set later.
    KQUtils::s_pendingAnswerText.reset();
}

void KQUtils::delayExecute(float delay, const std::function<void(float)>& fn) {
    KQUtilsTimer::delayExecute(delay, fn);
}

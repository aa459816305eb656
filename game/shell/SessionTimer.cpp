/*
 * Runs the same refresh a short while after a start or a resume, using one-shot scheduler
 * callbacks that both end in refreshSession.
 */
#include "game/shell/SessionTimer.h"

#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"
#include "game/shell/Common.h"

void SessionTimer::sessionStart() {
    // The callback holds a bare this, so the timer must outlive the delay. Start and resume use
    // separate keys, which keeps their schedules apart.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float elapsed) { onSessionStartTimer(elapsed); }, this, 0, 0, kSessionDelaySeconds, false,
        kStartTimerKey);
}

void SessionTimer::sessionResume() {
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float elapsed) { onSessionResumeTimer(elapsed); }, this, 0, 0, kSessionDelaySeconds, false,
        kResumeTimerKey);
}

void SessionTimer::onSessionStartTimer(float) {
    refreshSession();
}

void SessionTimer::onSessionResumeTimer(float) {
    refreshSession();
}

void SessionTimer::refreshSession() {
    if (KQUtils::getPlatformStoreName() == "Huawei_InTouch") return;
    // The two settings are independent: a missing one skips only its own step.
    if (const auto appId = Common::getStoreSetting("Google:THIS_APP_ID"))
        KQUtils::updateMoreGameData("", true, appId->c_str());
    if (const auto storeUrl = Common::getStoreSetting("Google:THIS_APP_STORE_URL"))
        KQUtils::checkRatingOnStartup(nullptr, "", storeUrl->c_str(), false);
}

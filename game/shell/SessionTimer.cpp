#include "game/shell/SessionTimer.h"

#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"

namespace {

/// The value of a "Google:" row of the per-store settings; null (logged) when the table lacks it.
const char* storeSetting(const char* key) {
    const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::find(key);
    if (!row)
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: no setting %s", "SessionTimer", key);
    return row ? row->value.c_str() : nullptr;
}

}  // namespace

void SessionTimer::sessionStart() {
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
    if (const char* appId = storeSetting("Google:THIS_APP_ID")) KQUtils::updateMoreGameData("", true, appId);
    if (const char* storeUrl = storeSetting("Google:THIS_APP_STORE_URL"))
        KQUtils::checkRatingOnStartup(nullptr, "", storeUrl, false);
}

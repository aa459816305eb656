#pragma once

#include "engine/base/Ref.h"

/// The promotion session's delayed refresh: 2 s after the launch and after every long absence it
/// refreshes the cross-promotion data and lets the Java side decide on a rating prompt (nothing on the
/// store "Huawei_InTouch"). Only the target of its two scheduler callbacks; main thread only.
class SessionTimer : public engine::Ref {
public:
    static constexpr float kSessionDelaySeconds = 2.0f;
    static constexpr const char* kStartTimerKey = "onSessionStartTimer";
    static constexpr const char* kResumeTimerKey = "onSessionResumeTimer";

    /// Schedules onSessionStartTimer once, 2 s from now.
    void sessionStart();
    /// Schedules onSessionResumeTimer once, 2 s from now.
    void sessionResume();
    void onSessionStartTimer(float elapsed);
    void onSessionResumeTimer(float elapsed);

private:
    void refreshSession();
};

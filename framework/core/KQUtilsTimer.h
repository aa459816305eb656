#pragma once

#include <functional>

#include "engine/base/Ref.h"

/// The one shared object on which KQUtils runs deferred work on the engine's scheduler:
/// it is the scheduler target of every deferred call and delivers the platform answer that
/// waits for the next frame.
class KQUtilsTimer : public engine::Ref {
public:
    /// The shared timer, made on first need; it is never released.
    static KQUtilsTimer* sharedTimer();
    /// Runs fn once, delay seconds from now, on the shared timer.
    static void delayExecute(float delay, const std::function<void(float)>& fn);

    /// Schedules fn once after delay under a key that no other deferred call uses.
    void execute(float delay, const std::function<void(float)>& fn);
    /// Delivers the waiting platform answer on the next scheduler tick.
    void start();
    /// Calls the pending callback with the waiting answer, if both are there, then drops the answer.
    void onTimer(float elapsed);
};

#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

using SchedulerCallback = std::function<void(float)>;

/// Runs timers and per-frame updates on the main thread, one tick per frame.
///
/// Tick rules: a timer or update registered during tick N first runs in tick N+1;
/// a timer with delay d fires on the first tick at which the time accumulated since
/// it was scheduled reaches d (then every `interval`); its callback receives the time
/// elapsed since it last ran. Callbacks may schedule and unschedule anything,
/// themselves included. Targets are held weakly: a timer whose target is gone is dropped.
class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max() - 1;
    /// Priority of the action manager's update: it runs before every other update.
    static constexpr int PRIORITY_SYSTEM = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules `callback` under (target, key). repeat 0 runs once; interval 0 runs every frame.
    /// Scheduling an existing (target, key) again updates that timer and restarts its timing.
    void schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(SchedulerCallback callback, Ref* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
    }
    /// Runs `callback` once, `delay` seconds from now.
    void scheduleOnce(SchedulerCallback callback, Ref* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    /// Calls `callback` every frame, lower priorities first, ties in order of registration.
    void scheduleUpdate(SchedulerCallback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Thread-safe: queues `fn` to run on the main thread at the start of the next tick.
    void performFunctionInMainThread(std::function<void()> fn);
    /// Drops the queued main-thread work without running it (the director's shutdown).
    void discardMainThreadQueue();

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    /// Advances every timer and update by dt seconds (scaled by the time scale).
    void update(float dt);

    uint64_t getTickCount() const { return _tick; }

private:
    struct Timer;
    struct Update;
    /// The live timer of target under key, or any live timer of target when key is null.
    Timer* findTimer(const Ref* target, const std::string* key = nullptr) const;
    bool hasLiveEntries(const Ref* target) const;
    std::vector<std::function<void()>> takeMainThreadQueue();
    void runMainThreadQueue();
    void runUpdates(float dt);
    void runTimers(float dt);
    void collectGarbage();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<Update>> _updates;
    std::unordered_map<const Ref*, bool> _pausedTargets;
    uint64_t _tick = 0;
    bool _ticking = false;
    bool _dirty = false;
    float _timeScale = 1;

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _mainThreadQueue;
};

}  // namespace engine

/*
 * Drives timers and per-frame updates from update(), which first runs work queued from other
 * threads, then the updates in priority order, then the timers. Unscheduling only flags an entry
 * as removed; the memory is freed by collectGarbage() once the tick is over, so the running loops
 * can hold raw entry pointers while callbacks change the lists. Pause state is kept per target,
 * not per entry, and is shared by a target's timers and its update. Only the main-thread queue is
 * guarded by the mutex; everything else must stay on one thread.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame times summed over many frames fall a hair short of round delays
// (60 x 1/60 < 1.0); treat anything within this margin as having arrived.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::Timer {
    // Used for comparison and map lookup only, never dereferenced; whether the object still lives
    // is asked of the weak pointer.
    const Ref* key;
    WeakPtr<Ref> target;
    std::string name;
    SchedulerCallback callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned timesRun = 0;
    double accumulated = 0;
    double sinceLastRun = 0;
    uint64_t startTick = 0;
    bool removed = false;
};

struct Scheduler::Update {
    const Ref* key;
    WeakPtr<Ref> target;
    SchedulerCallback callback;
    int priority;
    uint64_t startTick = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Removed entries are skipped, so scheduling a key again after unscheduling it in the same tick
// makes a fresh timer.
Scheduler::Timer* Scheduler::findTimer(const Ref* target, const std::string* key) const {
    for (const auto& timer : _timers)
        if (!timer->removed && timer->key == target && (!key || timer->name == *key)) return timer.get();
    return nullptr;
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!target || !callback) return;
    // The paused argument counts only for a target with nothing live. Adding a second timer with
    // paused = true to a running target leaves both running.
    if (!hasLiveEntries(target)) _pausedTargets[target] = paused;
    Timer* timer = findTimer(target, &key);
    if (!timer) {
        _timers.push_back(std::make_unique<Timer>());
        timer = _timers.back().get();
        timer->key = target;
        timer->target = target;
        timer->name = key;
    }
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->timesRun = 0;
    timer->accumulated = 0;
    timer->sinceLastRun = 0;
    // Scheduled during tick 7, the timer waits for tick 8; scheduled between ticks, it takes part
    // in the next one to run.
    timer->startTick = _ticking ? _tick + 1 : _tick;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = findTimer(target, &key)) {
        timer->removed = true;
        // Releases the captures now, not at collection. A callback may unschedule itself this way
        // because runTimers() calls a copy.
        timer->callback = nullptr;
        _dirty = true;
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, &key) != nullptr;
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, Ref* target, int priority, bool paused) {
    if (!target || !callback) return;
    if (!hasLiveEntries(target)) _pausedTargets[target] = paused;
    // A target has at most one live update, so the earlier one is retired and the new one takes
    // its place by its own priority.
    for (const auto& update : _updates)
        if (!update->removed && update->key == target) {
            update->removed = true;
            _dirty = true;
        }
    auto entry = std::make_unique<Update>();
    entry->key = target;
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->startTick = _ticking ? _tick + 1 : _tick;
    // Stable insertion: after every entry of the same or lower priority.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (const auto& update : _updates)
        if (update->key == target && !update->removed) {
            update->removed = true;
            update->callback = nullptr;
            _dirty = true;
        }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return std::any_of(_updates.begin(), _updates.end(),
                       [target](const auto& u) { return !u->removed && u->key == target; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (const auto& timer : _timers)
        if (timer->key == target && !timer->removed) {
            timer->removed = true;
            timer->callback = nullptr;
        }
    unscheduleUpdate(target);
    // Forgets the pause too, so what is scheduled for this target next starts with its own paused
    // argument.
    _pausedTargets.erase(target);
    _dirty = true;
}

void Scheduler::unscheduleAll() {
    for (const auto& timer : _timers) {
        timer->removed = true;
        timer->callback = nullptr;
    }
    for (const auto& update : _updates) {
        update->removed = true;
        update->callback = nullptr;
    }
    _pausedTargets.clear();
    _dirty = true;
    // Inside a tick the loops still hold entry pointers, so freeing is left to the end of
    // update().
    if (!_ticking) collectGarbage();
}

void Scheduler::pauseTarget(Ref* target) {
    // On a target with nothing scheduled this does not last: the next schedule call overwrites the
    // flag.
    if (target) _pausedTargets[target] = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (target) _pausedTargets[target] = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _mainThreadQueue.push_back(std::move(fn));
}

std::vector<std::function<void()>> Scheduler::takeMainThreadQueue() {
    std::vector<std::function<void()>> queue;
    std::lock_guard<std::mutex> lock(_queueMutex);
    // Swapping keeps the lock short and lets the functions run unlocked, so they may queue more
    // work; that work waits for the next tick.
    queue.swap(_mainThreadQueue);
    return queue;
}

void Scheduler::discardMainThreadQueue() {
    // Destroyed here, outside the lock: their captures may release objects that queue more work.
    takeMainThreadQueue();
}

void Scheduler::runMainThreadQueue() {
    for (auto& fn : takeMainThreadQueue()) fn();
}

void Scheduler::update(float dt) {
    // Runs before _ticking is set, so whatever these functions schedule already takes part in this
    // tick.
    runMainThreadQueue();
    _ticking = true;
    float scaled = dt * _timeScale;
    runUpdates(scaled);
    runTimers(scaled);
    _ticking = false;
    ++_tick;
    if (_dirty) collectGarbage();
}

void Scheduler::runUpdates(float dt) {
    // Entries can be added while we call out; index over the entries present at the start.
    std::vector<Update*> snapshot;
    snapshot.reserve(_updates.size());
    for (const auto& update : _updates) snapshot.push_back(update.get());
    for (Update* update : snapshot) {
        // An earlier callback in this tick may have removed the entry after the snapshot was
        // taken; the entry itself is still allocated.
        if (update->removed || update->startTick > _tick) continue;
        if (!update->target) {
            update->removed = true;
            _dirty = true;
            continue;
        }
        if (isTargetPaused(update->key)) continue;
        SchedulerCallback callback = update->callback;  // the entry may be replaced inside the call
        callback(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers appended by callbacks lie past this count. Access is by index because an append can
    // move the vector, while each Timer stays where it is.
    size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* timer = _timers[i].get();
        if (timer->removed || timer->startTick > _tick) continue;
        if (!timer->target) {
            timer->removed = true;
            _dirty = true;
            continue;
        }
        // Skipped before any time is added, so a paused timer resumes with the wait it had left.
        if (isTargetPaused(timer->key)) continue;
        timer->accumulated += dt;
        timer->sinceLastRun += dt;
        // The delay replaces the interval for the first run; without a delay the first run also
        // waits one interval.
        double due = (timer->timesRun == 0 && timer->delay > 0) ? timer->delay : timer->interval;
        if (timer->accumulated + kTimeEpsilon < due) continue;
        // The surplus carries over so that the rhythm does not drift: with interval 0.5 and 0.6
        // accumulated, 0.1 is kept. A timer runs at most once per tick, so 1.2 leaves 0.7 and it
        // fires again on the next tick. The lower bound covers a time accepted through the epsilon
        // just short of the due time.
        timer->accumulated = due > 0 ? std::max(0.0, timer->accumulated - due) : 0;
        float elapsed = static_cast<float>(timer->sinceLastRun);
        timer->sinceLastRun = 0;
        ++timer->timesRun;
        // The first run is not counted as a repeat: with repeat = 2 the third run is the last, as
        // 3 > 2.
        bool last = timer->repeat != REPEAT_FOREVER && timer->timesRun > timer->repeat;
        SchedulerCallback callback = timer->callback;
        // Retired before the call, so the callback sees the key as free and may schedule it again
        // as a new timer.
        if (last) {
            timer->removed = true;
            timer->callback = nullptr;
            _dirty = true;
        }
        callback(elapsed);
    }
}

bool Scheduler::hasLiveEntries(const Ref* target) const {
    return findTimer(target) != nullptr || isUpdateScheduled(target);
}

// Must not run during a tick, since it frees entries the loops may still point to.
void Scheduler::collectGarbage() {
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->removed; }),
                   _updates.end());
    // Forget the pause state of targets with nothing scheduled: a later object at the same address must not inherit it.
    for (auto it = _pausedTargets.begin(); it != _pausedTargets.end();)
        it = hasLiveEntries(it->first) ? std::next(it) : _pausedTargets.erase(it);
    _dirty = false;
}

}  // namespace engine

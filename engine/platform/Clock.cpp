#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace engine {

namespace {

std::unique_ptr<Clock>& sharedClock() {
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

}  // namespace

Clock::~Clock() = default;

void Clock::advance(double) {}

std::tm Clock::localTime() const {
    const int64_t milliseconds = nowMilliseconds();
    // Floor division so that instants before the epoch fall into the right second.
    int64_t seconds = milliseconds / 1000;
    if (milliseconds % 1000 < 0) --seconds;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm calendar{};
    localtime_r(&time, &calendar);
    return calendar;
}

std::string Clock::formatLocalTime(const char* strftimeFormat) const {
    if (!strftimeFormat || !*strftimeFormat) return std::string();
    const std::tm calendar = localTime();
    // strftime returns 0 both for a too small buffer and for an empty result; grow a few times.
    for (size_t capacity = 64; capacity <= 4096; capacity *= 4) {
        std::vector<char> buffer(capacity);
        // The format is the caller's; the attribute on formatLocalTime checks it at the call site.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        const size_t length = std::strftime(buffer.data(), buffer.size(), strftimeFormat, &calendar);
#pragma GCC diagnostic pop
        if (length > 0) return std::string(buffer.data(), length);
    }
    return std::string();
}

Clock& Clock::instance() {
    return *sharedClock();
}

void Clock::setInstance(std::unique_ptr<Clock> clock) {
    sharedClock() = clock ? std::move(clock) : std::make_unique<SystemClock>();
}

int64_t SystemClock::nowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VirtualClock::VirtualClock(int64_t startMilliseconds) : _startMilliseconds(startMilliseconds) {}

int64_t VirtualClock::nowMilliseconds() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _startMilliseconds + std::llround(_elapsedSeconds * 1000.0);
}

void VirtualClock::advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _elapsedSeconds += seconds;
}

}  // namespace engine

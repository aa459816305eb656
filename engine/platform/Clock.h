#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

/// The one source of wall-clock time. Logic reads Clock::instance() so that
/// tests can swap in a VirtualClock and move time by hand.
class Clock {
  public:
    virtual ~Clock();

    /// Wall-clock time in milliseconds since the epoch.
    virtual int64_t nowMilliseconds() const = 0;
    /// Moves a virtual clock by seconds; the system clock ignores it.
    virtual void advance(double seconds);

    /// Local calendar time of now.
    std::tm localTime() const;
    /// Local time of now through strftime, e.g. "%Y%m%d" -> "20240601".
    std::string formatLocalTime(const char* strftimeFormat) const __attribute__((format(strftime, 2, 0)));

    /// The shared clock, a SystemClock until setInstance replaces it.
    static Clock& instance();
    /// Replaces the shared clock (null restores a SystemClock). Call only while no other thread reads it.
    static void setInstance(std::unique_ptr<Clock> clock);
};

class SystemClock final : public Clock {
  public:
    int64_t nowMilliseconds() const override;
};

/// A clock that stands still until advanced. The elapsed time is kept as one
/// sum of seconds and rounded once, so many small steps do not drift.
class VirtualClock final : public Clock {
  public:
    /// 2024-06-01 10:00:00 UTC.
    static constexpr int64_t kDefaultStartMilliseconds = 1717236000000;

    explicit VirtualClock(int64_t startMilliseconds = kDefaultStartMilliseconds);

    int64_t nowMilliseconds() const override;
    void advance(double seconds) override;

  private:
    mutable std::mutex _mutex;
    const int64_t _startMilliseconds;
    double _elapsedSeconds = 0.0;
};

}  // namespace engine

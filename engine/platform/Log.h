#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Priorities as numbered by the Android log.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogLine {
    LogPriority priority;
    std::string tag;
    std::string text;
};

/// Writes one printf-formatted line under a tag (trailing newlines are dropped). Thread-safe.
void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
/// As logPrint, for wrappers that forward their own variable arguments.
void logPrintV(LogPriority priority, const char* tag, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
/// The engine's plain log: priority Debug, tag "engine".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Where log lines go besides stderr: a bounded in-memory capture that tests read.
class Log {
  public:
    /// Only the most recent lines are kept.
    static constexpr size_t kCaptureCapacity = 10000;

    /// Echoing to stderr is on by default; capturing is always on.
    static void setEchoToStderr(bool echo);
    static std::vector<LogLine> captured();
    static void clearCaptured();
    /// True when the text of some captured line contains textPart.
    static bool contains(std::string_view textPart);
};

}  // namespace engine

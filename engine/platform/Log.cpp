/*
 * Formats printf-style messages, echoes them to stderr if enabled, and keeps the latest ones in
 * memory for later queries. Both variadic functions end in logPrintV(), and one mutex guards the
 * echo flag and the kept lines.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echoToStderr = true;
};

// Never destroyed, so that static destructors and late threads can still log.
LogState& state() {
    static LogState* const instance = new LogState();
    return *instance;
}

char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    // Reached only by a value outside the named priorities.
    return '?';
}

std::string formatText(const char* format, va_list arguments) {
    va_list measuring;
    // The first vsnprintf() uses up its argument list, so measuring works on a copy and leaves the
    // original for the real pass.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    // Covers both an empty message and a negative result, which signals a formatting error.
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length), '\0');
    // The extra byte is for the terminator: "abc" measures 3 and needs 4, and the last zero lands
    // on the string's own terminator.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

void logPrintV(LogPriority priority, const char* tag, const char* format, va_list arguments) {
    if (!format) return;
    // Formatting happens before the lock is taken, so slow messages do not hold up other threads.
    LogLine line{priority, tag ? tag : "", formatText(format, arguments)};
    LogState& log = state();
    std::lock_guard<std::mutex> lock(log.mutex);
    if (log.echoToStderr) {
        std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), line.tag.c_str(), line.text.c_str());
    }
    // Drops the oldest line first to stay within the capacity.
    if (log.lines.size() >= Log::kCaptureCapacity) log.lines.pop_front();
    log.lines.push_back(std::move(line));
}

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logPrintV(priority, tag, format, arguments);
    va_end(arguments);
}

void log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    logPrintV(LogPriority::Debug, "engine", format, arguments);
    va_end(arguments);
}

void Log::setEchoToStderr(bool echo) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().echoToStderr = echo;
}

std::vector<LogLine> Log::captured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    // Returns a copy, so the caller can read it without the lock while logging goes on.
    return std::vector<LogLine>(state().lines.begin(), state().lines.end());
}

void Log::clearCaptured() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().lines.clear();
}

// Searches the text of lines still kept, not their tags; an empty part matches as soon as one line
// exists.
bool Log::contains(std::string_view textPart) {
    std::lock_guard<std::mutex> lock(state().mutex);
    for (const LogLine& line : state().lines) {
        if (line.text.find(textPart) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine

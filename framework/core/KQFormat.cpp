/*
 * Formats in two passes, measuring first and writing second; empty output or a formatting error
 * gives an empty string.
 */
#include "framework/core/KQFormat.h"

#include <cstdarg>
#include <cstdio>

namespace kq {

std::string format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measure;
    // The measuring pass uses up its argument list, so it works on a copy.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        // The extra byte holds vsnprintf's terminator.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    va_end(arguments);
    return text;
}

}  // namespace kq

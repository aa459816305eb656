#pragma once

#include <string>

/// Small text builders shared by the framework's sources.
namespace kq {

/// printf into a string as long as the text needs.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// "1" or "0".
inline const char* flag(bool value) {
    return value ? "1" : "0";
}
/// The text, or "" for null.
inline const char* orEmpty(const char* text) {
    return text ? text : "";
}

}  // namespace kq

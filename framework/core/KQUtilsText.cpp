// Text helpers of KQUtils: splitting, replacing, prefixes and suffixes, numbers in texts.
#include "framework/core/KQUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

namespace {

// Lets the helpers below take a null pointer as the empty text; std::strlen, std::strcmp and
// std::string's constructor all need a real pointer.
const char* orEmpty(const char* s) {
    return s ? s : "";
}

// The most replacements replaceAll's restarting loop makes; needing one more ends it with false.
constexpr size_t kMaxReplacements = 100000;

}  // namespace

// Appends to out without clearing it. A run of separators counts as one between items, but a
// leading run still yields an empty first item, and a trailing run yields nothing: ",a,,b," split
// at "," gives "", "a", "b". Empty text gives one empty item.
void KQUtils::split(const std::string& text, const char* separators, std::vector<std::string>& out) {
    const char* set = orEmpty(separators);
    size_t position = 0;
    for (;;) {
        const size_t separator = text.find_first_of(set, position);
        if (separator == std::string::npos) {
            out.push_back(text.substr(position));
            return;
        }
        out.push_back(text.substr(position, separator - position));
        position = text.find_first_not_of(set, separator);
        if (position == std::string::npos) return;
    }
}

void KQUtils::split(const char* text, const char* separators, std::vector<std::string>& out) {
    split(std::string(orEmpty(text)), separators, out);
}

// Replaces the first match only and tells whether there was one. An empty search text matches at
// 0, so the replacement is then put in front.
bool KQUtils::replace(std::string& s, const char* find, const char* with) {
    const std::string needle = orEmpty(find);
    const size_t at = s.find(needle);
    if (at == std::string::npos) return false;
    s.replace(at, needle.size(), orEmpty(with));
    return true;
}

std::string KQUtils::replace(const char* s, const char* find, const char* with) {
    std::string text = orEmpty(s);
    replace(text, find, with);
    return text;
}

// Returns true even when nothing matched, unlike replace; false means only that the work was given
// up, with s left partly replaced.
bool KQUtils::replaceAll(std::string& s, const char* find, const char* with) {
    const std::string needle = orEmpty(find);
    const std::string replacement = orEmpty(with);
    // An empty search text is found at every position, so the loops below would not end.
    if (needle.empty()) return true;
    // Here each search resumes after the inserted text: "a" -> "aa" turns "aba" into "aabaa".
    if (replacement.find(needle) != std::string::npos) {
        // Restarting from the beginning would find the replacement again and never end.
        for (size_t at = s.find(needle); at != std::string::npos;
             at = s.find(needle, at + replacement.size()))
            s.replace(at, needle.size(), replacement);
        return true;
    }
    // A replacement can also rebuild the search text with its neighbours ("ab" -> "bbaa" in "aab"),
    // growing the text for ever: give up, with a log line, once the work is far beyond any real use.
    const size_t lengthLimit = std::max<size_t>(4096, s.size() * 16);
    size_t replacements = 0;
    // Searching from the start each time also catches matches formed by a replacement: removing
    // "ab" from "aabb" leaves "ab", which is removed in turn.
    for (size_t at = s.find(needle); at != std::string::npos; at = s.find(needle)) {
        if (++replacements > kMaxReplacements || s.size() > lengthLimit) {
            engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "replaceAll",
                             "the replacement keeps recreating the search text; stopped");
            return false;
        }
        s.replace(at, needle.size(), replacement);
    }
    return true;
}

std::string KQUtils::replaceAll(const char* s, const char* find, const char* with) {
    std::string text = orEmpty(s);
    // The result flag is dropped, so a caller of this overload gets the partly replaced text if
    // the work was given up.
    replaceAll(text, find, with);
    return text;
}

bool KQUtils::startWith(const std::string& s, const char* prefix) {
    const size_t length = std::strlen(orEmpty(prefix));
    return s.size() >= length && s.compare(0, length, orEmpty(prefix)) == 0;
}

bool KQUtils::startWith(const char* s, const char* prefix) {
    return startWith(std::string(orEmpty(s)), prefix);
}

bool KQUtils::endWith(const std::string& s, const char* suffix) {
    const size_t length = std::strlen(orEmpty(suffix));
    // The size test must come first: with a suffix longer than s, the unsigned subtraction would
    // wrap round. An empty or null suffix matches every text.
    return s.size() >= length && s.compare(s.size() - length, length, orEmpty(suffix)) == 0;
}

bool KQUtils::endWith(const char* s, const char* suffix) {
    return endWith(std::string(orEmpty(s)), suffix);
}

bool KQUtils::equals(const std::string& s, const char* t) {
    return s == orEmpty(t);
}

bool KQUtils::equals(const char* s, const char* t) {
    return std::strcmp(orEmpty(s), orEmpty(t)) == 0;
}

// Appends n padded with zeros to at least width characters, the sign included: with width 3, 7
// gives "007", -7 gives "-07" and 1234 stays whole.
void KQUtils::stringAddInt(std::string& s, int n, int width) {
    // The first call only measures; the buffer then needs one more character for the closing NUL,
    // which the resize cuts off again.
    const int length = std::snprintf(nullptr, 0, "%0*d", width, n);
    if (length <= 0) return;
    std::string digits(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(digits.data(), digits.size(), "%0*d", width, n);
    digits.resize(static_cast<size_t>(length));
    s += digits;
}

std::string KQUtils::stringAddInt(const char* s, int n, int width) {
    std::string text = orEmpty(s);
    stringAddInt(text, n, width);
    return text;
}

void KQUtils::parseIntString(const char* text, std::vector<int>& out) {
    const std::string items = orEmpty(text);
    // Without this, empty text would add a 0, as the end of "1,2," does.
    if (items.empty()) return;
    // An item is at least one character long: each comma search starts one past the item's start.
    size_t start = 0;
    for (;;) {
        const size_t comma = items.find(',', start + 1);
        if (comma == std::string::npos) {
            out.push_back(std::atoi(items.c_str() + start));
            return;
        }
        out.push_back(std::atoi(items.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
}

// Drops the first and last characters unchecked and splits the rest at the first comma: "{12,34}"
// gives 12 and 34. Without a comma x and y keep their values; an empty part gives 0.
void KQUtils::parsePositionCString(const char* text, float& x, float& y) {
    const std::string position = orEmpty(text);
    const size_t comma = position.find(',');
    if (comma == std::string::npos) return;
    // With the comma at 0, comma - 1 would wrap round and take the whole rest of the text.
    const std::string first = comma > 1 ? position.substr(1, comma - 1) : std::string();
    const size_t last = position.size() - 1;
    const std::string second =
        last > comma + 1 ? position.substr(comma + 1, last - comma - 1) : std::string();
    x = static_cast<float>(std::atof(first.c_str()));
    y = static_cast<float>(std::atof(second.c_str()));
}

void KQUtils::parsePositionString(const std::string& text, float& x, float& y) {
    parsePositionCString(text.c_str(), x, y);
}

// Reads three numbers parted by bars, as in "255|128|0"; fewer than two bars give black.
engine::Color3B KQUtils::parseColorString(const std::string& text) {
    const size_t firstBar = text.find('|');
    const size_t secondBar = firstBar == std::string::npos ? std::string::npos : text.find('|', firstBar + 1);
    if (secondBar == std::string::npos) return engine::Color3B::BLACK;
    auto byteAt = [&](size_t from, size_t to) {
        // Only the low eight bits are kept, so 256 becomes 0 and -1 becomes 255 instead of being
        // clamped.
        return static_cast<uint8_t>(std::atoi(text.substr(from, to - from).c_str()) & 0xff);
    };
    return {byteAt(0, firstBar), byteAt(firstBar + 1, secondBar), byteAt(secondBar + 1, text.size())};
}

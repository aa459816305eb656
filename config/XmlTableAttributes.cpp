/*
 * Looks attributes up by name and turns their text into numbers and flags; the conversions all go
 * through convertToString, so a missing attribute and an empty one give the same result.
 */
#include "config/XmlTableAttributes.h"

#include <locale.h>

#include <climits>
#include <cstdlib>

namespace {

// One C locale for the process, so that a decimal point is "." whatever setlocale was given.
locale_t cLocale() {
    // Made on first use and kept until the process ends.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

}  // namespace

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? std::string() : found->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    const std::string text = convertToString(name);
    if (text.empty()) return 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll stops at the long long limits by itself, so a digit string too long even for that
    // still ends at INT_MAX or INT_MIN.
    if (number > INT_MAX) return INT_MAX;
    if (number < INT_MIN) return INT_MIN;
    return static_cast<int>(number);
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    const std::string text = convertToString(name);
    if (text.empty()) return 0.0f;
    return static_cast<float>(strtod_l(text.c_str(), nullptr, cLocale()));
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    // "2" and "true" give true; "0", "TRUE" and "" give false.
    return convertToInt(name) != 0 || convertToString(name) == "true";
}

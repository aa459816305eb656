#pragma once

#include <map>
#include <string>

/// The attributes of one XML table row, by name, with conversions of their text. Numbers are read
/// in the C locale, whatever the process locale.
class XmlTableAttributes {
public:
    /// Adds an attribute; a name that is already there keeps its first value.
    void add(const std::string& name, const std::string& value) { values.emplace(name, value); }
    const std::map<std::string, std::string>& getValues() const { return values; }

    /// The attribute's text; "" when the row has no such attribute.
    std::string convertToString(const std::string& name) const;
    /// The leading decimal integer after optional white space and sign (as atoi), clamped to the
    /// int range; 0 for an empty text or one that does not begin with a number.
    int convertToInt(const std::string& name) const;
    /// The leading number of the text (as strtod), narrowed to float; 0 when there is none.
    float convertToFloat(const std::string& name) const;
    /// True when convertToInt is not 0, else exactly when the text is "true".
    bool convertToBool(const std::string& name) const;

private:
    std::map<std::string, std::string> values;
};

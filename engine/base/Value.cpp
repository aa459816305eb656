/*
 * Converts a loosely typed value between its stored alternatives and copies, moves and compares
 * it. Numeric readings other than a stored type's own shortcut pass through toNumber, which turns
 * booleans, numbers and text into a double that each accessor then narrows to its own range.
 * Containers sit behind pointers that the moves never leave null: a value that is moved from is
 * set back to the empty alternative. Copying and comparing therefore follow those pointers into
 * the containers and recurse through nested values.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

/// Parses the whole text (surrounding blanks and a leading '+' allowed) as a number, or "true"/"false".
bool parseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (begin < end && isBlank(*begin)) ++begin;
    while (end > begin && isBlank(end[-1])) --end;
    const std::string_view trimmed(begin, static_cast<size_t>(end - begin));
    if (trimmed == "true" || trimmed == "false") {
        out = trimmed == "true" ? 1.0 : 0.0;
        return true;
    }
    // from_chars does not take a leading plus, so it is stepped over here: "+5" is parsed as "5".
    if (begin < end && *begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, out);
    // Text counts only when all of it was used: "12px" stops at the p and fails, and a number out
    // of range for a double fails through the error code.
    return error == std::errc() && stop == end && begin != end;
}

template <typename Int>
Int clampToInteger(double value) {
    // NaN would fall through both range tests below, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    constexpr double kMin = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double kMax = static_cast<double>(std::numeric_limits<Int>::max());
    // The limits are tested before the cast because casting an out-of-range double is undefined.
    // For int, 3e9 gives 2147483647 and -2.9 gives -2; for unsigned int, -5 gives 0 instead of
    // wrapping.
    if (value <= kMin) return std::numeric_limits<Int>::min();
    if (value >= kMax) return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

template <typename Number>
std::string shortestText(Number value) {
    char buffer[64];
    // The overload follows Number, so a float is not widened first: 0.1f gives "0.1", where the
    // same value as a double would print many more digits. The text is not null-terminated, hence
    // the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Function-local so that other static initialisers may already read them.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

}  // namespace

const Value Value::Null;

Value::Value(ValueVector v) : _data(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : _data(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) : _data(copyStorage(other._data)) {}
// Moving the variant alone would leave other with its old type and a null container pointer, which
// the container accessors would then dereference.
Value::Value(Value&& other) noexcept : _data(std::exchange(other._data, std::monostate())) {}

Value& Value::operator=(const Value& other) {
    // Copy first: other may live inside this value's own container.
    Storage copy = copyStorage(other._data);
    _data = std::move(copy);
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // The content is taken out before the old content is destroyed, since other may be an
        // element of this value's own container.
        Storage taken = std::exchange(other._data, std::monostate());
        _data = std::move(taken);
    }
    return *this;
}

Value::~Value() = default;

Value::Storage Value::copyStorage(const Storage& from) {
    // Makes a deep copy: copying a container copies its elements through the copy constructor,
    // which comes back here for each nested value. The cost grows with the whole tree.
    return std::visit(
        [](const auto& held) -> Storage {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::unique_ptr<ValueVector>>) {
                return std::make_unique<ValueVector>(*held);
            } else if constexpr (std::is_same_v<Held, std::unique_ptr<ValueMap>>) {
                return std::make_unique<ValueMap>(*held);
            } else {
                return held;
            }
        },
        from);
}

bool Value::toNumber(double& out) const {
    switch (getType()) {
        case Type::BOOLEAN:
            out = std::get<bool>(_data) ? 1.0 : 0.0;
            return true;
        case Type::INTEGER:
            out = std::get<int>(_data);
            return true;
        case Type::FLOAT:
            out = std::get<float>(_data);
            return true;
        case Type::DOUBLE:
            out = std::get<double>(_data);
            return true;
        case Type::STRING:
            return parseNumber(std::get<std::string>(_data), out);
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            break;
    }
    return false;
}

bool Value::asBool() const {
    if (getType() == Type::BOOLEAN) return std::get<bool>(_data);
    double number = 0.0;
    return toNumber(number) && number != 0.0;
}

int Value::asInt() const {
    if (getType() == Type::INTEGER) return std::get<int>(_data);
    double number = 0.0;
    return toNumber(number) ? clampToInteger<int>(number) : 0;
}

unsigned int Value::asUnsignedInt() const {
    double number = 0.0;
    // There is no shortcut for a stored int, so a negative one goes through the clamp and gives 0.
    return toNumber(number) ? clampToInteger<unsigned int>(number) : 0u;
}

float Value::asFloat() const {
    if (getType() == Type::FLOAT) return std::get<float>(_data);
    double number = 0.0;
    if (!toNumber(number)) return 0.0f;
    // Out-of-range narrowing is undefined; saturate to infinity as IEEE rounding would.
    if (number > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (number < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    // NaN fails both comparisons above and stays NaN through the cast.
    return static_cast<float>(number);
}

double Value::asDouble() const {
    double number = 0.0;
    return toNumber(number) ? number : 0.0;
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(_data) ? "true" : "false";
        case Type::INTEGER:
            return std::to_string(std::get<int>(_data));
        case Type::FLOAT:
            return shortestText(std::get<float>(_data));
        case Type::DOUBLE:
            return shortestText(std::get<double>(_data));
        case Type::STRING:
            return std::get<std::string>(_data);
        case Type::NONE:
        case Type::VECTOR:
        case Type::MAP:
            break;
    }
    return std::string();
}

const ValueVector& Value::asValueVector() const {
    if (getType() != Type::VECTOR) return emptyVector();
    return *std::get<std::unique_ptr<ValueVector>>(_data);
}

const ValueMap& Value::asValueMap() const {
    if (getType() != Type::MAP) return emptyMap();
    return *std::get<std::unique_ptr<ValueMap>>(_data);
}

ValueVector& Value::asValueVector() {
    // Calling this on a scalar discards it: a value holding 5 becomes an empty vector, and asInt
    // then gives 0. Use a const value to look without changing.
    if (getType() != Type::VECTOR) _data = std::make_unique<ValueVector>();
    return *std::get<std::unique_ptr<ValueVector>>(_data);
}

ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) _data = std::make_unique<ValueMap>();
    return *std::get<std::unique_ptr<ValueMap>>(_data);
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place, so the integer 1 and the double 1.0 are unequal.
    if (getType() != other.getType()) return false;
    switch (getType()) {
        case Type::NONE:
            return true;
        case Type::VECTOR:
            // Comparing the storage directly would compare the two pointers, and equal copies
            // would differ.
            return asValueVector() == other.asValueVector();
        case Type::MAP:
            return asValueMap() == other.asValueMap();
        case Type::BOOLEAN:
        case Type::INTEGER:
        case Type::FLOAT:
        case Type::DOUBLE:
        case Type::STRING:
            break;
    }
    return _data == other._data;
}

}  // namespace engine

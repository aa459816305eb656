#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

/// A loosely typed value as read from property lists and the key-value store.
/// Scalar accessors convert between types; containers are held by value.
class Value {
  public:
    /// The order matches the storage alternatives.
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value() = default;
    explicit Value(bool v) : _data(v) {}
    explicit Value(int v) : _data(v) {}
    explicit Value(float v) : _data(v) {}
    explicit Value(double v) : _data(v) {}
    /// A null pointer gives an empty string.
    explicit Value(const char* v) : _data(std::string(v ? v : "")) {}
    explicit Value(std::string v) : _data(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Value(const Value& other);
    /// The moved-from value becomes NONE.
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return static_cast<Type>(_data.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    /// Numbers are true when non-zero; strings "true"/"false" or a number; anything else false.
    bool asBool() const;
    /// Numeric conversions truncate toward zero and clamp to the target range; unparsable text gives 0.
    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    /// Numbers in their shortest round-trip form ("3", "0.5"); booleans "true"/"false";
    /// NONE and containers give "".
    std::string asString() const;

    /// On another type the const accessors return an empty container.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    /// On another type the value first becomes an empty container of the requested kind.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    /// Equal when type and content are equal (containers compared deeply).
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

  private:
    // Containers sit behind pointers so that Value may hold containers of itself.
    using Storage = std::variant<std::monostate, bool, int, float, double, std::string,
                                 std::unique_ptr<ValueVector>, std::unique_ptr<ValueMap>>;

    static Storage copyStorage(const Storage& from);
    /// The value as a double; false when it has no numeric reading.
    bool toNumber(double& out) const;

    Storage _data;
};

}  // namespace engine

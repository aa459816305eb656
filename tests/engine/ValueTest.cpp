/*
 * Checks how Value converts between its types, and how it behaves as a container, when copied or
 * moved, and in comparisons. Scalar conversions run through one table in which a row gives the
 * expected result of all six conversions for one input. The later tests build nested vectors and
 * maps and look at who owns the contents after a copy, a move or an assignment from inside the
 * value itself.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// One input with the result expected from each conversion; the label names the row in a failure
// message.
struct ConversionRow {
    const char* label;
    Value value;
    bool asBool;
    int asInt;
    unsigned int asUnsigned;
    float asFloat;
    double asDouble;
    std::string asString;
};

TEST(ValueTest, ScalarConversions) {
    const float inf = std::numeric_limits<float>::infinity();
    // Conversions to integers cut the fraction towards zero (-2.75 gives -2) and stop at the ends
    // of the target type: 1e300 gives INT_MAX and UINT_MAX, and -7 as unsigned gives 0. Text
    // counts as a number only if the whole of it parses, apart from white space around it, so "
    // +42\n" is 42 but "12.5px" is 0.
    const ConversionRow rows[] = {
        {"none", Value(), false, 0, 0u, 0.0f, 0.0, ""},
        {"true", Value(true), true, 1, 1u, 1.0f, 1.0, "true"},
        {"false", Value(false), false, 0, 0u, 0.0f, 0.0, "false"},
        {"int", Value(3), true, 3, 3u, 3.0f, 3.0, "3"},
        {"negative int", Value(-7), true, -7, 0u, -7.0f, -7.0, "-7"},
        {"half float", Value(0.5f), true, 0, 0u, 0.5f, 0.5, "0.5"},
        {"tenth float", Value(0.1f), true, 0, 0u, 0.1f, static_cast<double>(0.1f), "0.1"},
        {"double", Value(12.5), true, 12, 12u, 12.5f, 12.5, "12.5"},
        {"negative double", Value(-2.75), true, -2, 0u, -2.75f, -2.75, "-2.75"},
        {"whole double", Value(4.0), true, 4, 4u, 4.0f, 4.0, "4"},
        {"huge double", Value(1e300), true, INT_MAX, UINT_MAX, inf, 1e300, "1e+300"},
        {"number text", Value("12.5"), true, 12, 12u, 12.5f, 12.5, "12.5"},
        {"padded text", Value(" +42\n"), true, 42, 42u, 42.0f, 42.0, " +42\n"},
        {"negative text", Value("-3"), true, -3, 0u, -3.0f, -3.0, "-3"},
        {"exponent text", Value("1e10"), true, INT_MAX, UINT_MAX, 1e10f, 1e10, "1e10"},
        {"true text", Value("true"), true, 1, 1u, 1.0f, 1.0, "true"},
        {"false text", Value("false"), false, 0, 0u, 0.0f, 0.0, "false"},
        {"zero text", Value("0"), false, 0, 0u, 0.0f, 0.0, "0"},
        {"word text", Value("abc"), false, 0, 0u, 0.0f, 0.0, "abc"},
        {"number then junk", Value("12.5px"), false, 0, 0u, 0.0f, 0.0, "12.5px"},
        {"empty text", Value(""), false, 0, 0u, 0.0f, 0.0, ""},
        {"null pointer text", Value(static_cast<const char*>(nullptr)), false, 0, 0u, 0.0f, 0.0, ""},
        {"vector", Value(ValueVector{Value(1)}), false, 0, 0u, 0.0f, 0.0, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), false, 0, 0u, 0.0f, 0.0, ""},
    };
    for (const ConversionRow& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.value.asBool(), row.asBool);
        EXPECT_EQ(row.value.asInt(), row.asInt);
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsigned);
        // The comparison is exact, which also works for the infinite float of the "huge double"
        // row.
        EXPECT_EQ(row.value.asFloat(), row.asFloat);
        EXPECT_EQ(row.value.asDouble(), row.asDouble);
        EXPECT_EQ(row.value.asString(), row.asString);
    }
}

TEST(ValueTest, NotANumberConvertsToZeroIntegers) {
    // NaN differs from itself, so it cannot go through the EXPECT_EQ calls of the conversion table
    // and is tested with isnan here.
    const Value nan(std::nan(""));
    EXPECT_EQ(nan.asInt(), 0);
    EXPECT_EQ(nan.asUnsignedInt(), 0u);
    EXPECT_TRUE(std::isnan(nan.asFloat()));
}

TEST(ValueTest, TypesAndNull) {
    EXPECT_TRUE(Value::Null.isNull());
    EXPECT_EQ(Value(true).getType(), Value::Type::BOOLEAN);
    EXPECT_EQ(Value(1).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(1.0f).getType(), Value::Type::FLOAT);
    EXPECT_EQ(Value(1.0).getType(), Value::Type::DOUBLE);
    EXPECT_EQ(Value("x").getType(), Value::Type::STRING);
    EXPECT_EQ(Value(ValueVector{}).getType(), Value::Type::VECTOR);
    EXPECT_EQ(Value(ValueMap{}).getType(), Value::Type::MAP);
}

TEST(ValueTest, ContainerAccessOnOtherTypes) {
    // On a const Value the accessors return an empty container for another type and leave the
    // value as it was.
    const Value text("hello");
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_EQ(text.getType(), Value::Type::STRING);

    Value none;
    // On a non-const Value the same call turns the value into an empty map first and returns a
    // reference to it, so the insertion sticks.
    none.asValueMap()["key"] = Value(5);
    ASSERT_EQ(none.getType(), Value::Type::MAP);
    EXPECT_EQ(none.asValueMap().at("key").asInt(), 5);

    Value number(2);
    // The number 2 is lost here: asking a non-const scalar for a vector replaces its content.
    number.asValueVector().push_back(Value("first"));
    ASSERT_EQ(number.getType(), Value::Type::VECTOR);
    EXPECT_EQ(number.asValueVector().front().asString(), "first");
}

TEST(ValueTest, NestedContainersCopyDeeply) {
    Value original(
        ValueMap{{"list", Value(ValueVector{Value(1), Value(ValueMap{{"name", Value("inner")}})})}});
    Value copy = original;
    // The change goes three levels down, so a copy that shared any inner container would alter the
    // original as well.
    copy.asValueMap()["list"].asValueVector()[1].asValueMap()["name"] = Value("changed");
    EXPECT_EQ(original.asValueMap().at("list").asValueVector()[1].asValueMap().at("name").asString(),
              "inner");
    EXPECT_NE(copy, original);
}

TEST(ValueTest, MovedFromValueIsNull) {
    Value source(ValueVector{Value(1), Value(2)});
    Value target(std::move(source));
    EXPECT_TRUE(source.isNull());  // moved-from values are documented as NONE
    EXPECT_EQ(target.asValueVector().size(), 2u);
    Value assigned;
    assigned = std::move(target);
    // Move assignment empties its source just as move construction does.
    EXPECT_TRUE(target.isNull());
    EXPECT_EQ(assigned.asValueVector().size(), 2u);
}

TEST(ValueTest, AssigningOwnElementReplacesTheContainer) {
    Value value(ValueVector{Value(ValueMap{{"k", Value("v")}}), Value(2)});
    // The right side refers to an element inside the vector that the assignment replaces.
    // Destroying the old vector before the element has been copied out would leave that reference
    // dangling.
    value = value.asValueVector()[0];
    ASSERT_EQ(value.getType(), Value::Type::MAP);
    EXPECT_EQ(value.asValueMap().at("k").asString(), "v");

    Value holder(ValueMap{{"inner", Value(ValueVector{Value(7)})}});
    // The same hazard with a move: the source lives in the map that holder gives up.
    holder = std::move(holder.asValueMap()["inner"]);
    ASSERT_EQ(holder.getType(), Value::Type::VECTOR);
    EXPECT_EQ(holder.asValueVector()[0].asInt(), 7);
}

TEST(ValueTest, EqualityIsTypeStrictAndDeep) {
    EXPECT_EQ(Value(), Value::Null);
    EXPECT_EQ(Value(1), Value(1));
    // Equal numbers are not enough: both convert to 1, but INTEGER and DOUBLE are different types.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_EQ(Value(ValueMap{{"a", Value(ValueVector{Value("x")})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value("x")})}}));
    EXPECT_NE(Value(ValueMap{{"a", Value(ValueVector{Value("x")})}}),
              Value(ValueMap{{"a", Value(ValueVector{Value("y")})}}));
    // Two empty containers of different types differ as well.
    EXPECT_NE(Value(ValueVector{}), Value(ValueMap{}));
}

}  // namespace
}  // namespace engine

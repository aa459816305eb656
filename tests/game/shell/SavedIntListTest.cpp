// The saved-list codec: the writers' widths, readers of any width, and texts the store may hold.
#include "game/shell/SavedIntList.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Runs tables of numbers and texts through the list writer and two readers. The lenient reader
// answers each text tried here with at least one number, putting 0 where a piece has no digits.
// The strict reader is also given the expected count and yields no result when the count or any
// single piece is wrong.
TEST(SavedIntListTest, WritersPadToTheirWidthAndEndEveryValueWithTheSeparator) {
    // The width counts the minus sign, so -1 at width 3 is "-01", and it is only a minimum: 1234
    // keeps its four digits.
    const struct {
        std::vector<int> values;
        int width;
        const char* text;
    } cases[] = {
        {{0, 2, 3}, 0, "0!2!3!"},
        {{0, 2, 3}, 1, "0!2!3!"},
        {{3, 7, 0}, 2, "03!07!00!"},
        {{1, 12}, 3, "001!012!"},
        {{-1, 5}, 3, "-01!005!"},
        {{1234}, 3, "1234!"},
        {{}, 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(writeSavedIntList(c.values, c.width), c.text) << c.text;
    EXPECT_EQ(writeSavedIntList({1, 2}, 0, ","), "1,2,");
}

// A leading separator yields a 0, but a run after a number is one cut: "!5!" gives 0 and 5,
// "5!!!6!" gives 5 and 6. Values beyond int stop at its limits.
TEST(SavedIntListTest, ReadersAcceptAnyWidthAndCutAtRunsOfSeparators) {
    const struct {
        const char* text;
        std::vector<int> values;
    } cases[] = {
        {"0!2!3!", {0, 2, 3}},
        {"001!012!", {1, 12}},
        {"03!07!00!", {3, 7, 0}},
        {"-01!005!", {-1, 5}},
        {"", {0}},
        {"!", {0}},
        {"!!", {0}},
        {"!5!", {0, 5}},
        {"5!!!6!", {5, 6}},
        {"5!6", {5, 6}},
        {"x!3!", {0, 3}},
        {"  7!+8!", {7, 8}},
        {"12ab!", {12}},
        {"99999999999!", {INT_MAX}},
        {"-99999999999!", {INT_MIN}},
    };
    for (const auto& c : cases) EXPECT_EQ(readSavedIntList(c.text), c.values) << '"' << c.text << '"';
}

TEST(SavedIntListTest, WellFormedListsHaveExactlyTheCountOfNumbers) {
    EXPECT_EQ(readWellFormedSavedIntList("001!-01!003!", 3), (std::vector<int>{1, -1, 3}));
    for (const char* text : {"", "001!002!", "001!002!003!004!", "001!x!003!", "001!!003!", "001!2a!003!"})
        EXPECT_FALSE(readWellFormedSavedIntList(text, 3)) << '"' << text << '"';
}

}  // namespace

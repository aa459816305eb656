/*
 * Checks the string helpers of KQUtils, mostly through tables whose rows pair an input with the
 * exact expected result. The rows concentrate on edges: empty text, missing or doubled separators,
 * values too wide or too large. Helpers that fill a vector append to it, and where a helper has
 * both a C string and a std::string form, several tests run both. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"

namespace {

using Strings = std::vector<std::string>;

// Each character of the separator argument counts on its own, so "; " splits at semicolons and
// spaces. A trailing run adds no empty item, but a leading one does: ",a" gives "" and "a", and
// ",,," a single "".
TEST(KQUtilsTextTest, SplitTreatsRunsOfSeparatorsAsOne) {
    struct Case {
        const char* text;
        const char* separators;
        Strings expected;
    } cases[] = {
        {"a,b,,c,", ",", {"a", "b", "c"}},  {",a", ",", {"", "a"}}, {"", ",", {""}}, {"abc", ",", {"abc"}},
        {"a; b;;c", "; ", {"a", "b", "c"}}, {",,,", ",", {""}},
    };
    for (const Case& c : cases) {
        Strings out;
        KQUtils::split(c.text, c.separators, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    // The output vector is not cleared, so a caller that reuses one must empty it first.
    Strings kept{"old"};
    KQUtils::split(std::string("x|y"), "|", kept);
    EXPECT_EQ(kept, (Strings{"old", "x", "y"}));
}

// The in-place form reports whether it found anything and leaves the text alone if not; the other
// form returns the changed copy.
TEST(KQUtilsTextTest, ReplaceChangesOnlyTheFirstOccurrence) {
    std::string s = "a-b-c";
    EXPECT_TRUE(KQUtils::replace(s, "-", "+"));
    EXPECT_EQ(s, "a+b-c");
    EXPECT_FALSE(KQUtils::replace(s, "?", "!"));
    EXPECT_EQ(s, "a+b-c");
    EXPECT_EQ(KQUtils::replace("game/json/a.json", "json", "csb"), "game/csb/a.json");
}

// After each replacement the search begins again at the front, so "aab" with "ab" to "b" goes to
// "ab" and then to "b". A single pass would stop at "ab".
TEST(KQUtilsTextTest, ReplaceAllRestartsAtTheBeginningUnlessTheReplacementHoldsTheSearch) {
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", "", "abc"},
        // A restart finds the occurrence that the first replacement made.
        {"aab", "ab", "b", "b"},
        {"xxxx", "xx", "x", "x"},
        {"hello", "z", "y", "hello"},
        // Empty search: nothing to find.
        {"abc", "", "z", "abc"},
        // The replacement holds the search: one left-to-right pass instead of an endless loop.
        {"xx", "x", "xx", "xxxx"},
        {"a-a", "a", "[a]", "[a]-[a]"},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        // True means the work ran to its end, not that something was replaced: "hello" without a
        // "z" also returns true.
        EXPECT_TRUE(KQUtils::replaceAll(s, c.find, c.with));
        EXPECT_EQ(s, c.expected) << c.text << " / " << c.find << " / " << c.with;
        EXPECT_EQ(KQUtils::replaceAll(c.text, c.find, c.with), c.expected);
    }
}

TEST(KQUtilsTextTest, ReplaceAllStopsWhenReplacementsKeepRecreatingTheSearch) {
    // Each "ab" -> "bbaa" leaves a new "ab" behind: the restart rule alone would never end.
    std::string s = "aab";
    // The text grows from "aab" to "abbaa" to "bbaabaa", with another "ab" each time. The call
    // gives up, returns false and logs it.
    EXPECT_FALSE(KQUtils::replaceAll(s, "ab", "bbaa"));
    EXPECT_TRUE(engine::Log::contains("replaceAll"));
    // A replacement that makes new matches only a few times still runs to the end.
    std::string finite = "aab";
    // Three replacements end this one: "abba", "bbaba", "bbbbaa".
    EXPECT_TRUE(KQUtils::replaceAll(finite, "ab", "bba"));
    EXPECT_EQ(finite, "bbbbaa");
}

// An empty affix matches any text, and one longer than the text matches none.
TEST(KQUtilsTextTest, PrefixSuffixAndEquality) {
    struct Case {
        const char* s;
        const char* affix;
        bool starts, ends;
    } cases[] = {
        {"button/play.png", "button/", true, false},
        {"button/play.png", ".png", false, true},
        {"abcabc", "abc", true, true},
        {"ab", "abc", false, false},
        {"abc", "", true, true},
        {"", "a", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KQUtils::startWith(c.s, c.affix), c.starts) << c.s << " " << c.affix;
        EXPECT_EQ(KQUtils::startWith(std::string(c.s), c.affix), c.starts);
        EXPECT_EQ(KQUtils::endWith(c.s, c.affix), c.ends) << c.s << " " << c.affix;
        EXPECT_EQ(KQUtils::endWith(std::string(c.s), c.affix), c.ends);
    }
    EXPECT_TRUE(KQUtils::equals("6-2", "6-2"));
    EXPECT_FALSE(KQUtils::equals(std::string("6-2"), "6-20"));
}

// The minus sign counts towards the width, so -7 at width 3 becomes "-07". The width is a minimum:
// 123 at width 2 keeps its three digits.
TEST(KQUtilsTextTest, StringAddIntPadsToTheWidth) {
    struct Case {
        int n, width;
        const char* expected;
    } cases[] = {{7, 3, "k007"}, {42, 1, "k42"}, {123, 2, "k123"}, {-7, 3, "k-07"}, {0, 1, "k0"}};
    for (const Case& c : cases) {
        std::string s = "k";
        KQUtils::stringAddInt(s, c.n, c.width);
        EXPECT_EQ(s, c.expected);
    }
    EXPECT_EQ(KQUtils::stringAddInt("_utilsTimer", 3, 1), "_utilsTimer3");
    // Wider than any fixed buffer the number could need.
    EXPECT_EQ(KQUtils::stringAddInt("", 5, 40), std::string(39, '0') + "5");
}

// A comma in the first place of an item does not end it. In "1,,2" the second item is therefore
// ",2", which reads as 0, and the 2 is lost. A trailing comma adds a 0, while empty text adds
// nothing.
TEST(KQUtilsTextTest, ParseIntStringReadsItemsOfAtLeastOneCharacter) {
    struct Case {
        const char* text;
        std::vector<int> expected;
    } cases[] = {
        {"12,345,6", {12, 345, 6}}, {"", {}}, {"7", {7}}, {",5", {0}}, {"1,,2", {1, 0}}, {"1,2,", {1, 2, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int> out;
        KQUtils::parseIntString(c.text, out);
        EXPECT_EQ(out, c.expected) << c.text;
    }
    std::vector<int> kept{9};
    KQUtils::parseIntString("3", kept);
    EXPECT_EQ(kept, (std::vector<int>{9, 3}));
}

// The first and last characters are dropped whatever they are, so braces and parentheses both
// work.
TEST(KQUtilsTextTest, ParsePositionReadsBetweenTheEnclosingCharacters) {
    struct Case {
        const char* text;
        float x, y;
    } cases[] = {
        {"{1.5,2}", 1.5f, 2}, {"(-3,40.25)", -3, 40.25f}, {"{,}", 0, 0}, {"12", -1, -1}, {"", -1, -1}};
    for (const Case& c : cases) {
        // Starting at -1 shows that text without a comma leaves both outputs untouched, whereas
        // "{,}" writes zeros.
        float x = -1, y = -1;
        KQUtils::parsePositionCString(c.text, x, y);
        EXPECT_FLOAT_EQ(x, c.x) << c.text;
        EXPECT_FLOAT_EQ(y, c.y) << c.text;
    }
    float x = 0, y = 0;
    KQUtils::parsePositionString("{384,681}", x, y);
    EXPECT_EQ(engine::Vec2(x, y), engine::Vec2(384, 681));
}

// Two bars are required, otherwise the result is black. An empty last part still counts as 0, and
// 256 wraps to 0 because only the low byte is kept.
TEST(KQUtilsTextTest, ParseColorStringKeepsTheLowByte) {
    struct Case {
        const char* text;
        engine::Color3B expected;
    } cases[] = {
        {"255|128|0", {255, 128, 0}},    {"256|1|2", {0, 1, 2}},       {"1|2|", {1, 2, 0}},
        {"1|2", engine::Color3B::BLACK}, {"", engine::Color3B::BLACK},
    };
    for (const Case& c : cases) EXPECT_EQ(KQUtils::parseColorString(c.text), c.expected) << c.text;
}

}  // namespace

/*
 * Pins down how scene-file JSON is parsed, looked up and converted. A text goes through
 * JsonDocument::parse, which gives null on failure; on success the root is a Json value from which
 * lookups and items lead to further Json values. The tests keep the document in a local variable
 * while they read from it. An absent value can be queried like any other, so chains of lookups
 * need no checks. Error tests clear the captured log and then search it for the expected text. The
 * file tests add a search path and read through KQLayerJson.
 */
#include "framework/scene/Json.h"

#include <gtest/gtest.h>

// The reader before the error texts, as the code under test includes them.
#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/scene/KQLayerJson.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/support/EngineTest.h"

namespace {

std::unique_ptr<JsonDocument> parse(const std::string& text) {
    return JsonDocument::parse(text.data(), text.size(), "test");
}

TEST(JsonTest, MembersMatchWithoutLetterCaseAndTheFirstWins) {
    auto document = parse(R"({"Name": "first", "name": "second", "NAME": "third", "other": 1})");
    ASSERT_TRUE(document);
    const Json root = document->root();
    for (const char* key : {"name", "NAME", "nAmE", "Name"}) {
        SCOPED_TRACE(key);
        EXPECT_STREQ(root.getString(key), "first");
        EXPECT_STREQ(root.get(key).key(), "Name");
    }
    // Neither the start of a key nor a key with a letter added is a match.
    EXPECT_TRUE(root.get("nam").isAbsent());
    EXPECT_TRUE(root.get("names").isAbsent());
}

TEST(JsonTest, KeysOfEveryLengthFoldOnlyAsciiLetters) {
    // Keys shorter than, as long as and longer than the word a lookup compares first; the bytes
    // next to the letter ranges and a byte whose low bits are a capital do not fold.
    auto document =
        parse(R"({"a": 1, "Ab": 2, "aBc": 3, "abcD": 4, "ABCDEFG": 7, "AbCdEfGh": 8, "abcdefghI": 9,)"
              R"( "abcdefghiJKLMNOP": 16, "abcdefghiJKLMNOQ": 17, "@[": 20, )"
              "\"\xC1\": 21, "
              R"("k\u0000x": 22})");
    ASSERT_TRUE(document);
    const Json root = document->root();
    // In ASCII a capital and its small letter differ by the bit 0x20. Setting that bit blindly
    // would turn the bytes 0x40 0x5B of "@[" into 0x60 0x7B, and 0xC1 into 0xE1, so the lookups
    // with those bytes must find nothing. "abcdefgh!" and "abcdefghI" agree in the first eight
    // bytes and differ in the ninth.
    const struct {
        const char* key;
        int value;  // 0: absent
    } cases[] = {{"A", 1},
                 {"ab", 2},
                 {"ABC", 3},
                 {"ABCd", 4},
                 {"abcdefg", 7},
                 {"ABCDEFGH", 8},
                 {"ABCDEFGHi", 9},
                 {"ABCDEFGHIjklmnop", 16},
                 {"abcdefghijklmnoq", 17},
                 {"abcdefghijklmnor", 0},
                 {"abcdefgh!", 0},
                 {"@[", 20},
                 {"`{", 0},
                 {"\xC1", 21},
                 {"\xE1", 0},
                 {"k", 0},
                 {"abcdefghi", 9},
                 {"abcdefgi", 0},
                 {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The default 0 stands for a missing key, so no member of the text has the value 0.
        EXPECT_EQ(root.getInt(c.key, 0), c.value);
    }
    // This key holds three bytes: k, NUL and x. Its full length takes part in the match, so the
    // lookup of "k" above finds nothing although the key reads as "k" when taken as a C string.
    EXPECT_STREQ(root.itemAt(11).key(), "k");  // the key as written, up to its NUL
}

TEST(JsonTest, KeysFoundTogetherAreWhatEachLookupFinds) {
    // Two keys of one key bit, so that a member of that bit is tried against both.
    std::string same[2] = {"k0"};
    // The bit comes from the folded start of the key and its length, so different keys can share
    // one, and equal bits still call for a comparison of the keys themselves.
    const auto bitOf = [](const std::string& key) {
        return Json::keyBit(Json::foldedPrefix(key.data(), key.size()), key.size());
    };
    for (int i = 1; same[1].empty(); ++i)
        if (bitOf("k" + std::to_string(i)) == bitOf(same[0])) same[1] = "k" + std::to_string(i);
    // Some entries fold to the same key, one is empty and one occurs in no text, and each slot
    // must still get its own answer. The c_str pointers stay valid because the strings are not
    // changed after this.
    const char* const keys[] = {"Name",    "name", "AnchorPoint",   "anchorpoinT",   "AnchorPoinX",
                                "Missing", "",     same[0].c_str(), same[1].c_str(), "Tag"};
    const JsonKeySet set(keys);
    ASSERT_EQ(set.size(), std::size(keys));
    const std::string texts[] = {
        R"({"NAME": 1, "Name": 2, "anchorPOINT": 3, "AnchorPoint": 4, "AnchorPoinY": 5, ")" + same[1] +
            R"(": 6, ")" + same[0] + R"(": 7, "": 8, "tag": 9, "Tag": 10})",
        R"({"Other": 1, "AnchorPointX": 2, "Nam": 3})",
        "{}",
        R"(["Name", "Tag"])",
        "7",
    };
    for (const std::string& text : texts) {
        auto document = parse(text);
        ASSERT_TRUE(document) << text;
        // The second value is what "Name" finds: the number 1 in the first text and an absent
        // value in the others, so findEach also runs on values without members.
        for (const Json value : {document->root(), document->root()["Name"]}) {
            Json found[std::size(keys)];
            value.findEach(set, found);
            for (size_t i = 0; i < std::size(keys); ++i) {
                const Json expected = value.get(keys[i]);
                // key() gives a pointer, so this compares addresses: both ways must land on the
                // same member, not just on an equal spelling. In the first text "Name" finds the
                // member with value 1, although the one after it matches letter for letter.
                EXPECT_EQ(found[i].key(), expected.key()) << text << " " << keys[i];
                EXPECT_EQ(found[i].asInt(), expected.asInt()) << text << " " << keys[i];
                EXPECT_EQ(found[i].isAbsent(), expected.isAbsent()) << text << " " << keys[i];
            }
        }
    }
}

TEST(JsonTest, ObjectsWithMoreKeysThanKeyBitsFindEveryKey) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i)
        text += (i ? ", \"Member" : "\"Member") + std::to_string(i) + "\": " + std::to_string(i);
    auto document = parse(text + "}");
    ASSERT_TRUE(document);
    const Json root = document->root();
    // The default -1 keeps a missing key apart from Member0, whose value is 0. Member1 is also the
    // start of Member10 to Member19, so a match has to cover the whole key.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(root.getInt(("MEMBER" + std::to_string(i)).c_str(), -1), i);
    EXPECT_TRUE(root.get("member100").isAbsent());
    EXPECT_TRUE(root["Member1"].get("x").isAbsent());  // a number has no keys
}

struct ParseErrorCase {
    std::string text;
    const char* logged;  // the error and where the parse stopped, as the log line gives them
};

// GoogleTest calls this to print the parameter. The cut to 24 bytes keeps the text of 300 brackets
// short.
void PrintTo(const ParseErrorCase& c, std::ostream* os) {
    *os << kqtest::caseName(c.text.substr(0, 24).c_str());
}

class JsonParseErrorTest : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(JsonParseErrorTest, TheLogLineNamesTheErrorAndItsByte) {
    // Without this, a line logged by an earlier case could satisfy the search.
    engine::Log::clearCaptured();
    EXPECT_EQ(parse(GetParam().text), nullptr);
    EXPECT_TRUE(engine::Log::contains(GetParam().logged)) << GetParam().logged;
}

// Bytes count from 0: in "[1, 2,]" the bracket that stands where a value should is byte 6. A
// leading byte-order mark is left out of the count, so the text with the mark, a stray 0xBB and a
// brace fails at byte 2 and not at 5.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonParseErrorTest,
    ::testing::Values(ParseErrorCase{"", "(The document is empty. at byte 0)"},
                      ParseErrorCase{"{", "(Missing a name for object member. at byte 1)"},
                      ParseErrorCase{"[1, 2,]", "(Invalid value. at byte 6)"},
                      ParseErrorCase{"{} trailing",
                                     "(The document root must not be followed by other values. at byte 3)"},
                      ParseErrorCase{R"(["a\x"])", "(Invalid escape character in string. at byte 3)"},
                      // What is left of a second byte-order mark is skipped byte by byte and counted.
                      ParseErrorCase{"\xEF\xBB\xBF\xBB{", "(Missing a name for object member. at byte 2)"},
                      // Deeper than the recursive parse goes, and broken past that depth.
                      ParseErrorCase{std::string(300, '[') + "}", "(Invalid value. at byte 300)"}));

TEST(JsonTest, LookupsInAbsentOrNonObjectValuesGiveAbsentValues) {
    auto document = parse(R"({"list": [1, 2], "text": "x"})");
    const Json root = document->root();
    EXPECT_TRUE(root["missing"]["deeper"].isAbsent());
    // A key made of digits is not taken as an index into the array.
    EXPECT_TRUE(root["list"]["0"].isAbsent());
    EXPECT_TRUE(root["text"]["x"].isAbsent());
    EXPECT_EQ(root["missing"].size(), 0);
    EXPECT_EQ(root["missing"].getInt("x", 7), 7);
    EXPECT_EQ(root["text"].size(), 0);
}

// One member value and what the four getters make of it. The default serves a missing member
// alone; a member of the wrong type gives null, 0 or false instead.
struct ReadCase {
    const char* value;  // JSON text of the member "v"; null: no member
    const char* text;   // getString with default "def"; null: none
    int integer;        // getInt with default -7
    float number;       // getFloat with default -7.5
    bool boolean;       // getBool with default true
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << (c.value ? kqtest::caseName(c.value) : "missing");
}

class JsonReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonReadTest, ReadsEachTypeByTheSceneFileRules) {
    const ReadCase& c = GetParam();
    const std::string text = c.value ? std::string(R"({"v": )") + c.value + "}" : "{}";
    auto document = parse(text);
    ASSERT_TRUE(document);
    const Json root = document->root();
    if (c.text)
        EXPECT_STREQ(root.getString("v", "def"), c.text);
    else
        EXPECT_EQ(root.getString("v", "def"), nullptr);
    EXPECT_EQ(root.getInt("v", -7), c.integer);
    EXPECT_FLOAT_EQ(root.getFloat("v", -7.5f), c.number);
    EXPECT_EQ(root.getBool("v", true), c.boolean);
}

// The values past the int range show that the result is clamped and not wrapped: 4294967296 is 2
// to the 32nd and would wrap to 0, and 2147483648 would wrap to INT_MIN.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonReadTest,
    ::testing::Values(ReadCase{nullptr, "def", -7, -7.5f, true},    // missing: the defaults
                      ReadCase{"12.7", nullptr, 12, 12.7f, false},  // truncated toward zero
                      ReadCase{"-12.7", nullptr, -12, -12.7f, false},
                      ReadCase{"3", nullptr, 3, 3, false},  // the number 1 is no boolean
                      ReadCase{"1", nullptr, 1, 1, false},
                      ReadCase{"true", nullptr, 1, 1, true},  // true reads as 1
                      ReadCase{"false", nullptr, 0, 0, false}, ReadCase{"null", nullptr, 0, 0, false},
                      ReadCase{R"("true")", "true", 0, 0, false},  // a string is no number or boolean
                      ReadCase{"[1]", nullptr, 0, 0, false}, ReadCase{"1e20", nullptr, INT_MAX, 1e20f, false},
                      ReadCase{"-1e20", nullptr, INT_MIN, -1e20f, false},
                      // Integers past the int range: held inside it, the float as near as it gets.
                      ReadCase{"2147483647", nullptr, INT_MAX, 2147483647.0f, false},
                      ReadCase{"2147483648", nullptr, INT_MAX, 2147483648.0f, false},
                      ReadCase{"-2147483649", nullptr, INT_MIN, -2147483649.0f, false},
                      ReadCase{"4294967296", nullptr, INT_MAX, 4294967296.0f, false},
                      ReadCase{"-9223372036854775808", nullptr, INT_MIN, -9223372036854775808.0f, false}));

TEST(JsonTest, ItemsOfArraysAndObjectsInFileOrder) {
    auto document = parse(R"({"list": [10, 20, 30], "object": {"b": 1, "a": 2}, "empty": []})");
    const Json root = document->root();
    const Json list = root["list"];
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.itemAt(-1).asInt(), 10);  // 0 or less: the first
    EXPECT_EQ(list.itemAt(0).asInt(), 10);
    EXPECT_EQ(list.itemAt(2).asInt(), 30);
    EXPECT_TRUE(list.itemAt(3).isAbsent());
    // An item of an array has no key, which reads as null and not as an empty string.
    EXPECT_EQ(list.itemAt(1).key(), nullptr);
    EXPECT_STREQ(root["object"].itemAt(0).key(), "b");
    EXPECT_EQ(root["object"].itemAt(1).asInt(), 2);
    EXPECT_TRUE(root["empty"].itemAt(0).isAbsent());
    EXPECT_EQ(KQLayerJson::Json_getItemAt(list, 1).asInt(), 20);
    EXPECT_STREQ(root.itemAt(0).key(), "list");
}

TEST(JsonTest, BrokenOrEmptyTextsGiveNoDocumentAndALogLine) {
    for (const char* text : {"", "   ", "{", R"({"a": })", "[1, 2,]", "{} trailing"}) {
        SCOPED_TRACE(text);
        engine::Log::clearCaptured();
        EXPECT_EQ(JsonDocument::parse(text, std::strlen(text), "broken.json"), nullptr);
        EXPECT_TRUE(engine::Log::contains("broken.json"));
    }
    // The length claims four bytes behind a null pointer, so the pointer has to be checked before
    // a byte is read.
    EXPECT_EQ(JsonDocument::parse(nullptr, 4, "null.json"), nullptr);
}

TEST(JsonTest, DeepNestingParsesWithoutExhaustingTheStack) {
    // A parser that called itself for each bracket would need 200000 nested calls, so a text like
    // this has to be parsed without recursion.
    const int depth = 200000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    auto document = parse(text);
    ASSERT_TRUE(document);
    Json value = document->root();
    // One step fewer than the depth, so value ends on the innermost array, which is empty.
    for (int i = 0; i < depth - 1; ++i) value = value.itemAt(0);
    EXPECT_TRUE(value.isArray());
    EXPECT_EQ(value.size(), 0);
}

TEST(JsonTest, StringsDecodeAndFailAtTheSameBytesWhereverTheirStopByteFalls) {
    // Plain runs of every length across two 8-byte words, with a 2-byte letter among them, before
    // and after the byte that ends the run.
    const std::string letters =
        "abc\xC3\xA9"
        "defghijklmnopqrstuvwxyz";
    for (size_t before = 0; before <= 18; ++before) {
        for (size_t after = 0; after <= 10; ++after) {
            // The cut ignores letter borders: a run of 4 bytes ends in the middle of the 2-byte
            // letter. The lone 0xC3 is expected back unchanged, so decoding does not reject broken
            // UTF-8.
            const std::string a = letters.substr(0, before), b = letters.substr(0, after);
            SCOPED_TRACE(std::to_string(before) + " + " + std::to_string(after));
            const struct {
                std::string text;
                std::string value;
            } decoded[] = {
                {"[\"" + a + "\"]", a},
                {"[\"" + a + "\\n" + b + "\"]", a + "\n" + b},
                {"[\"" + a + "\\\"" + b + "\\u00e9\"]", a + "\"" + b + "\xC3\xA9"},
            };
            // The runs end in three ways: at the closing quote, at an escaped line feed and at an
            // escaped quote. The last text also has an escape for U+00E9, which decodes to the two
            // bytes 0xC3 0xA9.
            for (const auto& c : decoded) {
                auto document = parse(c.text);
                ASSERT_TRUE(document) << c.text;
                EXPECT_EQ(document->root().itemAt(0).asString(), c.value) << c.text;
            }
            const size_t stop = 2 + before;  // the byte after the opening bracket, quote and run
            // A control byte, a NUL and the end of the text each stop the string at that byte.
            // With the run "abc" the bracket and the quote are bytes 0 and 1, the run is 2 to 4,
            // and the parse fails at 5.
            const struct {
                std::string text;
                std::string logged;
            } broken[] = {
                {"[\"" + a + "\x01" + b + "\"]", "Invalid escape character in string."},
                {"[\"" + a + std::string(1, '\0') + b + "\"]", "Missing a closing quotation mark in string."},
                {"[\"" + a, "Missing a closing quotation mark in string."},
            };
            for (const auto& c : broken) {
                engine::Log::clearCaptured();
                EXPECT_EQ(parse(c.text), nullptr);
                const std::string logged = "(" + c.logged + " at byte " + std::to_string(stop) + ")";
                EXPECT_TRUE(engine::Log::contains(logged.c_str())) << logged;
            }
        }
    }
}

TEST(JsonTest, EveryCutOfATextFailsWhereRapidJsonsOwnParseDoes) {
    // Texts cut after every byte, and with a stray byte at the cut, against RapidJSON's document
    // read from a memory stream: the error and its byte, or the same acceptance. The second text
    // nests deeper than the recursive parse goes.
    const std::string rich =
        R"({"a\"b\u00e9\ud83d\ude00": [1, -0, 1.5e-3, -12.25E+2, 0.1, true, false, null, "x\\y\n\/"],)"
        R"( "o": {"k": {}}, "e": [], "n": -2147483649})";
    for (const std::string& whole : {rich, std::string(130, '[') + rich + std::string(130, ']')}) {
        for (size_t cut = 0; cut <= whole.size(); ++cut) {
            // The empty stray gives the plain cut. The others can close a string, start an escape,
            // close an object or be out of place, depending on where the cut falls.
            for (const char* stray : {"", "\"", "\\", "}", "x", "\x01"}) {
                const std::string text = whole.substr(0, cut) + stray;
                rapidjson::MemoryStream memory(text.data(), text.size());
                rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(memory);
                rapidjson::Document reference;
                // With the iterative flag the reference does not recurse through the 130 brackets
                // either.
                reference.ParseStream<rapidjson::kParseIterativeFlag>(stream);
                engine::Log::clearCaptured();
                const bool parsed = parse(text) != nullptr;
                ASSERT_EQ(parsed, !reference.HasParseError()) << text;
                if (parsed) continue;
                const std::string logged = std::string("(") +
                                           rapidjson::GetParseError_En(reference.GetParseError()) +
                                           " at byte " + std::to_string(reference.GetErrorOffset()) + ")";
                ASSERT_TRUE(engine::Log::contains(logged.c_str())) << text << " " << logged;
            }
        }
    }
}

TEST(JsonTest, AByteOrderMarkIsSkipped) {
    const std::string text = "\xEF\xBB\xBF{\"a\": 1}";
    auto document = parse(text);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().getInt("a", 0), 1);
}

class JsonFileTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lets the tests name a file without its directory, since write puts the files in the
        // writable path.
        engine::FileUtils::instance().addSearchPath(writablePath());
    }
    void write(const std::string& name, const std::string& text) {
        // A failed ASSERT_TRUE returns from this helper but not from the test that called it.
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(text, writablePath() + name));
    }
};

TEST_F(JsonFileTest, ReadsFilesThroughTheSearchPaths) {
    write("scene.json", R"({"WIDGETTREE": {}})");
    auto document = KQLayerJson::readJsonFromFile("scene.json");
    ASSERT_TRUE(document);
    EXPECT_TRUE(KQLayerJson::isJson1x(document->root()));  // keys ignore letter case
    // The raw bytes of the file, with braces, quotes, colon and space, come to 18.
    EXPECT_EQ(KQLayerJson::readJsonFileData("scene.json").size(), 18u);
}

TEST_F(JsonFileTest, MissingEmptyAndBrokenFilesGiveNoTreeAndALogLine) {
    write("empty.json", "");
    write("broken.json", R"({"Content": )");
    for (const char* name : {"missing.json", "empty.json", "broken.json"}) {
        SCOPED_TRACE(name);
        engine::Log::clearCaptured();
        EXPECT_EQ(KQLayerJson::readJsonFromFile(name), nullptr);
        EXPECT_TRUE(engine::Log::contains(name));
    }
    EXPECT_TRUE(KQLayerJson::readJsonFileData("missing.json").empty());
}

TEST_F(JsonFileTest, ARootWithoutWidgetTreeIsNot1x) {
    // The key has to be a member of the root itself: the second text has it in an object inside an
    // array, the third one level down.
    for (const char* text :
         {R"({"Content": {}})", R"([{"widgetTree": {}}])", R"({"a": {"widgetTree": 1}})"}) {
        SCOPED_TRACE(text);
        auto document = parse(text);
        ASSERT_TRUE(document);
        EXPECT_FALSE(KQLayerJson::isJson1x(document->root()));
    }
}

}  // namespace

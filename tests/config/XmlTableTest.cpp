#include "config/XmlTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/config/ConfigTest.h"
#include "tests/support/TempDirectory.h"

namespace configtest {
namespace {

namespace fs = std::filesystem;

/// Writes XML files into a temporary folder that stands first in the search paths.
class XmlTableTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        engine::FileUtils::instance().addSearchPath(_folder.path(), true);
    }

    void write(const std::string& name, const std::string& content) {
        const fs::path path = fs::path(_folder.path()) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        engine::FileUtils::instance().purgeCachedEntries();
    }

    /// Writes a table file and parses it.
    XmlTable& parse(const std::string& content) {
        write("table.xml", content);
        _table = std::make_unique<XmlTable>();
        _table->parse("table.xml");
        return *_table;
    }

    const std::string& folder() const { return _folder.path(); }

private:
    enginetest::TempDirectory _folder{"fs-config"};
    std::unique_ptr<XmlTable> _table;
};

std::vector<std::string> rowKeys(const XmlTable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, row] : table.queryAttributes()) keys.push_back(key);
    return keys;
}

TEST_F(XmlTableTest, RowsAreChildElementsKeyedByTheirFirstAttribute) {
    XmlTable& table = parse(
        "<?xml version=\"1.0\"?><!-- tuning --><XML_TABLE>"
        "<Row Key=\"b\" data=\"first\"/><Other Key=\"a\" data=\" x &amp; y \"/>"
        "<Row/><Row Key=\"b\" data=\"second\"/><Row data=\"keyless\"/></XML_TABLE>");
    EXPECT_EQ(rowKeys(table), (std::vector<std::string>{"a", "b", "keyless"}));
    ASSERT_NE(table.queryAttribute("b"), nullptr);
    EXPECT_EQ(table.queryAttribute("b")->convertToString("data"), "first");
    EXPECT_EQ(table.queryAttribute("a")->convertToString("data"), " x & y ");
    EXPECT_EQ(table.queryAttribute("keyless")->convertToString("Key"), "");
    EXPECT_EQ(table.queryAttribute("c"), nullptr);
    EXPECT_EQ(table.queryAttributes().size(), 3u);
}

TEST_F(XmlTableTest, UnreadableFilesGiveNoRowsAndALogLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wrong root", "<TABLE><Row Key=\"a\"/></TABLE>"},
        {"root not first", "<Other/><xml_table><Row Key=\"a\"/></xml_table>"},
        {"not XML", "Key=a"},
        {"unclosed", "<XML_TABLE><Row Key=\"a\"/>"},
        // tinyxml2 rejects a repeated attribute name, so the whole file is unreadable.
        {"repeated attribute",
         "<XML_TABLE><Row Key=\"a\" data=\"1\" data=\"2\"/><Row Key=\"b\"/></XML_TABLE>"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        engine::Log::clearCaptured();
        EXPECT_TRUE(parse(content).queryAttributes().empty());
        EXPECT_TRUE(engine::Log::contains("table.xml")) << "no log line";
    }
    XmlTable missing;
    missing.parse("configXml/NoSuchTable.xml");
    EXPECT_TRUE(missing.queryAttributes().empty());
    EXPECT_TRUE(engine::Log::contains("NoSuchTable.xml"));
}

TEST_F(XmlTableTest, ConversionsReadTheLeadingNumber) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"7.5", 7, 7.5f, true},
        {"", 0, 0.0f, false},
        {"  -12abc", -12, -12.0f, true},
        {"abc", 0, 0.0f, false},
        {"+3", 3, 3.0f, true},
        {"0", 0, 0.0f, false},
        {"2", 2, 2.0f, true},
        {"true", 0, 0.0f, true},
        {"TRUE", 0, 0.0f, false},
        {"false", 0, 0.0f, false},
        {"1e2", 1, 100.0f, true},
        {" .25x", 0, 0.25f, false},
        {"0.9", 0, 0.9f, false},
        {"99999999999", INT_MAX, 99999999999.0f, true},
        {"-99999999999", INT_MIN, -99999999999.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlTableAttributes row;
        row.add("v", c.text);
        EXPECT_EQ(row.convertToInt("v"), c.asInt);
        EXPECT_FLOAT_EQ(row.convertToFloat("v"), c.asFloat);
        EXPECT_EQ(row.convertToBool("v"), c.asBool);
    }
    XmlTableAttributes empty;
    EXPECT_EQ(empty.convertToString("v"), "");
    EXPECT_EQ(empty.convertToInt("v"), 0);
    EXPECT_EQ(empty.convertToFloat("v"), 0.0f);
    EXPECT_FALSE(empty.convertToBool("v"));
}

TEST_F(XmlTableTest, TablesConvertTheirFieldsAndKeepTheFirstRowOfAKey) {
    write("configXml/DrinkSceneConfig.xml",
          "<XML_TABLE><Row Key=\"half\" data=\"7.5\"/><Row Key=\"empty\" data=\"\"/><Row Key=\"missing\"/>"
          "<Row data=\"4\" Key=\"x\"/><Row data=\"5\" Key=\"x\"/><Row data=\"6\"/><Row "
          "data=\"7\"/></XML_TABLE>");
    useLanguage(1);
    using Drinks = ConfigDataTemplateXml<DrinkSceneConfig>;
    EXPECT_EQ(Drinks::find("half")->data, 7);
    EXPECT_EQ(Drinks::find("empty")->data, 0);
    EXPECT_EQ(Drinks::find("missing")->data, 0);
    // Rows are keyed by their first attribute in the file ("4" and "5") but by Key in the table.
    EXPECT_EQ(Drinks::find("x")->data, 4);
    ASSERT_NE(Drinks::find(""), nullptr);
    EXPECT_EQ(Drinks::find("")->data, 6);
    EXPECT_EQ(Drinks::mapdata.size(), 5u);

    write("configXml/ClothSceneConfig.xml",
          "<XML_TABLE><Row Key=\"cutCloth\" dataFloat=\"0.35\"/></XML_TABLE>");
    const ClothSceneConfig* cloth = ConfigDataTemplateXml<ClothSceneConfig>::find("cutCloth");
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->data, "");
    EXPECT_FLOAT_EQ(cloth->dataFloat, 0.35f);
}

TEST_F(XmlTableTest, UnreadableTableCountsAsBuiltUntilTheLanguageChanges) {
    write("configXml/MusicDanceSceneConfig.xml", "<XML_TABLE><Row Key=\"a\" data=\"1\"");
    useLanguage(1);
    using Music = ConfigDataTemplateXml<MusicDanceSceneConfig>;
    EXPECT_EQ(Music::find("001levelTime"), nullptr);
    EXPECT_TRUE(Music::isInstance);

    write("configXml/MusicDanceSceneConfig.xml", "<XML_TABLE><Row Key=\"a\" data=\"1.5\"/></XML_TABLE>");
    EXPECT_EQ(Music::find("a"), nullptr) << "read again without a language change";
    useLanguage(0);
    ASSERT_NE(Music::find("a"), nullptr);
    EXPECT_FLOAT_EQ(Music::find("a")->data, 1.5f);
}

TEST_F(XmlTableTest, MessageFileFollowsTheLanguageName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Chinese", "configXml/MessageTemplate_Chinese.xml"},
        {"Korean", "configXml/MessageTemplate_Korean.xml"},
        {"English", "configXml/MessageTemplate.xml"},
        {"Default", "configXml/MessageTemplate.xml"},
        {"chinese", "configXml/MessageTemplate.xml"},
        {"None", "configXml/MessageTemplate.xml"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(messageTemplateFile(name), file) << name;
}

TEST_F(XmlTableTest, LanguageFolderFirstInTheSearchPathsWins) {
    write("zh-cn/configXml/MessageTemplate_Chinese.xml",
          "<XML_TABLE><MessageTemplate Key=\"pause:title\" Text=\"from the folder\"/></XML_TABLE>");
    engine::FileUtils::instance().addSearchPath(folder() + "zh-cn/", true);
    using Messages = ConfigDataTemplateXml<MessageTemplate>;

    useLanguage(1);
    EXPECT_EQ(Messages::find("pause:title")->Text, "from the folder");
    EXPECT_EQ(Messages::mapdata.size(), 1u);

    useLanguage(8);  // the sample pack's Korean file
    EXPECT_EQ(Messages::find("pause:title")->Text, "일시 정지");
    useLanguage(0);
    EXPECT_EQ(Messages::find("pause:title")->Text, "Paused");
    useLanguage(6);
    EXPECT_EQ(Messages::find("pause:title")->Text, "Paused");
}

}  // namespace
}  // namespace configtest

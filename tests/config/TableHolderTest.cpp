#include <gtest/gtest.h>

#include <utility>

#include "config/ConfigDataTemplate.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/config/ConfigTest.h"

namespace configtest {

/// A table whose rows record the language they were built for and their place in the build order;
/// its key "b" comes twice.
struct ProbeRow {
    std::string key;
    std::string language;
    int buildIndex = 0;

    static inline int builds = 0;
    static void InitData();
};

void ProbeRow::InitData() {
    using Holder = ConfigDataTemplate<ProbeRow>;
    if (!Holder::beginBuild()) return;
    ++builds;
    int index = 0;
    for (const char* key : {"b", "a", "b"}) {
        Holder::insert(key, std::make_unique<ProbeRow>(ProbeRow{key, Holder::lastLoadLanguage, index++}));
    }
}

namespace {

using Probe = ConfigDataTemplate<ProbeRow>;

class TableHolderTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        Probe::Release();
        ProbeRow::builds = 0;
    }
    void TearDown() override {
        Probe::Release();
        ConfigTest::TearDown();
    }
};

TEST_F(TableHolderTest, BuildsOnceAndKeepsTheFirstRowOfAKey) {
    useLanguage(0);
    ProbeRow::InitData();
    const ProbeRow* first = Probe::find("b");
    ProbeRow::InitData();

    EXPECT_EQ(ProbeRow::builds, 1);
    ASSERT_EQ(Probe::mapdata.size(), 2u);
    EXPECT_EQ(Probe::mapdata.begin()->first, "a");  // byte-wise key order
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->buildIndex, 0);
    EXPECT_EQ(Probe::find("b"), first);
    EXPECT_EQ(Probe::lastLoadLanguage, "English");
    EXPECT_TRUE(Probe::isInstance);
}

TEST_F(TableHolderTest, RebuildsAtTheNextInitDataAfterTheLanguageNameChanges) {
    useLanguage(0);
    ProbeRow::InitData();

    useLanguage(1);
    EXPECT_EQ(Probe::mapdata.at("a")->language, "English") << "choosing a language rebuilds nothing";
    EXPECT_EQ(Probe::find("a")->language, "Chinese");
    EXPECT_EQ(ProbeRow::builds, 2);

    // Dutch and an unknown number share the name "Default": the second choice keeps the rows.
    useLanguage(6);
    ProbeRow::InitData();
    useLanguage(13);
    ProbeRow::InitData();
    EXPECT_EQ(ProbeRow::builds, 3);
    EXPECT_EQ(Probe::find("a")->language, "Default");
}

TEST_F(TableHolderTest, MissingKeyYieldsNoRowAndLeavesTheTable) {
    useLanguage(1);
    for (const char* key : {"c", "A", "", "a "}) EXPECT_EQ(Probe::find(key), nullptr) << key;
    EXPECT_EQ(Probe::mapdata.size(), 2u);
}

TEST_F(TableHolderTest, ReleaseOfAnEmptyTableOnlyClearsTheFlag) {
    useLanguage(1);
    ProbeRow::InitData();
    Probe::Release();
    EXPECT_TRUE(Probe::mapdata.empty());
    Probe::Release();
    EXPECT_FALSE(Probe::isInstance);
    EXPECT_EQ(Probe::lastLoadLanguage, "Chinese");

    ProbeRow::InitData();  // same language, still rebuilt
    EXPECT_EQ(ProbeRow::builds, 2);
    EXPECT_EQ(Probe::mapdata.size(), 2u);
}

TEST_F(TableHolderTest, StartUpStoresChineseWhateverTheSystemSays) {
    ScopedEnvironment all("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "French");
    useLanguage(1);  // what start-up does at every launch
    ProbeRow::InitData();
    EXPECT_EQ(Probe::find("a")->language, "Chinese");
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("LanguageType", -1), 1);
}

}  // namespace
}  // namespace configtest

/*
 * Checks how a language number is named, derived from the locale variables and remembered between
 * runs. The first two tests call plain functions and need no fixture. The others use ConfigTest,
 * which drops the singleton around each test, so the first instance() call has to work out the
 * language from the store or the environment.
 */
#include "config/ConfigLanguageSetting.h"

#include <gtest/gtest.h>

#include "config/SystemLanguage.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using ConfigLanguageSettingTest = ConfigTest;

TEST(ConfigLanguageNames, EveryNumberHasItsTableName) {
    // Besides 6 itself, a number past the last language and negative ones give "Default".
    const std::pair<int, const char*> cases[] = {
        {0, "English"}, {1, "Chinese"},  {2, "French"},     {3, "Italian"},
        {4, "German"},  {5, "Spanish"},  {6, "Default"},    {7, "Russian"},
        {8, "Korean"},  {9, "Japanese"}, {10, "Hungarian"}, {11, "Portuguese"},
        {12, "Arabic"}, {13, "Default"}, {-1, "Default"},   {-5, "Default"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(ConfigLanguageSetting::calcLanguageName(number), name) << number;
    }
}

TEST(SystemLanguage, ComesFromTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        int number;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG: the row with German, Korean and Japanese gives
    // 4. An empty LC_ALL counts as unset, so the next row gives 8. The region may follow "_" or
    // "-" or be absent.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", 1}, {nullptr, nullptr, "nl_NL", 6},
        {nullptr, nullptr, "pt-BR", 11},      {nullptr, nullptr, "ar", 12},
        {"de_DE.UTF-8", "ko_KR", "ja_JP", 4}, {"", "ko_KR.UTF-8", "ja_JP", 8},
        {nullptr, nullptr, "sv_SE.UTF-8", 0}, {nullptr, nullptr, "C", 0},
        {nullptr, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        // All three variables are set or unset for each case, so the locale of the host cannot
        // leak in.
        ScopedEnvironment all("LC_ALL", c.all);
        ScopedEnvironment messages("LC_MESSAGES", c.messages);
        ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(systemLanguageNumber(), c.number) << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(ConfigLanguageSettingTest, WithNothingStoredTakesTheSystemLanguageAndWritesNothing) {
    ScopedEnvironment all("LC_ALL", "ru_RU.UTF-8");
    ConfigLanguageSetting* setting = ConfigLanguageSetting::instance();
    EXPECT_EQ(setting, ConfigLanguageSetting::instance());
    EXPECT_EQ(setting->getCurLanguage(), 7);
    EXPECT_EQ(setting->getCurLanguageName(), "Russian");
    // A language taken from the system is not stored, so it does not count as a choice at the next
    // start.
    EXPECT_FALSE(engine::KeyValueStore::instance().hasKey("LanguageType"));
}

TEST_F(ConfigLanguageSettingTest, ChosenLanguageIsStoredAndWinsAfterARestart) {
    ScopedEnvironment all("LC_ALL", "ru_RU.UTF-8");
    ConfigLanguageSetting::instance()->setCurLanguage(8);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Korean");
    EXPECT_EQ(engine::KeyValueStore::instance().getIntegerForKey("LanguageType", -1), 8);

    // Forces the next instance() to decide again; 8 instead of the environment's 7 shows that the
    // stored value wins.
    ConfigLanguageSetting::release();
    engine::KeyValueStore::resetInstance();  // read back from the file
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), 8);

    // Changes the store behind the living singleton; queryUsedLanguage has to see 6, and the name
    // asked for next follows it.
    engine::KeyValueStore::instance().setIntegerForKey("LanguageType", 6);
    EXPECT_EQ(ConfigLanguageSetting::instance()->queryUsedLanguage(), 6);
    EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguageName(), "Default");
}

}  // namespace
}  // namespace configtest

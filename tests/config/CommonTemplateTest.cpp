/*
 * Checks the CommonTemplate table through its lookup and its row map: the number of rows, which
 * texts follow the language, and the form of each store's values. Each test picks the language
 * before building or reading rows, because the mail texts depend on it. Snapshots hold copies of
 * the values, so builds for different languages can be compared side by side.
 */
#include "config/CommonTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "config/ConfigDataTemplate.h"
#include "tests/config/ConfigTest.h"

namespace configtest {
namespace {

using Common = ConfigDataTemplate<CommonTemplate>;
using CommonTemplateTest = ConfigTest;

std::string value(const std::string& key) {
    const CommonTemplate* row = Common::find(key);
    return row ? row->value : "(no row)";
}

// Counts matches that do not overlap: three newlines in a row hold one pair. The part must not be
// empty, since the search advances by its length.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Keeps empty pieces, so n bars give n + 1 pieces: "|Hi!|text|" gives "", "Hi!", "text" and "",
// and an empty text gives one empty piece.
std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == '|') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::map<std::string, std::string> snapshot() {
    CommonTemplate::InitData();
    std::map<std::string, std::string> values;
    for (const auto& [key, row] : Common::mapdata) values[key] = row->value;
    return values;
}

TEST_F(CommonTemplateTest, HoldsTheEighteenSettingsAndNoAdvertsOutsideIos) {
    useLanguage(1);
    CommonTemplate::InitData();
    EXPECT_EQ(Common::mapdata.size(), 18u);
    // The last three guard the key match itself: case counts, and neither half of a key finds a
    // row.
    for (const char* absent : {"Google:GOOGLE_ADS_ID", "Amazon:GOOGLE_ADS_ID_INTERSTITIAL",
                               "google:THIS_APP_ID", "Google:", "THIS_APP_ID"}) {
        EXPECT_EQ(Common::find(absent), nullptr) << absent;
    }
    EXPECT_FALSE(value("Unused:Unused").empty());
}

TEST_F(CommonTemplateTest, LanguageSwitchChangesOnlyTheMailTexts) {
    useLanguage(1);
    const auto chinese = snapshot();
    EXPECT_NE(value("Google:EMAIL_SHARE").find("女孩"), std::string::npos);

    useLanguage(0);
    // Read straight from mapdata, with no InitData or find since the switch, so the rows are still
    // those of language 1.
    EXPECT_EQ(Common::mapdata.at("Google:EMAIL_SHARE")->value, chinese.at("Google:EMAIL_SHARE"))
        << "a table not asked again keeps its rows";
    const auto english = snapshot();
    EXPECT_NE(value("Google:EMAIL_SHARE").find("most fun game for girls"), std::string::npos);

    // Equal sizes, together with at() throwing for a missing key below, prove that both builds
    // hold the same keys.
    ASSERT_EQ(chinese.size(), english.size());
    for (const auto& [key, text] : english) {
        const bool mail = key.find(":EMAIL_") != std::string::npos;
        // Compares two truth values, so it fails both for a mail text that stayed the same and for
        // another setting that changed.
        EXPECT_EQ(text != chinese.at(key), mail) << key;
    }
    useLanguage(2);  // every language but Chinese has the English texts
    EXPECT_EQ(snapshot(), english);
}

TEST_F(CommonTemplateTest, SettingsHaveTheirFormsInBothBranches) {
    for (int language : {1, 0}) {
        SCOPED_TRACE(language);
        useLanguage(language);
        const std::string iosId = value("iOS:THIS_APP_ID");
        EXPECT_TRUE(!iosId.empty() && std::all_of(iosId.begin(), iosId.end(), ::isdigit)) << iosId;
        EXPECT_EQ(value("Amazon:THIS_APP_ID"), value("Google:THIS_APP_ID"));
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        EXPECT_EQ(value("Google:THIS_APP_STORE_URL").rfind("market://", 0), 0u);
        EXPECT_EQ(value("Google:THIS_APP_STORE_URL_LONG").rfind("https://", 0), 0u);
        EXPECT_EQ(value("Amazon:EMAIL_SHARE"), value("Google:EMAIL_SHARE"));

        for (const char* store : {"iOS", "Amazon", "Google"}) {
            SCOPED_TRACE(store);
            const auto feedback = splitBars(value(std::string(store) + ":EMAIL_FEEDBACK"));
            // Stops the test before a missing piece is indexed.
            ASSERT_EQ(feedback.size(), 2u);
            EXPECT_NE(feedback[0].find('@'), std::string::npos);
            EXPECT_GT(feedback[1].size(), 2u);
            EXPECT_EQ(feedback[1].substr(feedback[1].size() - 2), " V");

            const std::string share = value(std::string(store) + ":EMAIL_SHARE");
            const auto pieces = splitBars(share);
            ASSERT_EQ(pieces.size(), 4u) << share;  // empty recipient, subject, body, nothing
            EXPECT_TRUE(pieces[0].empty());
            EXPECT_EQ(pieces[1].back(), '!');
            EXPECT_TRUE(pieces[3].empty());
            // Equal counts mean that each percent sign starts a "%s"; a "%d" would raise the first
            // count alone.
            EXPECT_EQ(count(pieces[2], "%"), count(pieces[2], "%s"));
            EXPECT_EQ(count(pieces[2], "%s"), std::string(store) == "iOS" ? 3u : 1u);
        }
        const auto body = splitBars(value("Google:EMAIL_SHARE"))[2];
        // Two pairs and four newlines in total mean that no newline stands alone.
        EXPECT_EQ(count(body, "\n\n"), 2u);
        EXPECT_EQ(count(body, "\n"), 4u);
        EXPECT_EQ(splitBars(value("iOS:EMAIL_SHARE"))[2].rfind("<html>", 0), 0u);
    }
}

}  // namespace
}  // namespace configtest

/*
 * Fills the settings table from constant rows, picking the Chinese or the common text for each.
 * InitData() can be called before each lookup at little cost, because beginBuild() lets the loop
 * run only when the table is unbuilt or the language name has changed. A rebuild destroys the old
 * rows, so a pointer to a row must not be kept across a change of language.
 */
#include "config/CommonTemplate.h"

#include "config/ConfigDataTemplate.h"

namespace {

struct CommonSource {
    const char* key;
    const char* value;
    /// The value in the "Chinese" branch; null when it is the same in every language.
    const char* chineseValue;
};

// The share mails of one language have one subject; Amazon and Google share one plain-text body.
#define FS_SHARE_SUBJECT_EN "Fashion Story School - Design, Dress Up and Show!"
#define FS_SHARE_SUBJECT_ZH "时尚故事学校：设计、换装与表演!"
// The intro and fun texts go into both the plain-text and the HTML body, so an edit here reaches
// the mail of each store. They have to stay string literals, since the bodies are put together by
// joining neighbouring literals at compile time.
#define FS_SHARE_INTRO_EN "I just found Fashion Story School and I think you will love it too."
#define FS_SHARE_FUN_EN "It is the most fun game for girls!"
#define FS_SHARE_INTRO_ZH "我发现了《时尚故事学校》，相信你也会喜欢！"
#define FS_SHARE_FUN_ZH "这是女孩们最好玩的游戏！"
// Three paragraphs; "%s" is the store link.
#define FS_SHARE_TEXT_EN FS_SHARE_INTRO_EN "\n\n" FS_SHARE_FUN_EN "\n\nGet it here: %s"
#define FS_SHARE_TEXT_ZH FS_SHARE_INTRO_ZH "\n\n" FS_SHARE_FUN_ZH "\n\n点击这里下载：%s"
// The iOS share mail is HTML: "%s" is the store link as link target, link text and target of the
// linked icon; the platform side puts the embedded picture in place of "cid:embeddedPicture".
#define FS_SHARE_HTML(intro, fun, getIt)                                                          \
    "<html><body><p>" intro "</p><p>" fun "</p><p>" getIt                                         \
    " <a href=\"%s\">%s</a></p>"                                                                  \
    "<p><a href=\"%s\"><img src=\"https://www.example.com/fashionstory/icon.png\" alt=\"icon\"/>" \
    "</a></p><p><img src=\"cid:embeddedPicture\"/></p></body></html>"

// mapdata sorts by key, so the order here does not reach readers. The GOOGLE_ADS rows exist for
// iOS alone: find("Amazon:GOOGLE_ADS_ID") gives null. An EMAIL_SHARE value holds an empty field,
// the subject and the body, each closed by "|".
const CommonSource kRows[] = {
    {"Unused:Unused",
     "This row keeps the first place of the per-store settings. It is a placeholder that no part of the "
     "game reads; the settings of each store follow it, keyed by the store name, a colon and the name "
     "of the setting, and their values are the settings of this build.",
     nullptr},
    {"iOS:THIS_APP_ID", "1000000001", nullptr},
    {"iOS:THIS_APP_STORE_URL", "itms-apps://itunes.apple.com/app/id1000000001", nullptr},
    {"iOS:THIS_APP_STORE_URL_LONG", "https://apps.apple.com/app/id1000000001", nullptr},
    {"iOS:GOOGLE_ADS_ID", "ca-app-pub-0000000000000000/1000000001", nullptr},
    {"iOS:GOOGLE_ADS_ID_INTERSTITIAL", "ca-app-pub-0000000000000000/1000000002", nullptr},
    {"iOS:EMAIL_FEEDBACK", "feedback@example.com|Fashion Story School V",
     "feedback@example.com|时尚故事学校 V"},
    {"iOS:EMAIL_SHARE",
     "|" FS_SHARE_SUBJECT_EN "|" FS_SHARE_HTML(FS_SHARE_INTRO_EN, FS_SHARE_FUN_EN, "Get it here:") "|",
     "|" FS_SHARE_SUBJECT_ZH "|" FS_SHARE_HTML(FS_SHARE_INTRO_ZH, FS_SHARE_FUN_ZH, "点击这里下载：") "|"},
    {"Amazon:THIS_APP_ID", "fashionstory", nullptr},
    {"Amazon:THIS_APP_STORE_URL", "amzn://apps/android?p=com.example.fashionstory", nullptr},
    {"Amazon:THIS_APP_STORE_URL_LONG", "https://www.amazon.com/gp/mas/dl/android?p=com.example.fashionstory",
     nullptr},
    {"Amazon:EMAIL_FEEDBACK", "feedback@example.com|Fashion Story School Amazon Edition V",
     "feedback@example.com|时尚故事学校 亚马逊版 V"},
    {"Amazon:EMAIL_SHARE", "|" FS_SHARE_SUBJECT_EN "|" FS_SHARE_TEXT_EN "|",
     "|" FS_SHARE_SUBJECT_ZH "|" FS_SHARE_TEXT_ZH "|"},
    {"Google:THIS_APP_ID", "fashionstory", nullptr},
    {"Google:THIS_APP_STORE_URL", "market://details?id=com.example.fashionstory", nullptr},
    {"Google:THIS_APP_STORE_URL_LONG",
     "https://play.google.com/store/apps/details?id=com.example.fashionstory", nullptr},
    {"Google:EMAIL_FEEDBACK", "feedback@example.com|Fashion Story School Google Play Edition V",
     "feedback@example.com|时尚故事学校 谷歌版 V"},
    {"Google:EMAIL_SHARE", "|" FS_SHARE_SUBJECT_EN "|" FS_SHARE_TEXT_EN "|",
     "|" FS_SHARE_SUBJECT_ZH "|" FS_SHARE_TEXT_ZH "|"},
};

}  // namespace

void CommonTemplate::InitData() {
    using Holder = ConfigDataTemplate<CommonTemplate>;
    // beginBuild() has already marked the table as built, so the loop has to reach its end: after
    // an early exit, later calls would take a partial table for a full one.
    if (!Holder::beginBuild()) return;
    // Read after beginBuild(), which has just stored the current name here; before that call it
    // would be the previous name, or "None" on the first build.
    const bool chinese = Holder::lastLoadLanguage == "Chinese";
    for (const CommonSource& source : kRows) {
        // In Chinese, "iOS:EMAIL_FEEDBACK" takes its chineseValue, while "iOS:THIS_APP_ID" has
        // null there and keeps value.
        const char* value = chinese && source.chineseValue ? source.chineseValue : source.value;
        Holder::insert(source.key, std::make_unique<CommonTemplate>(CommonTemplate{source.key, value}));
    }
}

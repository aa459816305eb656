/*
 * Answers the cloth game's questions from its settings table and from plain arithmetic. Settings
 * are looked up by key on each call, and a missing row falls back to a default instead of failing.
 * The level functions return keys, which the caller passes to the setting readers; the cloth list
 * text read that way goes on to clothChoiceList. No state is kept, so a step's count of wrong
 * tries has to be stored by the caller.
 */
#include "game/minigames/ClothRules.h"

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "game/shell/TQUtils.h"

namespace {

const ClothSceneConfig* settingRow(const char* key) {
    const ClothSceneConfig* row = ConfigDataTemplateXml<ClothSceneConfig>::find(key);
    if (!row) engine::log("TQ : the cloth settings have no row \"%s\"", key);
    return row;
}

/// The level's row among the three rows of a setting ("<prefix>001<suffix>" to "...003...").
const char* levelKey(const std::string& level, const char* first, const char* second, const char* third) {
    if (level == "6-2") return second;
    if (level == "6-3") return third;
    return first;
}

}  // namespace

float clothSettingNumber(const char* key) {
    const ClothSceneConfig* row = settingRow(key);
    return row ? row->dataFloat : 0.0f;
}

std::string clothSettingText(const char* key) {
    const ClothSceneConfig* row = settingRow(key);
    return row ? row->data : std::string();
}

const char* clothTimeLimitKey(const std::string& level) {
    return levelKey(level, "gameTotalTime001", "gameTotalTime002", "gameTotalTime003");
}

const char* clothListKey(const std::string& level) {
    return levelKey(level, "level001ClothNo", "level002ClothNo", "level003ClothNo");
}

int clothStarCount(float score, float star1, float star2, float star3) {
    // Tested from the highest down, which needs rising thresholds: with 40, 60 and 80, a score of
    // 60 gives 2 and 80 gives 3.
    if (score >= star3) return 3;
    if (score >= star2) return 2;
    if (score >= star1) return 1;
    return 0;
}

int clothStarCount(float score) {
    // A threshold without a row reads as 0 and is met by any score from 0 up.
    return clothStarCount(score, clothSettingNumber("star001Score"), clothSettingNumber("star002Score"),
                          clothSettingNumber("star003Score"));
}

std::vector<int> clothChoiceList(const std::string& listText) {
    std::vector<int> cloths = TQUtils::getIntVertorByString(listText, "!");
    // Tested before the resize, which would otherwise fill a short list up with cloth number 0.
    if (cloths.size() < 3) {
        engine::log("TQ : the cloth list \"%s\" names fewer than three cloths; cloths 1, 2 and 3 are offered",
                    listText.c_str());
        return {1, 2, 3};
    }
    cloths.resize(3);
    return cloths;
}

std::string clothSewingLayoutFile(int cloth) {
    // Cloth 1 has no numbered suffix, while cloth 3 gives "game/json/cloth02_2.json".
    if (cloth == 1) return "game/json/cloth02.json";
    return kq::format("game/json/cloth02_%01i.json", cloth - 1);
}

int clothSewingLineAfterDot(int nextDot) {
    return nextDot <= kClothFirstSeamLastDot + 1 ? nextDot - 2 : nextDot - 3;
}

bool clothIsOwned(const std::vector<int>& obtainedFlags, int cloth) {
    // The range tests come first, so cloth 0 or a number past the list is never used as an index.
    return cloth >= 1 && cloth <= static_cast<int>(obtainedFlags.size()) && obtainedFlags[cloth - 1] == 1;
}

ClothWrongTry clothWrongTry(int count) {
    // Without this case -1 would count up to 0 and the hint would start again later. From 0,
    // successive tries give 1, then -1 with the hint, then -1 without it.
    if (count == -1) return {-1, false};
    if (count == 1) return {-1, true};
    return {count + 1, false};
}

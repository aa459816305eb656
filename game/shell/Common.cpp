/*
 * Gives the scenes shared access to sound, configuration texts, adverts, store prompts and scene
 * names. Most calls either look up a table row or pass a request to KQUtils with fixed arguments.
 * The audio controller and the name table are static state that lasts until reset; the name table
 * fills itself at the first lookup in either direction.
 */
#include "game/shell/Common.h"

#include <vector>

#include "config/CommonTemplate.h"
#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/nodes/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"
#include "game/shell/SavedIntList.h"

ZDAudioControllerT<SoundTemplate> Common::sound;
std::map<GameNumber, std::string> Common::s_gameNamesMap;

namespace {

constexpr int kHuaweiSignInShowAction = 115;
constexpr int kHuaweiSignInHideAction = 116;
constexpr char kFirstRateKey[] = "first_rate_show";

const char* const kGameNames[] = {
    "P001Welcome", "P002Main",     "P003Cloth",    "P004Icecream",   "P005Music",       "P006DressUp",
    "P007ShowGym", "P008ShowPark", "P009ShowGame", "P010ShowSchool", "P011ShowEvening", "P012TalkOp",
};

void fillGameNames() {
    if (!Common::s_gameNamesMap.empty()) return;
    // Numbers are given by position, starting at kGameWelcome, so the order of kGameNames is the
    // mapping: a name inserted in the middle shifts the number of each one after it.
    GameNumber number = kGameWelcome;
    for (const char* name : kGameNames) Common::s_gameNamesMap[number++] = name;
}

}  // namespace

std::string Common::getMessageText(const std::string& key) {
    const MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::find(key);
    return row ? row->Text : std::string();
}

void Common::loadCommonEffect() {
    // The keys are copied out first, so no preloading happens while the rows are being walked.
    std::vector<std::string> keys;
    for (const SoundTemplate* row : ConfigDataTemplate<SoundTemplate>::Lis("Common"))
        keys.push_back(row->key);
    for (const std::string& key : keys) sound.preloadOne(key);
}

void Common::showAds(bool) {}

void Common::showAds() {
    showAds(KQUtils::getAdsLastPosY() == -1);
}

engine::Size Common::getAdsSize() {
    return KQUtils::getAdsSize(53);
}

void Common::showChartBoost(KQChartboostLocation location, bool force, bool always) {
    KQUtils::showChartboost(1, force, always, location);
}

void Common::showChartBoostOnPlayButton(bool flag) {
    KQUtils::showChartboostOnPlayButton(flag, true, true, 1);
}

void Common::showHuaweiSignInButton() {
    KQUtils::callaction_void(kHuaweiSignInShowAction, "");
}

void Common::hideHuaweiSignInButton() {
    KQUtils::callaction_void(kHuaweiSignInHideAction, "");
}

void Common::showChinaAuditLabel(engine::Node* parent, engine::Vec2 offset, float scale) {
    if (!parent) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // Heights are measured up from the bottom of the visible area, before offset is added: with an
    // origin of 0 and an offset of (0, 10) the title sits at 110. scale changes the labels but not
    // these distances, so large scales bring the lines closer together.
    const struct {
        const char* key;
        float y;
        float fontSize;
    } labels[] = {
        {"chinaAudit:title", 100, 26}, {"chinaAudit:message001", 60, 22}, {"chinaAudit:message002", 30, 22}};
    for (const auto& line : labels) {
        engine::Label* label = engine::Label::create();
        label->setPosition(engine::Vec2(window.width / 2, origin.y + line.y) + offset);
        label->setScale(scale);
        parent->addChild(label, 1000);
        label->setString(getMessageText(line.key));
        label->setSystemFontSize(line.fontSize);
        label->setTextColor(engine::Color4B(125, 0, 0, 255));
    }
}

void Common::showFirstTimeRate() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    if (store.getIntegerForKey(kFirstRateKey, 0) != 0) return;
    const std::optional<std::string> storeUrl = getStoreSetting("Google:THIS_APP_STORE_URL");
    // Without a store address nothing is recorded, so a later call tries again.
    if (!storeUrl) return;
    KQUtils::firstTimeRating(nullptr, "", storeUrl->c_str());
    // Recorded as soon as the prompt has been requested, whatever the player answers, and flushed
    // so that it outlasts the process.
    store.setIntegerForKey(kFirstRateKey, 1);
    store.flush();
}

std::optional<std::string> Common::getStoreSetting(const std::string& key) {
    if (const CommonTemplate* row = ConfigDataTemplate<CommonTemplate>::find(key)) return row->value;
    engine::log("TQ : no store setting \"%s\"", key.c_str());
    return std::nullopt;
}

std::string Common::getGameName(GameNumber number) {
    fillGameNames();
    auto found = s_gameNamesMap.find(number);
    // A number outside the table still gets a name: 13 becomes "P013".
    return found != s_gameNamesMap.end() ? found->second : KQUtils::stringAddInt("P", number, 3);
}

GameNumber Common::getGameNumber(const std::string& name) {
    fillGameNames();
    // The table is keyed by number, so a name is found by walking it.
    for (const auto& [number, sceneName] : s_gameNamesMap)
        if (sceneName == name) return number;
    // The first character is dropped without being looked at, so "X013" gives 13 as well. The
    // empty name is tested first because substr(1) throws on an empty string.
    return name.empty() ? 0 : readSavedInt(name.substr(1));
}

void Common::reset() {
    // Clearing the names is enough for a restart, as fillGameNames refills an empty table.
    sound.reset();
    s_gameNamesMap.clear();
}

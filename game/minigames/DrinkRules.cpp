/*
 * Builds drinks table keys for a juice, reads its settings through them, and picks the pictures,
 * skeleton and wait of the show that follows. Reads go through one local helper, so a missing row
 * costs a log line and a 0 and the remaining settings are still read. Nothing here keeps state
 * between calls.
 */
#include "game/minigames/DrinkRules.h"

#include <algorithm>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"

namespace {

int drinkSetting(const std::string& key) {
    const DrinkSceneConfig* row = ConfigDataTemplateXml<DrinkSceneConfig>::find(key);
    if (!row) {
        engine::log("TQ : the drinks table has no row %s", key.c_str());
        return 0;
    }
    return row->data;
}

}  // namespace

std::string juiceStepKey(int juice) {
    return kq::format("juice%03i:gameStep", juice);
}

std::string juiceFruitCountKey(int juice, int target) {
    return kq::format("juice%03i:fruitCount%03i", juice, target);
}

std::string juiceFruitStyleKey(int juice, int target) {
    return kq::format("juice%03i:fruitStyle%03i", juice, target);
}

JuiceSettings juiceSettings(int juice) {
    JuiceSettings settings;
    settings.steps = drinkSetting(juiceStepKey(juice));
    for (int i = 1; i <= kFruitTargetCount; ++i) {
        // Keys count targets from 1 and the array from 0: for juice 2, i = 3 reads
        // "juice002:fruitCount003" into targets[2].
        FruitTarget& target = settings.targets[static_cast<size_t>(i - 1)];
        target.count = drinkSetting(juiceFruitCountKey(juice, i));
        target.style = fruitStyleFromInt(drinkSetting(juiceFruitStyleKey(juice, i)));
    }
    return settings;
}

std::string juicePicture(int juice) {
    return kq::format("game/03_icecream/icecream%03i.png", juice);
}

std::string icecreamShowPicture(int juice, int scoopsLeft) {
    // The clamp keeps the stage within 1 to 4: 3 scoops give 4 - 3 = 1, none give 4, and 5 are
    // held to 3 and give 1.
    const int stage = 4 - std::clamp(scoopsLeft, 0, 3);
    return kq::format("game/03_icecream/icecreamShow/ice%02i_%02i.png", juice, stage);
}

const char* drinkShowFriendSkeleton(const std::string& level) {
    if (level == "5-2") return "noMainModel001";
    if (level == "5-3") return "noMainModel003";
    return "noMainModel002";
}

float drinkShowDelay(bool allStars, int waves) {
    if (allStars) return 1.0f;
    return waves <= 1 ? 0.3f : 0.8f;
}

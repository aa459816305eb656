/*
 * Turns show numbers, categories, effects and moods into keys, file names, skins and positions,
 * from two constant tables and fixed name patterns. A show's number becomes a three-digit key, and
 * that key together with a friend's category selects the skin. Friend lookups check the category
 * first and then subtract 2 to index a table, so both tables must keep the order of categories 2
 * to 5. Nothing here keeps state, so the functions can be called in any order.
 */
#include "game/dressup/ShowStageRules.h"

#include <array>

#include "framework/core/KQFormat.h"

namespace {

/// The friends' skeleton folders (and file names) by category 2 to 5.
constexpr std::array<const char*, 4> kFriendSkeletons = {"girl02", "girl03", "boy01", "girl04"};

/// The friends' skins by show: the show scene key, then the skins of categories 2 to 5.
struct ShowSkins {
    const char* sceneKey;
    std::array<const char*, 4> skins;
};
// The keys must match what showSceneKey formats, leading zeros included, or the friends of that
// show get no skin.
constexpr ShowSkins kShowSkins[] = {
    {"007", {"b", "a", "a", "b"}},  // gym
    {"008", {"e", "d", "d", "e"}},  // park
    {"009", {"a", "c", "c", "a"}},  // game
    {"010", {"d", "c", "c", "d"}},  // school
    {"011", {"c", "b", "b", "c"}},  // evening
};

}  // namespace

std::string showSceneKey(GameNumber number) {
    // The range test relies on the shows being numbered without gaps from the first constant to
    // the last.
    if (number < kGameShowGym || number > kGameShowEvening) return "";
    return kq::format("%03i", number);
}

bool isShowFriendCategory(int category) {
    return category >= kShowFirstFriendCategory && category <= kShowLastFriendCategory;
}

std::string getNoMainModelSkinString(const std::string& sceneKey, int category) {
    if (!isShowFriendCategory(category)) return "";
    // For "008" and category 4 the second row matches and index 4 - 2 = 2 gives "d".
    for (const ShowSkins& show : kShowSkins)
        if (sceneKey == show.sceneKey)
            return show.skins[static_cast<size_t>(category - kShowFirstFriendCategory)];
    return "";
}

std::string friendSkeletonJson(int category) {
    // Checked before the index is formed: category 1 would give -1, which as a size_t lies far
    // outside the table. Category 4 reads entry 2 and gives "game/skeleton/boy01/boy01.json".
    if (!isShowFriendCategory(category)) return "";
    const char* name = kFriendSkeletons[static_cast<size_t>(category - kShowFirstFriendCategory)];
    return kq::format("game/skeleton/%s/%s.json", name, name);
}

std::string friendSkeletonAtlas(int category) {
    if (!isShowFriendCategory(category)) return "";
    const char* name = kFriendSkeletons[static_cast<size_t>(category - kShowFirstFriendCategory)];
    return kq::format("game/skeleton/%s/%s.atlas", name, name);
}

std::string characterIdleAnimation(int character) {
    return kq::format("aniIdle%02i", character);
}

// Both numbers are padded to two digits, so character 2 with mood 10 gives "aniMood0210". Neither
// is checked for range.
std::string characterMoodAnimation(int character, int mood) {
    return kq::format("aniMood%02i%02i", character, mood);
}

std::string getSecondThumPath(int category) {
    if (category == kShowEffectCategory) return "game/15_showUI/particle/thum";
    return kq::format("game/15_showUI/model%03i/thum", category);
}

std::string showThumbFile(int category, int number) {
    // Category 3 and number 7 give "game/15_showUI/model003/thum007.png".
    return getSecondThumPath(category) + kq::format("%03i.png", number);
}

std::string showEffectFile(int effect) {
    return kq::format("particles/showSceneParticle/particle%03i.plist", effect);
}

engine::Vec2 getParitclePos(int effect, const engine::Size& winSize, const engine::Vec2& visibleOrigin,
                            const engine::Size& visibleSize) {
    // The x comes from the whole window, but the edges come from the visible area. With a 960 x
    // 640 window, visible origin y 50 and visible height 540, effect 1 plays at (480, 590), effect
    // 2 at (480, 50) and effect 9 at (480, 320).
    const float x = winSize.width / 2;
    switch (effect) {
        case 1:
        case 5:
        case 8:
            return {x, visibleOrigin.y + visibleSize.height};
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
            return {x, visibleOrigin.y};
        default:
            return {x, winSize.height / 2};
    }
}

// Stars, the unlock-animation flag, the archive slots and the worn items.
#include "game/shell/DataAccess.h"

#include <numeric>
#include <optional>

#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "config/XmlTables.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "game/shell/SavedIntList.h"

namespace {

// Reads and writes each archive's progress in the shared key-value store and keeps no copy in
// memory, so a change shows up at the next read. A level string is turned into a position in a
// list of 24 star counts; saving stars reads that whole list, raises one entry and writes it all
// back. Which level comes next is not stored but derived from the same list, as its first entry
// still at zero. Worn items are checked when they are read, and unusable text or hair gives way to
// defaults from the configuration tables.
constexpr int kLevelCount = 24;
// Must equal the number of entries in dressUpCategories, because a saved worn list of another
// length is dropped for the default.
constexpr size_t kWornListLength = 13;

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

std::string starKey(int archive) {
    return kq::format("playerGetStar%03i", archive);
}

/// The position of a level in the star list (3c + l - 4), when the level string's first and last
/// characters are digits naming one of the 24 levels.
std::optional<int> starIndex(const std::string& level) {
    if (level.empty()) return std::nullopt;
    const char chapter = level.front(), step = level.back();
    if (chapter < '1' || chapter > '8' || step < '1' || step > '3') return std::nullopt;
    // "1-1" gives 3 + 1 - 4 = 0 and "8-3" gives 24 + 3 - 4 = 23, so an accepted level fits a list
    // of 24.
    return 3 * (chapter - '0') + (step - '0') - 4;
}

}  // namespace

const std::vector<std::string>& DataAccess::dressUpCategories() {
    // The order is part of the saved format: position i of a worn list belongs to entry i here,
    // and getModelDressUpState relies on hair being at 0. Reordering would hand saved numbers to
    // other categories.
    static const std::vector<std::string> categories = {
        "hair",  "coat",    "pants",    "dress",    "cloth",    "socks", "shoe",
        "tiara", "glasses", "earrings", "necklace", "bracelet", "bag",
    };
    return categories;
}

// ---- Progress

std::vector<int> DataAccess::getPlayerArchiveStar(int archive) {
    const std::vector<int> zeros(kLevelCount, 0);
    std::vector<int> stars =
        readSavedIntList(store().getStringForKey(starKey(archive), writeSavedIntList(zeros, 0)));
    // Callers index up to 23 without testing the size themselves, so a short stored list has to be
    // filled up here.
    if (stars.size() < kLevelCount) stars.resize(kLevelCount, 0);
    return stars;
}

void DataAccess::savedPlayerArchiveStar(int archive, const std::string& level, int stars) {
    const std::optional<int> index = starIndex(level);
    if (!index) {
        engine::log("TQ : savedPlayerArchiveStar: \"%s\" names no level", level.c_str());
        return;
    }
    std::vector<int> list = getPlayerArchiveStar(archive);
    // An equal or lower result leaves the store untouched: saved 3 and new 2 returns here, saved 1
    // and new 2 goes on to the write.
    if (list[*index] >= stars) return;
    list[*index] = stars;
    store().setStringForKey(starKey(archive), writeSavedIntList(list, 0));
    store().flush();
}

int DataAccess::getSavedStarCountByLevelString(int archive, const std::string& level) {
    const std::optional<int> index = starIndex(level);
    if (!index) {
        engine::log("TQ : getSavedStarCountByLevelString: \"%s\" names no level", level.c_str());
        return 0;
    }
    return getPlayerArchiveStar(archive)[*index];
}

int DataAccess::getPlayerTotalStarCount(int archive) {
    const std::vector<int> stars = getPlayerArchiveStar(archive);
    return std::accumulate(stars.begin(), stars.end(), 0);
}

int DataAccess::getNowUnlockLevelInt(int archive) {
    const std::vector<int> stars = getPlayerArchiveStar(archive);
    // Stops at the first zero even when later levels have stars: a list starting 3, 2, 0, 1 gives
    // 3.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i] == 0) return static_cast<int>(i) + 1;
    return kLevelCount + 1;
}

std::string DataAccess::getNowUnlockLevelString(int archive) {
    const int n = getNowUnlockLevelInt(archive);
    const int chapters = n / 3, step = n % 3;
    // A remainder means a level in the chapter after the full ones: 4 gives 1 and 1, hence "2-1".
    // 25 gives 8 and 1, which is past the last chapter and is held at "8-3".
    if (step != 0) return chapters > 7 ? "8-3" : kq::format("%i-%i", chapters + 1, step);
    // Without a remainder the level is the third of its chapter: 3 gives "1-3" and 24 gives "8-3".
    return chapters > 8 ? "8-3" : kq::format("%i-%i", chapters, 3);
}

int DataAccess::getLevelSequenceNoByLevelString(const std::string& level) {
    if (level.empty()) return 0;
    // One more than the position in the star list: "2-1" gives 6 + 1 - 3 = 4. The digits are taken
    // as they are, so the caller has to pass a valid level string.
    return 3 * (level.front() - '0') + (level.back() - '0') - 3;
}

bool DataAccess::isShowUnlockLevelAni(int archive) {
    return store().getBoolForKey(kq::format("isShowUnlockLevel%03i", archive), false);
}

void DataAccess::savedIsShowUnlockLevelAni(int archive, bool show) {
    store().setBoolForKey(kq::format("isShowUnlockLevel%03i", archive), show);
    store().flush();
}

int DataAccess::getPlayerArchive(int n) {
    return store().getIntegerForKey(kq::format("archive%02i", n), 1);
}

void DataAccess::savedPlayerArchive(int n, int value) {
    store().setIntegerForKey(kq::format("archive%02i", n), value);
    store().flush();
}

// ---- Worn items

std::vector<int> DataAccess::getDefaultVectorInt() {
    std::vector<int> list;
    for (const std::string& category : dressUpCategories()) {
        const std::string key = "princessNormal:" + category;
        const InitModelState* row = ConfigDataTemplateXml<InitModelState>::find(key);
        if (!row) engine::log("TQ : getDefaultVectorInt: no row \"%s\"", key.c_str());
        // A missing row still adds an entry, so that the categories after it keep their positions.
        // StateNo 5 is listed as 4.
        list.push_back(row ? row->StateNo - 1 : -1);
    }
    return list;
}

std::vector<int> DataAccess::getModelDressUpState(int archive) {
    const std::string key = kq::format("modelDressUpState%02i", archive);
    const std::string text = store().getStringForKey(key, "");
    if (text.empty()) return getDefaultVectorInt();
    std::optional<std::vector<int>> list = readWellFormedSavedIntList(text, kWornListLength);
    if (!list) {
        engine::log("TQ : %s is not a list of %zu numbers: \"%s\"; the initial dress is worn", key.c_str(),
                    kWornListLength, text.c_str());
        return getDefaultVectorInt();
    }
    // Hair is the first category; the character cannot be drawn with a hair the table lacks.
    const int hair = (*list)[0];
    // Saved numbers are one below the item number, so hair 4 is looked up as "DressUp_hair005".
    if (hair < 0 || !ConfigDataTemplate<DressItemConfig>::find(kq::format("DressUp_hair%03i", hair + 1))) {
        engine::log("TQ : %s holds hair %d, not in the item table; the initial hair is worn", key.c_str(),
                    hair);
        (*list)[0] = getDefaultVectorInt()[0];
    }
    // A replaced hair is in the returned list only; the stored text stays until
    // savedModelDressUpState is called.
    return *list;
}

void DataAccess::savedModelDressUpState(int archive, const std::vector<int>& list) {
    // The length is not tested here, but a list of other than 13 numbers is refused by the next
    // getModelDressUpState.
    store().setStringForKey(kq::format("modelDressUpState%02i", archive), writeSavedIntList(list, 3));
    store().flush();
}

std::vector<int> DataAccess::getSavedVectorInt(const std::string& text) {
    return readSavedIntList(text, "!");
}

std::vector<int> DataAccess::getVectorIntByString(const std::string& text, const char* separator) {
    return readSavedIntList(text, separator);
}

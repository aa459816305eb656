// The obtained-item lists: first-start seeding, reward checks and grants, thumbnail paths.
#include <cstdlib>

#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "config/LevelConfig.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "game/shell/DataAccess.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/SavedIntList.h"
#include "game/shell/TQUtils.h"

namespace {

// Maintains, per archive and category, a list of item states in which 1 means obtained. Seeding
// fills the lists of archive 1 once, from the thumbnail files that exist and the item table; later
// grants read a list, set one entry and write the whole list back. Item keys tie the parts
// together: the text before the last three digits leads to the stored list, and the digits give
// the item number. The same two pieces of a key also lead to the item's thumbnail file.
constexpr const char* kItemKeyPrefix = "DressUp_";
constexpr size_t kItemNumberDigits = 3;

const char* const kThumbnailFolders[] = {
    "01_hair", "02_tiara", "03_glasses", "04_earrings", "05_necklace", "06_bracelet", "07_bag",
    "08_coat", "09_pants", "10_dress",   "11_cloth",    "12_shoe",     "13_socks",
};

/// The most thumbnails a category has, numbered from its first item.
constexpr size_t kThumbnailsPerCategory = 46;

int firstItemNumber(const std::string& category) {
    // The thumbnail search and the seeding pass must count from the same number, so both ask here.
    return category == "dress" ? 44 : 1;
}

engine::KeyValueStore& store() {
    return engine::KeyValueStore::instance();
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test has to come first: the subtraction after it is unsigned and would wrap for a
    // suffix longer than the text.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The item key without its three-digit number ("DressUp_hair" of "DressUp_hair005"); "" when the
/// key is too short to have one.
std::string categoryKeyOf(const std::string& itemKey) {
    return itemKey.size() < kItemNumberDigits ? std::string() : itemKey.substr(0, itemKey.size() - 3);
}

/// The level's reward item key, first (two stars) or second (three stars); "" (logged) without a row.
std::string rewardKey(const std::string& level, bool threeStars) {
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(level);
    if (!row) {
        engine::log("TQ : no level row \"%s\"", level.c_str());
        return std::string();
    }
    return threeStars ? row->star3Reward : row->star2Reward;
}

bool isRewardObtained(int archive, const std::string& level, bool threeStars) {
    const std::string key = rewardKey(level, threeStars);
    const int n = DataAccess::getShowRewardScondThumNo(key);
    const std::vector<int> list = DataAccess::getSecondScrollLockedStateVector(
        archive, kItemKeyPrefix + DataAccess::getShowRewardFirstIconKey(key));
    // A level without a row arrives here with an empty key, whose number is -1, and so counts as
    // not obtained. The test also keeps n - 1 inside the list.
    if (n < 1 || n > static_cast<int>(list.size())) {
        engine::log("TQ : reward \"%s\" of level \"%s\" lies outside its list of %zu", key.c_str(),
                    level.c_str(), list.size());
        return false;
    }
    return list[n - 1] == 1;
}

/// Marks the item obtained unless it is beyond its list or obtained already.
void grantItem(int archive, const std::string& itemKey) {
    const std::string categoryKey = categoryKeyOf(itemKey);
    const int n = DataAccess::getShowRewardScondThumNo(itemKey);
    std::vector<int> list = DataAccess::getSecondScrollLockedStateVector(archive, categoryKey);
    // An empty key from rewardKey has number -1 and ends here, before anything is written. An item
    // obtained already costs no second write.
    if (n < 1 || n > static_cast<int>(list.size()) || list[n - 1] == 1) return;
    list[n - 1] = 1;
    DataAccess::savedRewardVectorToString(archive, categoryKey, list);
}

}  // namespace

void DataAccess::initAllRewardToUserDefault() {
    // Seeding again would put the table's first states back over the rewards earned in archive 1.
    if (store().getBoolForKey("isInitAllReward", false)) return;
    for (const std::string& category : dressUpCategories()) {
        // A category with every thumbnail or with none keeps no list.
        const std::vector<std::string> files = getSecondThumFiles(category);
        if (files.empty() || files.size() == kThumbnailsPerCategory) continue;

        const int first = firstItemNumber(category);
        std::vector<int> kinds;
        // i is an item number, not a position: two dress thumbnails give the keys
        // "DressUp_dress044" and "DressUp_dress045".
        for (int i = first; i < first + static_cast<int>(files.size()); ++i) {
            const std::string key = kq::format("%s%s%03i", kItemKeyPrefix, category.c_str(), i);
            const DressItemConfig* row = ConfigDataTemplate<DressItemConfig>::find(key);
            if (!row)
                engine::log("TQ : thumbnail of \"%s\" has no item row; it counts as owned", key.c_str());
            // Later checks compare the state with 1, so the fallback makes an item without a row
            // obtained from the start. Each file adds exactly one state, which keeps the states in
            // step with the thumbnails.
            kinds.push_back(row ? row->unlockKind : 1);
        }
        savedRewardVectorToString(1, kItemKeyPrefix + category, kinds);
    }
    // Set after the lists are stored, so a run that ends before this line seeds from the beginning
    // at the next start.
    store().setBoolForKey("isInitAllReward", true);
    store().flush();
}

std::vector<int> DataAccess::getSecondScrollLockedStateVector(int archive, const std::string& categoryKey) {
    // The stored key looks like an item key, but its three digits are the archive:
    // "DressUp_hair002" holds the hair states of archive 2, not the state of hair 2.
    // savedRewardVectorToString must build the key the same way.
    return readSavedIntList(store().getStringForKey(categoryKey + kq::format("%03i", archive), ""));
}

void DataAccess::savedRewardVectorToString(int archive, const std::string& categoryKey,
                                           const std::vector<int>& list) {
    store().setStringForKey(categoryKey + kq::format("%03i", archive), writeSavedIntList(list, 0));
    store().flush();
}

void DataAccess::savedGetCloth(int archive, int n) {
    std::vector<int> list = getSecondScrollLockedStateVector(archive, "DressUp_cloth");
    if (n < 1 || n > static_cast<int>(list.size())) {
        engine::log("TQ : savedGetCloth: cloth %d lies outside its list of %zu", n, list.size());
        return;
    }
    list[n - 1] = 1;
    // This must be the key getSecondScrollLockedStateVector builds from "DressUp_cloth" and the
    // archive, or the grant would not be seen by the next read.
    TQUtils::savedUserDefaultStringByIntVector(kq::format("DressUp_cloth%03i", archive), list, "!");
}

bool DataAccess::isGetRewardWithThis(int archive, const std::string& itemKey) {
    const int n = getShowRewardScondThumNo(itemKey);
    const std::vector<int> list = getSecondScrollLockedStateVector(archive, categoryKeyOf(itemKey));
    if (n < 1 || n > static_cast<int>(list.size())) return false;
    return list[n - 1] == 1;
}

bool DataAccess::isGetStar2RewardByThisLevel(int archive, const std::string& level) {
    return isRewardObtained(archive, level, false);
}

bool DataAccess::isGetStar3RewardByThisLevel(int archive, const std::string& level) {
    return isRewardObtained(archive, level, true);
}

void DataAccess::savedGetReward(int archive, const std::string& level, int stars) {
    if (stars == -1) {
        engine::log("TQ : this star count is error!");
        return;
    }
    // 0 and 1 stars grant nothing. 2 stars go on to the first item, and 3 or more to both, so a
    // level finished with 3 at once does not miss the two-star item.
    if (stars < 2) return;
    grantItem(archive, rewardKey(level, false));
    if (stars >= 3) grantItem(archive, rewardKey(level, true));
}

bool DataAccess::isGetAllRewardByThisLevel(int, const std::string&, int) {
    // Reads shared state instead of the saved lists, so the answer changes as
    // g_showRewardThingVector is filled and emptied.
    return g_showRewardThingVector.empty();
}

std::string DataAccess::getSecondThumPath(const char* category) {
    const std::string wanted = kq::orEmpty(category);
    const char* folder = "";
    for (const char* candidate : kThumbnailFolders) {
        // Folder names begin with a number, so the category is compared with their end: "hair"
        // finds "01_hair". An empty text is an ending of every name and therefore takes the first
        // folder.
        if (endsWith(candidate, wanted)) {
            folder = candidate;
            break;
        }
    }
    return kq::format("game/05_dressUp/%s/thum/thum", folder);
}

std::vector<std::string> DataAccess::getSecondThumFiles(const std::string& category) {
    const std::string prefix = getSecondThumPath(category.c_str());
    const int first = firstItemNumber(category);
    std::vector<std::string> files;
    // n counts item numbers while the list size sets the limit, so dress can run from 44 to 89 and
    // the other categories from 1 to 46.
    for (int n = first; files.size() < kThumbnailsPerCategory; ++n) {
        std::string file = kq::format("%s%03i.png", prefix.c_str(), n);
        // Stopping at the first gap keeps position and item number a fixed distance apart; a file
        // numbered after a gap is not listed.
        if (!TQUtils::isFileExists(file.c_str())) break;
        files.push_back(std::move(file));
    }
    return files;
}

std::string DataAccess::getShowRewardFirstIconKey(const std::string& itemKey) {
    const size_t start = std::char_traits<char>::length(kItemKeyPrefix);
    // The shortest key that passes has 11 characters, 8 of prefix and 3 digits, and gives an empty
    // category. Below that, the unsigned length in the next step would wrap.
    if (itemKey.size() < start + kItemNumberDigits) return std::string();
    // "DressUp_hair005" has 15 characters, so 15 - 3 - 8 = 4 are taken from position 8, giving
    // "hair".
    return itemKey.substr(start, itemKey.size() - kItemNumberDigits - start);
}

int DataAccess::getShowRewardScondThumNo(const std::string& itemKey) {
    if (itemKey.size() < kItemNumberDigits) return -1;
    return readSavedInt(itemKey.substr(itemKey.size() - kItemNumberDigits));
}

std::string DataAccess::getSecondThumPathByConfigKey(const std::string& itemKey) {
    // "DressUp_hair005" becomes "game/05_dressUp/01_hair/thum/thum005.png", the same form
    // getSecondThumFiles tests for. Whether the file exists is not tested here.
    return getSecondThumPath(getShowRewardFirstIconKey(itemKey).c_str()) +
           kq::format("%03i", getShowRewardScondThumNo(itemKey)) + ".png";
}

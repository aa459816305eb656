#pragma once

#include <string>
#include <vector>

/// The keeper of the game's progress in the engine's key-value store. Per save slot (archive): the
/// stars of the 24 levels, the town map's unlock-animation flag, the worn items and, for each of the
/// 13 dress-up categories, which items are obtained; for the device: the photo album. No state of its
/// own: every call reads the store again, and every write is flushed at once. Main thread only.
///
/// Keys: "playerGetStar%03i", "isShowUnlockLevel%03i", "modelDressUpState%02i", "DressUp_<category>%03i"
/// (per archive); "isInitAllReward", "photoSavedSequence", "isNewAppPhoto", "archive%02i". Level strings
/// are "c-l" (chapter 1 to 8, level 1 to 3); an item key is "DressUp_" + category + three digits.
class DataAccess {
public:
    DataAccess() = delete;

    /// The 13 dress-up categories in the order of the worn-item list and of the seeding pass.
    static const std::vector<std::string>& dressUpCategories();

    // ---- Progress

    /// The archive's 24 star counts in level order; a missing key reads as 24 zeros, a stored list of
    /// fewer entries reads with zeros after them (a malformed value reads as 0).
    static std::vector<int> getPlayerArchiveStar(int archive);
    /// Raises the level's saved stars to stars; never lowers them. A level string that names no level
    /// is logged and changes nothing.
    static void savedPlayerArchiveStar(int archive, const std::string& level, int stars);
    /// 0 (logged) for a level string that names no level.
    static int getSavedStarCountByLevelString(int archive, const std::string& level);
    static int getPlayerTotalStarCount(int archive);
    /// The level number (1 to 24) of the first level without stars; 25 when every level has stars.
    static int getNowUnlockLevelInt(int archive);
    /// The same level as a level string, "8-3" at most.
    static std::string getNowUnlockLevelString(int archive);
    /// 3c + l - 3 of the level string's first and last digit.
    static int getLevelSequenceNoByLevelString(const std::string& level);
    static bool isShowUnlockLevelAni(int archive);
    static void savedIsShowUnlockLevelAni(int archive, bool show);
    /// The integer "archive%02i" of slot n (default 1).
    static int getPlayerArchive(int n);
    static void savedPlayerArchive(int n, int value);

    // ---- Worn items: 13 positions in the category order, each item number - 1 (dress: - 44), -1 none

    /// From the "princessNormal:<category>" rows of InitModelState (StateNo - 1; -1, logged, for a
    /// missing row).
    static std::vector<int> getDefaultVectorInt();
    /// The saved list; the default while none is saved or when the saved text is not 13 numbers; a
    /// hair position without a row in the item table takes the default hair.
    static std::vector<int> getModelDressUpState(int archive);
    /// Stores the list, each value in three digits.
    static void savedModelDressUpState(int archive, const std::vector<int>& list);
    /// A saved list cut at "!".
    static std::vector<int> getSavedVectorInt(const std::string& text);
    static std::vector<int> getVectorIntByString(const std::string& text, const char* separator);

    // ---- Items and rewards: per category one state per item in item-number order, 1 = obtained

    /// Once per installation ("isInitAllReward"): for every category, one state per thumbnail present
    /// (numbered without gaps from the category's first item), the item table's first-obtained kind
    /// of each (1, logged, for an item without a row), stored for archive 1.
    static void initAllRewardToUserDefault();
    /// The list stored under categoryKey ("DressUp_" + category) + the archive in three digits.
    static std::vector<int> getSecondScrollLockedStateVector(int archive, const std::string& categoryKey);
    static void savedRewardVectorToString(int archive, const std::string& categoryKey,
                                          const std::vector<int>& list);
    /// Marks cloth item n (from 1) obtained; an item beyond the list is logged and changes nothing.
    static void savedGetCloth(int archive, int n);
    static bool isGetRewardWithThis(int archive, const std::string& itemKey);
    /// Whether the level's two-star (three-star) reward item is obtained.
    static bool isGetStar2RewardByThisLevel(int archive, const std::string& level);
    static bool isGetStar3RewardByThisLevel(int archive, const std::string& level);
    /// Grants the level's two-star item for 2 stars, both items for 3; -1 stars is logged.
    static void savedGetReward(int archive, const std::string& level, int stars);
    /// Whether no reward picture is left to reveal (g_showRewardThingVector is empty); the arguments
    /// are not read.
    static bool isGetAllRewardByThisLevel(int archive, const std::string& level, int stars);
    /// "game/05_dressUp/<folder>/thum/thum" with the first thumbnail folder whose name ends with the
    /// category ("01_hair" for an empty one, no folder when none matches).
    static std::string getSecondThumPath(const char* category);
    /// The category's thumbnail files, getSecondThumPath + the item number in three digits + ".png":
    /// from its first item (1; 44 for "dress") on, at most 46, up to the first number without a file,
    /// so that position p of the list is item p + first.
    static std::vector<std::string> getSecondThumFiles(const std::string& category);
    /// The category of an item key ("DressUp_hair005" gives "hair"); "" for a key too short for one.
    static std::string getShowRewardFirstIconKey(const std::string& itemKey);
    /// The item number of an item key (its last three characters); -1 for a key too short for one.
    static int getShowRewardScondThumNo(const std::string& itemKey);
    /// The item's thumbnail file.
    static std::string getSecondThumPathByConfigKey(const std::string& itemKey);

    // ---- Photo album: 10 photo numbers (1 to 10), oldest first, 0 an empty slot

    /// The album list; ten zeros when none is stored, a shorter stored list padded with zeros to ten.
    static std::vector<int> getSavedPhotoSequenceVector();
    /// Stores the list, each number in two digits.
    static void savedSequenece(const std::vector<int>& list);
    /// Records photo n: the first empty slot takes it, or the oldest entry leaves and n comes last.
    static void savedPhotoSequence(std::vector<int> list, int n);
    /// Removes the entry at a 0-based position, appends an empty slot and stores the list; a position
    /// outside the list is logged and changes nothing. The photo file stays.
    static void removeSequenceNo(std::vector<int> list, int position);
    static bool isSavedThisPhotoInt(const std::vector<int>& list, int n);
    /// The writable folder + "savedPhoto%03i.png".
    static std::string getSavedToAppPhotoByInt(int n);
    /// The number a new photo takes: the smallest of 1 to 10 not in the album, else the oldest one
    /// (whose file is then overwritten). Records nothing.
    static int getNewAppPhotoNo();
    /// The file of a new photo (getNewAppPhotoNo's); records nothing. The caller writes the picture
    /// there and, once it is written, records it with savedNewAppPhoto.
    static std::string getSavedToAppPhotoPath();
    /// Records photo n as the newest of the album (after its file was written).
    static void savedNewAppPhoto(int n);
    static bool isShowPhotoButton();
    static void setIsHaveNewAppPhoto(bool isNew);
    static bool isHaveNewAppPhoto();
};

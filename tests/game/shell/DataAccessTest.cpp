// Saved progress: stars, worn items, obtained items and the photo album, over a fresh store each time;
// the first-start seeding runs through the game's launch on the sample pack's thumbnails.
#include "game/shell/DataAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/IapAndGetFreeCount.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/FramePixels.h"
#include "tests/support/game/GameTest.h"

namespace {

using gametest::GameTest;

// Expected value for a list in which no slot is set: 24 slots for the stars of one archive, 10 for
// the album.
std::vector<int> zeros(size_t count) {
    return std::vector<int>(count, 0);
}

/// The store, no launch: the rules alone.
class SavedStateTest : public GameTest {
protected:
    // With false there is no launch and so no item seeding. A key is in the store only after a
    // test or a DataAccess call has written it, which is what lets the tests below check hasKey
    // and exact stored texts.
    SavedStateTest() : GameTest(false) {}
};

// The getters run against a store without their keys. The star list and the album still come back
// at full length, 24 and 10, so callers can index them at once. An item list has no fixed length,
// since it follows the thumbnails, and reads as a single 0.
TEST_F(SavedStateTest, AFreshInstallationHasNoStarsAnEmptyAlbumAndNoItemLists) {
    EXPECT_EQ(DataAccess::getPlayerArchiveStar(1), zeros(24));
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 0);
    EXPECT_EQ(DataAccess::getNowUnlockLevelInt(1), 1);
    EXPECT_EQ(DataAccess::getNowUnlockLevelString(1), "1-1");
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), zeros(10));
    EXPECT_FALSE(DataAccess::isShowPhotoButton());
    EXPECT_FALSE(DataAccess::isShowUnlockLevelAni(1));
    EXPECT_FALSE(DataAccess::isHaveNewAppPhoto());
    EXPECT_EQ(DataAccess::getSecondScrollLockedStateVector(1, "DressUp_glasses"), std::vector<int>{0});
    EXPECT_EQ(DataAccess::getPlayerArchive(3), 1);
}

// A save is kept only where it beats the stars already held for that level, so replaying a level
// badly cannot lower its result.
TEST_F(SavedStateTest, StarsOnlyEverRise) {
    DataAccess::savedPlayerArchiveStar(1, "1-2", 3);
    // The slot of a level is (chapter - 1) * 3 + (number - 1): "1-2" gives 0 * 3 + 1 = 1.
    std::vector<int> expected = zeros(24);
    expected[1] = 3;
    EXPECT_EQ(DataAccess::getPlayerArchiveStar(1), expected);
    // The first save writes the whole list, not just one entry. Every number is followed by "!",
    // the last one too, and the key ends in the archive number padded to three digits.
    EXPECT_EQ(store().getStringForKey("playerGetStar001"),
              "0!3!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!0!");

    // A lower result and then an equal one: both must leave the 3 in place.
    DataAccess::savedPlayerArchiveStar(1, "1-2", 1);
    DataAccess::savedPlayerArchiveStar(1, "1-2", 3);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "1-2"), 3);
    DataAccess::savedPlayerArchiveStar(1, "8-3", 2);
    EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, "8-3"), 2);
    // 3 stars from "1-2" and 2 from "8-3". The rejected saves add nothing, so the total is a sum
    // over the list and not a running count of what was saved.
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(1), 5);
    // Another archive keeps its own list.
    EXPECT_EQ(DataAccess::getPlayerTotalStarCount(2), 0);
}

// The number form counts levels from 1 and the text form is chapter and level. The first slot
// holding zero decides both: firstZero 4 is slot 3, so the chapter is 3 / 3 + 1 = 2 and the level
// 3 % 3 + 1 = 1, giving "2-1". With stars everywhere the number runs on to 25 while the text stays
// at the last level, "8-3".
TEST_F(SavedStateTest, TheUnlockLevelIsTheFirstLevelWithoutStars) {
    const struct {
        int firstZero;  // 1-based; 25 for none
        const char* level;
    } cases[] = {{1, "1-1"}, {3, "1-3"}, {4, "2-1"}, {13, "5-1"}, {24, "8-3"}, {25, "8-3"}};
    for (const auto& c : cases) {
        std::vector<int> stars(24, 2);
        // The check keeps the "none" case, 25, from writing to stars[24], one past the end.
        if (c.firstZero <= 24) stars[c.firstZero - 1] = 0;
        // A zero further on does not matter once an earlier one exists.
        if (c.firstZero < 24) stars[23] = 0;
        for (int i = 0; i < 24; ++i) {
            // Zero slots are left unsaved and read as zero by default; the others go through the
            // normal save, one level at a time.
            if (stars[i] == 0) continue;
            DataAccess::savedPlayerArchiveStar(1, std::to_string(i / 3 + 1) + "-" + std::to_string(i % 3 + 1),
                                               stars[i]);
        }
        EXPECT_EQ(DataAccess::getNowUnlockLevelInt(1), c.firstZero) << c.level;
        EXPECT_EQ(DataAccess::getNowUnlockLevelString(1), c.level);
        // Stars cannot be lowered by saving, so the list has to be deleted between cases.
        // Otherwise the 2 that the first case puts on "1-3" would still be there when the second
        // case needs that level empty.
        store().deleteValueForKey("playerGetStar001");
    }
    // Sequence numbers count from 1: (6 - 1) * 3 + 2 = 17.
    EXPECT_EQ(DataAccess::getLevelSequenceNoByLevelString("6-2"), 17);
}

// A bad entry costs only itself: "x" reads as 0 while the 3 before it and the 2 after it survive,
// and the 21 slots the text lacks are filled with zeros.
TEST_F(SavedStateTest, MalformedStarsReadAsZerosAndKeepWhatIsThere) {
    store().setStringForKey("playerGetStar001", "3!x!2!");
    std::vector<int> expected = zeros(24);
    expected[0] = 3;
    expected[2] = 2;
    EXPECT_EQ(DataAccess::getPlayerArchiveStar(1), expected);
    // Saving further on still works and keeps the stars before.
    DataAccess::savedPlayerArchiveStar(1, "8-3", 1);
    // Slot 23 lies far beyond the three stored entries. The save works on the padded list of 24,
    // so the result holds 3, 0, 2, zeros and then the new star.
    expected[23] = 1;
    EXPECT_EQ(DataAccess::getPlayerArchiveStar(1), expected);
}

// There are 8 chapters of 3 levels. Each part has to be checked by itself: "1-4" put through the
// slot arithmetic alone would give slot 3, which belongs to "2-1", and would hand that level the
// stars.
TEST_F(SavedStateTest, ALevelStringThatNamesNoLevelChangesNothing) {
    for (const char* level : {"", "9-1", "1-4", "x"}) {
        DataAccess::savedPlayerArchiveStar(1, level, 3);
        EXPECT_EQ(DataAccess::getSavedStarCountByLevelString(1, level), 0) << level;
    }
    // A refused save does not write a list of zeros either, so the key stays absent.
    EXPECT_FALSE(store().hasKey("playerGetStar001"));
    EXPECT_TRUE(logged("names no level"));
}

// The outfit has thirteen slots, each with a position in its category counted from 0, or -1, which
// is no position. The initial dress stands in when nothing is stored or when the stored text
// cannot be read as a whole.
TEST_F(SavedStateTest, WornItemsDefaultToTheInitialDressAndSurviveMalformedValues) {
    const std::vector<int> initial = {0, 0, 0, -1, -1, 0, 0, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(DataAccess::getDefaultVectorInt(), initial);
    EXPECT_EQ(DataAccess::getModelDressUpState(1), initial);

    std::vector<int> worn = {4, 2, -1, 10, -1, 3, 1, 0, -1, 2, -1, -1, 5};
    // Each value takes three characters with the sign counted among them, so 4 becomes "004" and
    // -1 becomes "-01", followed by "!".
    DataAccess::savedModelDressUpState(1, worn);
    EXPECT_EQ(store().getStringForKey("modelDressUpState01"),
              "004!002!-01!010!-01!003!001!000!-01!002!-01!-01!005!");
    EXPECT_EQ(DataAccess::getModelDressUpState(1), worn);

    // The four texts have too few entries, no number at all, fourteen entries instead of thirteen,
    // and a letter in the fourth slot. Each one rejects the whole outfit, unlike the star list,
    // where a bad entry turns to zero and the rest is kept.
    for (const char* text : {"004!002!", "abc", "004!002!-01!010!-01!003!001!000!-01!002!-01!-01!005!7!",
                             "004!002!-01!x!-01!003!001!000!-01!002!-01!-01!005!"}) {
        store().setStringForKey("modelDressUpState01", text);
        EXPECT_EQ(DataAccess::getModelDressUpState(1), initial) << text;
    }
    // A hair the table lacks (40 hairs: positions 0 to 39) takes the initial hair; the rest stays.
    for (int hair : {40, 99, -1}) {
        worn[0] = hair;
        DataAccess::savedModelDressUpState(1, worn);
        std::vector<int> read = worn;
        read[0] = initial[0];
        EXPECT_EQ(DataAccess::getModelDressUpState(1), read) << hair;
    }
    // The last position the table has must still be accepted, which fixes the upper bound from the
    // other side.
    worn[0] = 39;
    DataAccess::savedModelDressUpState(1, worn);
    EXPECT_EQ(DataAccess::getModelDressUpState(1), worn);
}

// An item key is "DressUp_", the category and a three-digit number. The category selects the
// numbered folder and the number selects the picture, so "DressUp_earrings003" leads to
// "04_earrings" and "thum003.png".
TEST_F(SavedStateTest, ItemKeysGiveCategoriesNumbersAndThumbnails) {
    EXPECT_EQ(DataAccess::getSecondThumPathByConfigKey("DressUp_earrings003"),
              "game/05_dressUp/04_earrings/thum/thum003.png");
    EXPECT_EQ(DataAccess::getSecondThumPathByConfigKey("DressUp_dress044"),
              "game/05_dressUp/10_dress/thum/thum044.png");
    // An empty key is no error: it takes the hair folder and the number -1, which prints in three
    // characters as "-01".
    EXPECT_EQ(DataAccess::getSecondThumPathByConfigKey(""), "game/05_dressUp/01_hair/thum/thum-01.png");
    EXPECT_EQ(DataAccess::getSecondThumPath("socks"), "game/05_dressUp/13_socks/thum/thum");
    // A category without a folder leaves that part of the path empty, hence the double slash.
    EXPECT_EQ(DataAccess::getSecondThumPath("hat"), "game/05_dressUp//thum/thum");

    // Keys that are too short or incomplete must give an empty category and not read outside the
    // text. The number tells two cases apart: -1 for "" and "ab", which lack the prefix, and 0 for
    // keys that have the prefix but no three digits after it.
    const struct {
        const char* key;
        const char* category;
        int number;
    } keys[] = {{"DressUp_hair005", "hair", 5},
                {"DressUp_necklace010", "necklace", 10},
                {"", "", -1},
                {"DressUp_", "", 0},
                {"ab", "", -1},
                {"DressUp_a", "", 0}};
    for (const auto& k : keys) {
        EXPECT_EQ(DataAccess::getShowRewardFirstIconKey(k.key), k.category) << k.key;
        EXPECT_EQ(DataAccess::getShowRewardScondThumNo(k.key), k.number) << k.key;
    }
}

// In an item list the state 1 means obtained. The number in a key counts from 1, so
// "DressUp_earrings003" is the third entry.
TEST_F(SavedStateTest, ItemStatesAreReadAndGrantedOnlyInsideTheirLists) {
    DataAccess::savedRewardVectorToString(1, "DressUp_earrings", {1, 4, 4});
    EXPECT_EQ(store().getStringForKey("DressUp_earrings001"), "1!4!4!");
    EXPECT_TRUE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings001"));
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings003"));
    // Numbers 4 and 0 lie just past either end of the three entries. They read as not obtained and
    // must not index the list.
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings004"));
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "DressUp_earrings000"));
    EXPECT_FALSE(DataAccess::isGetRewardWithThis(1, "x"));

    // Level "1-1" gives earrings 3 for two stars and bag 4 for three; the bag list is too short.
    DataAccess::savedRewardVectorToString(1, "DressUp_bag", {1, 1});
    // Three stars grant the two-star reward as well: the third earrings go from 4 to 1. Bag 4 does
    // not fit a list of two, so that list is neither changed nor extended and the miss is logged,
    // without stopping the earrings from being granted.
    DataAccess::savedGetReward(1, "1-1", 3);
    EXPECT_EQ(store().getStringForKey("DressUp_earrings001"), "1!4!1!");
    EXPECT_EQ(store().getStringForKey("DressUp_bag001"), "1!1!");
    EXPECT_FALSE(DataAccess::isGetStar3RewardByThisLevel(1, "1-1"));
    EXPECT_TRUE(logged("lies outside its list"));

    DataAccess::savedGetReward(1, "1-1", -1);
    EXPECT_TRUE(logged("TQ : this star count is error!"));

    DataAccess::savedRewardVectorToString(1, "DressUp_cloth", {5, 5, 5});
    // The number counts from 1, so 2 sets the middle entry. This path writes entries padded to
    // three digits, while the earrings and bag lists above are stored without padding.
    DataAccess::savedGetCloth(1, 2);
    EXPECT_EQ(store().getStringForKey("DressUp_cloth001"), "005!001!005!");
    // 4 is past the three entries, and the stored text stays exactly as it was.
    DataAccess::savedGetCloth(1, 4);
    EXPECT_EQ(store().getStringForKey("DressUp_cloth001"), "005!001!005!");
}

// An empty reveal list answers true even though nothing has been saved for the level; a thumbnail
// waiting in it turns the answer to false.
TEST_F(SavedStateTest, NoRewardIsLeftToRevealWhenTheRevealListIsEmpty) {
    EXPECT_TRUE(DataAccess::isGetAllRewardByThisLevel(1, "1-1", 3));
    // The list is a global outside the store, so it is filled here directly and not through
    // DataAccess.
    g_showRewardThingVector = {"game/05_dressUp/04_earrings/thum/thum003.png"};
    EXPECT_FALSE(DataAccess::isGetAllRewardByThisLevel(1, "2-2", 0));
}

// Saving a picture takes two calls: getNewAppPhotoNo or getSavedToAppPhotoPath says which number
// to use, and savedNewAppPhoto records it. Asking changes nothing, so the same number is offered
// again until it has been recorded.
TEST_F(SavedStateTest, TheAlbumIsARingOfTenRecordedOnlyAfterThePictureIsWritten) {
    EXPECT_EQ(DataAccess::getNewAppPhotoNo(), 1);
    EXPECT_EQ(DataAccess::getSavedToAppPhotoPath(), writablePath() + "savedPhoto001.png");
    // Nothing is recorded until the caller says the picture is written (a failed save leaves it so).
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), zeros(10));
    EXPECT_FALSE(store().hasKey("photoSavedSequence"));

    // Recording a number is what moves the next free one on; each pass checks the offer before
    // taking it.
    for (int n = 1; n <= 10; ++n) {
        ASSERT_EQ(DataAccess::getNewAppPhotoNo(), n);
        DataAccess::savedNewAppPhoto(n);
    }
    EXPECT_EQ(store().getStringForKey("photoSavedSequence"), "01!02!03!04!05!06!07!08!09!10!");
    EXPECT_TRUE(DataAccess::isShowPhotoButton());
    // The eleventh takes the oldest number again and moves it to the end.
    EXPECT_EQ(DataAccess::getNewAppPhotoNo(), 1);
    // The list runs from oldest to newest. Number 1 leaves the front and is appended, so the next
    // in line for reuse would be 2.
    DataAccess::savedNewAppPhoto(1);
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));

    // The second argument is an index, not a photo number: index 0 removes the 3, the 7 moves up
    // and a zero fills the end. The list passed in is what gets stored, replacing the ten photos
    // recorded before, so callers must pass the current list.
    DataAccess::removeSequenceNo({3, 7, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
    EXPECT_EQ(store().getStringForKey("photoSavedSequence"), "07!00!00!00!00!00!00!00!00!00!");
    // With free slots the offer is a number not in use, here 1, and not the one after 7.
    EXPECT_EQ(DataAccess::getNewAppPhotoNo(), 1);
    // Index 10 is one past the last slot and leaves the stored list alone.
    DataAccess::removeSequenceNo(DataAccess::getSavedPhotoSequenceVector(), 10);
    EXPECT_EQ(store().getStringForKey("photoSavedSequence"), "07!00!00!00!00!00!00!00!00!00!");
    EXPECT_TRUE(DataAccess::isSavedThisPhotoInt(DataAccess::getSavedPhotoSequenceVector(), 7));

    // A stored list cut short reads padded to ten slots.
    store().setStringForKey("photoSavedSequence", "04!");
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    DataAccess::setIsHaveNewAppPhoto(true);
    EXPECT_TRUE(DataAccess::isHaveNewAppPhoto());
}

/// The launch seeds the item lists from the thumbnails present.
class ItemSeedingTest : public GameTest {
protected:
    /// Thumbnails written here shadow and extend the pack's.
    void beforeLaunch() override {
        // The path must be added before the launch, because the seeding looks for thumbnails while
        // the game starts.
        engine::FileUtils::instance().addSearchPath(writablePath());
        for (const std::string& file : extraThumbnails) {
            const std::string path = writablePath() + file;
            // The directory is the path up to its last slash; it has to exist before the picture
            // can be written into it.
            engine::FileUtils::instance().createDirectory(path.substr(0, path.rfind('/')));
            ASSERT_TRUE(enginetest::writeTestPng(path, 2, 2, std::vector<engine::Color4B>(4)));
        }
    }

    // Paths relative to the writable directory. A derived fixture fills this before calling
    // beforeLaunch of this class; left empty, the pack's pictures stand alone.
    std::vector<std::string> extraThumbnails;
};

// Entry i of a category's list belongs to picture number first + i, and its state must be the
// unlockKind of that item's row. The order of the list therefore has to follow the numbers in the
// file names.
TEST_F(ItemSeedingTest, EveryCategoryGetsOneStatePerThumbnailFromTheItemTable) {
    const struct {
        const char* category;
        size_t count;
        // The number of the category's first picture. The dresses start at 44, so their 40 entries
        // run from "DressUp_dress044" to "DressUp_dress083".
        int first;
    } categories[] = {{"hair", 40, 1},    {"coat", 43, 1},     {"pants", 43, 1},    {"dress", 40, 44},
                      {"cloth", 5, 1},    {"socks", 15, 1},    {"shoe", 16, 1},     {"tiara", 11, 1},
                      {"glasses", 10, 1}, {"earrings", 15, 1}, {"necklace", 10, 1}, {"bracelet", 10, 1},
                      {"bag", 16, 1}};
    EXPECT_TRUE(store().getBoolForKey("isInitAllReward"));
    for (const auto& c : categories) {
        const std::vector<int> states =
            DataAccess::getSecondScrollLockedStateVector(1, std::string("DressUp_") + c.category);
        // Fatal, because a list longer than the table would send the loop below to keys that have
        // no row.
        ASSERT_EQ(states.size(), c.count) << c.category;
        for (size_t i = 0; i < states.size(); ++i) {
            char key[40];
            std::snprintf(key, sizeof key, "DressUp_%s%03zu", c.category, c.first + i);
            const DressItemConfig* row = ConfigDataTemplate<DressItemConfig>::find(key);
            ASSERT_TRUE(row) << key;
            EXPECT_EQ(states[i], row->unlockKind) << key;
        }
    }
    // Level 1-1's two-star earrings are a level reward, not owned yet.
    EXPECT_FALSE(DataAccess::isGetStar2RewardByThisLevel(1, "1-1"));
    // Two stars grant the first reward alone; the three-star reward stays locked until the second
    // call.
    DataAccess::savedGetReward(1, "1-1", 2);
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "1-1"));
    EXPECT_FALSE(DataAccess::isGetStar3RewardByThisLevel(1, "1-1"));
    DataAccess::savedGetReward(1, "1-1", 3);
    EXPECT_TRUE(DataAccess::isGetStar3RewardByThisLevel(1, "1-1"));
}

// The seeding leaves the flag "isInitAllReward" in the store. Were it to run again on the second
// launch, it would put the state from the item table back over the earrings just obtained.
TEST_F(ItemSeedingTest, SeedingRunsOnceSoObtainedItemsStayObtained) {
    DataAccess::savedGetReward(1, "1-1", 2);
    const std::string earrings = store().getStringForKey("DressUp_earrings001");
    relaunch();
    EXPECT_EQ(store().getStringForKey("DressUp_earrings001"), earrings);
    EXPECT_TRUE(DataAccess::isGetStar2RewardByThisLevel(1, "1-1"));
}

class ItemSeedingWithExtraThumbnailTest : public ItemSeedingTest {
protected:
    void beforeLaunch() override {
        // Bracelets end at 10 in the item table; a 11th picture has no row.
        extraThumbnails = {"game/05_dressUp/06_bracelet/thum/thum011.png"};
        // The list must be set first, since the base class writes the files from it.
        ItemSeedingTest::beforeLaunch();
    }
};

// Ten rows but eleven pictures: the list still gets an entry for each picture, so indexes keep
// matching file numbers. The extra one is given 1, the obtained state, and its key is logged.
TEST_F(ItemSeedingWithExtraThumbnailTest, AThumbnailWithoutARowCountsAsOwned) {
    const std::vector<int> bracelets = DataAccess::getSecondScrollLockedStateVector(1, "DressUp_bracelet");
    ASSERT_EQ(bracelets.size(), 11u);
    EXPECT_EQ(bracelets.back(), 1);
    EXPECT_TRUE(logged("DressUp_bracelet011"));
}

}  // namespace

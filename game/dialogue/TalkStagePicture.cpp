/*
 * Looks up the picture that stands behind a front talk by a linear search of a fixed table, so a
 * level gets a stage only through a row there. The pointer handed back aims into that table, so it
 * stays valid for the whole run and must not be freed.
 */
#include "game/dialogue/TalkStagePicture.h"

#include "game/dialogue/PeopleTalkLayer.h"

namespace {

constexpr const char* kSchool = "game/09_showSchool/showSchool.png";
constexpr const char* kSchoolTop = "game/09_showSchool/showSchoo_s.png";
constexpr const char* kGym = "game/06_showGym/showGym.png";
constexpr const char* kGymTop = "game/06_showGym/showGym_s.png";
constexpr const char* kPark = "game/07_showPark/showPark.png";
constexpr const char* kGame = "game/08_showGame/showGame.png";

// Rows may share a stage, but of two rows with the same level only the first would be found.
constexpr TalkStagePicture kStagePictures[] = {
    {"1-3", kSchool, kSchoolTop}, {"2-1", kGym, kGymTop}, {"2-2", kGym, kGymTop}, {"2-3", kGym, kGymTop},
    {"3-1", kGym, kGymTop},       {"3-2", kGym, kGymTop}, {"3-3", kGym, kGymTop}, {"4-2", kPark, nullptr},
    {"4-3", kPark, nullptr},      {"6-1", kGym, kGymTop}, {"7-1", kGym, kGymTop}, {"7-2", kGym, kGymTop},
    {"7-3", kGame, nullptr},
};

}  // namespace

const TalkStagePicture* findTalkStagePicture(const std::string& level, FrontOrBackTalk side) {
    if (side != FrontOrBackTalk::Front) return nullptr;
    for (const TalkStagePicture& picture : kStagePictures)
        if (level == picture.level) return &picture;
    return nullptr;
}

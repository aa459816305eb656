/*
 * Supplies the dance game's settings keys, its growing difficulty, the countdown and the sound of
 * each hit. The functions keep no state: difficulty, note position and cheer count go in as
 * arguments and come back in the result, so the caller has to store them for the next call.
 */
#include "game/minigames/MusicDanceRules.h"

#include <algorithm>

#include "framework/core/KQFormat.h"

std::string musicSettingsPrefix(const std::string& level) {
    if (level == "2-2") return "002";
    if (level == "2-3") return "003";
    return "001";
}

std::string musicTargetCountKey(const std::string& level, int target) {
    // Level "2-2" with target 1 gives "002willGetDance001Count".
    return kq::format("%swillGetDance%03iCount", musicSettingsPrefix(level).c_str(), target);
}

std::string musicLevelTimeKey(const std::string& level) {
    return musicSettingsPrefix(level) + "levelTime";
}

DanceDifficulty nextDanceDifficulty(DanceDifficulty difficulty) {
    // The parameter is a copy, so the caller's difficulty changes only if it takes the result.
    // Both values stop at their maximum, so further calls leave them there.
    difficulty.buttonsPerWave = std::min(difficulty.buttonsPerWave + 1, kMaxButtonsPerWave);
    const float longer = difficulty.waveInterval + 0.1f;
    difficulty.waveInterval = longer >= kMaxWaveInterval ? kMaxWaveInterval : longer;
    return difficulty;
}

CountdownStep countdownStep(int value) {
    switch (value) {
        case 3:
            return {"game/04_music/number003.png", "Common:036", 1.0f};
        case 2:
            return {"game/04_music/number002.png", "Common:037", 1.0f};
        case 1:
            return {"game/04_music/number001.png", "Common:038", 1.0f};
        case 0:
            return {"game/04_music/go.png", "Common:039", 1.3f};
        default:
            return {"", nullptr, 1.0f};
    }
}

DanceHitSound danceHitSound(int noteIndex, int cheerCount) {
    // The four rows are the four parts of one tune, played up and back down.
    static const char* const kNotes[] = {"Music:001", "Music:007", "Music:008",
                                         "Music:011", "Music:008", "Music:007"};
    constexpr int kNoteCount = 6;
    constexpr int kHitsPerCheer = 4;
    DanceHitSound sound{};
    const int note = noteIndex + 1;
    // noteIndex runs from 0 to 5 and note is its place counted from 1. An index outside that range
    // gets a null note instead of reading past the table.
    sound.note = note >= 1 && note <= kNoteCount ? kNotes[note - 1] : nullptr;
    // After the sixth note the tune starts over: index 5 plays "Music:007" and returns 0, so the
    // next hit plays "Music:001".
    sound.noteIndex = note >= kNoteCount ? 0 : note;
    // This hit is counted before the test, so a cheerCount of 3 makes it the fourth, which cheers
    // and sets the count back to 0.
    sound.cheer = cheerCount + 1 >= kHitsPerCheer;
    sound.cheerCount = sound.cheer ? 0 : cheerCount + 1;
    return sound;
}

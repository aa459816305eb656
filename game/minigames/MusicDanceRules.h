#pragma once

#include <string>

// The rules of the music and dance game that need no nodes: which settings rows a level reads, how the
// waves of dance buttons grow harder, the countdown's steps and the sounds of successive hits.

/// The prefix of a level's settings rows: "002" for "2-2", "003" for "2-3", "001" for every other level.
std::string musicSettingsPrefix(const std::string& level);
/// The row of the hits target (1 to 3) needs on level: "001willGetDance002Count" for target 2 of "2-1".
std::string musicTargetCountKey(const std::string& level, int target);
/// The row of the level's time in seconds: "001levelTime" for "2-1".
std::string musicLevelTimeKey(const std::string& level);

constexpr int kMaxButtonsPerWave = 5;
constexpr float kMaxWaveInterval = 1.8f;

/// How many dance buttons a wave throws and how long it is to the next wave; the defaults are the
/// difficulty at the start of play.
struct DanceDifficulty {
    int buttonsPerWave = 1;
    float waveInterval = 1.3f;
};
/// One step up (every 7 s of play): a button more per wave, up to 5, and 0.1 s more between waves,
/// up to 1.8 s.
DanceDifficulty nextDanceDifficulty(DanceDifficulty difficulty);

/// One step of the countdown before play: its picture, its sound and the scale the picture grows to.
struct CountdownStep {
    std::string picture;
    const char* sound;
    float peakScale;
};
/// The step of value 3, 2, 1 or 0 ("go"); other values have no step (an empty picture, no sound).
CountdownStep countdownStep(int value);

/// What a hit plays: the next part of the tune (the parts 1, 2, 3, 4, 3, 2 over and over) and, every
/// fourth hit, a cheer. The note and cheer counters after the hit go with it.
struct DanceHitSound {
    const char* note;
    bool cheer;
    int noteIndex;
    int cheerCount;
};
DanceHitSound danceHitSound(int noteIndex, int cheerCount);

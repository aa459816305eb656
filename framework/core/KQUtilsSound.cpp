// Sound bookkeeping of KQUtils over the engine's audio engine: the music track, the effect registry,
// the stored mutes, silencing the whole game and volume fades.
#include <algorithm>
#include <cstdarg>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"
#include "framework/core/KQUtilsTimer.h"

// Keeps the books for music and effects on top of the audio engine. One track counts as the music,
// known by its id, name and wanted volume; effects are registered under keys and played by key or
// index. Two mutes are read from the store on first use and written back when they change, while
// silencing the game for a pause leaves them untouched. Volume fades run as scheduler callbacks on
// the shared timer and are known by a text key that the caller can use to break them off.
int KQUtils::s_bgMusicEffectId = engine::AudioEngine::INVALID_AUDIO_ID;
std::string KQUtils::s_currentBGMusic;
bool KQUtils::s_bgMusicIsPlaying = false;
// The volume the music should have when it isn't muted; the sound itself may be at 0 meanwhile.
float KQUtils::s_bgMusicVolume = 1.0f;
// -1 means not read from the store yet, then 0 is audible and 1 is muted. The effect mute below
// works the same way.
int KQUtils::s_bgMusicMute = -1;
int KQUtils::s_effectMute = -1;
// The two lists run in parallel: the key at an index belongs to the path at the same index, so
// they must grow and shrink together.
std::vector<std::string> KQUtils::s_effectKeyVector;
std::vector<std::string> KQUtils::s_effectVector;
// Gives each fade a key of its own. resetPlatformState doesn't reset it, so keys aren't handed out
// again after a reset.
int32_t KQUtils::s_effectTimerKeyCounter = 0;

namespace {

constexpr int kInvalidId = engine::AudioEngine::INVALID_AUDIO_ID;
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

const char* orEmpty(const char* s) {
    return s ? s : "";
}

/// The stored mute, read into memory on first use.
bool readMute(int& inMemory, const char* key) {
    // Without a stored value the sound is not muted.
    if (inMemory == -1) inMemory = engine::KeyValueStore::instance().getIntegerForKey(key, 0);
    return inMemory == 1;
}

/// Stores a mute that differs from the one in memory; false when it is unchanged.
bool writeMute(int& inMemory, const char* key, bool mute) {
    // -1 (not read yet) never equals a flag, so the first set always writes.
    if (inMemory == static_cast<int>(mute)) return false;
    inMemory = mute ? 1 : 0;
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setIntegerForKey(key, inMemory);
    store.flush();
    return true;
}

/// One running volume fade.
struct Fade {
    int id;
    float duration;
    float target;
    bool stopAtEnd;
    std::function<void()> done;
    std::string key;
    float startVolume = -1;  // read from the sound on the first tick
    float elapsed = 0;
};

}  // namespace

int KQUtils::playBackgroundMusic(const char* file, float volume) {
    const std::string name = orEmpty(file);
    // Asking for the track that is already running, even paused, doesn't restart it; the volume
    // passed in is then ignored.
    if (name == s_currentBGMusic && isEffectPlayingOrPaused(s_bgMusicEffectId)) return s_bgMusicEffectId;
    s_currentBGMusic = name;
    s_bgMusicIsPlaying = true;
    s_bgMusicVolume = volume;
    if (s_bgMusicEffectId != kInvalidId) audio()->stop(s_bgMusicEffectId);
    // Muted music is started at volume 0 rather than not at all, so that switching the mute off
    // only has to raise the volume.
    s_bgMusicEffectId = audio()->play(name, true, getIsBGMusicMute() ? 0.0f : volume, true);
    return s_bgMusicEffectId;
}

// Forgets the id and the name but keeps s_bgMusicVolume.
void KQUtils::stopBackgroundMusic() {
    if (s_bgMusicEffectId != kInvalidId) audio()->stop(s_bgMusicEffectId);
    s_bgMusicEffectId = kInvalidId;
    s_bgMusicIsPlaying = false;
    s_currentBGMusic.clear();
}

void KQUtils::setBackgroundMusicVolume(float v) {
    // Remembered even while muted, so that the new volume applies once the mute is lifted.
    s_bgMusicVolume = v;
    if (!getIsBGMusicMute() && s_bgMusicEffectId != kInvalidId)
        audio()->setVolume(s_bgMusicEffectId, v, true);
}

float KQUtils::getBackgroundMusicVolume() {
    return s_bgMusicVolume;
}

int KQUtils::getBackgroundMusicId() {
    return s_bgMusicEffectId;
}

// Leaves s_bgMusicIsPlaying as it is: paused music still counts as playing, and a mute change in
// the pause still sets its volume.
void KQUtils::pauseBackgroundMusic() {
    if (s_bgMusicEffectId != kInvalidId) audio()->pause(s_bgMusicEffectId);
}

void KQUtils::resumeBackgroundMusic() {
    if (s_bgMusicEffectId != kInvalidId) audio()->resume(s_bgMusicEffectId);
}

bool KQUtils::getIsBGMusicMute() {
    return readMute(s_bgMusicMute, kMusicMuteKey);
}

bool KQUtils::getIsEffectMute() {
    return readMute(s_effectMute, kEffectMuteKey);
}

void KQUtils::setIsBGMusicMute(bool mute) {
    if (!writeMute(s_bgMusicMute, kMusicMuteKey, mute)) return;
    if (s_bgMusicIsPlaying && s_bgMusicEffectId != kInvalidId)
        audio()->setVolume(s_bgMusicEffectId, mute ? 0.0f : s_bgMusicVolume, true);
}

void KQUtils::setIsEffectMute(bool mute) {
    if (!writeMute(s_effectMute, kEffectMuteKey, mute)) return;
    // The music is named as the exception, as it has a mute of its own.
    audio()->applyEffectVolumeFactor(mute ? 0.0f : 1.0f, s_bgMusicEffectId);
}

void KQUtils::pauseGameSound() {
    // No sound is excepted here, so the music goes silent too. The stored mutes don't change,
    // which lets resumeGameSound bring back just what the player had on.
    audio()->applyEffectVolumeFactor(0.0f, kInvalidId);
}

void KQUtils::resumeGameSound() {
    if (!getIsBGMusicMute()) audio()->setVolume(s_bgMusicEffectId, s_bgMusicVolume, true);
    if (!getIsEffectMute()) audio()->applyEffectVolumeFactor(1.0f, s_bgMusicEffectId);
}

void KQUtils::pauseSound3x() {
    // Really pauses the sounds, while pauseGameSound only turns them down.
    audio()->pauseAll();
}

void KQUtils::resumeSound() {
    audio()->resumeAll();
}

std::string KQUtils::getEffectKeyByFileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder and is ignored: "a.b/hit" gives "hit". Only
    // the last extension goes, so "sound/hit.v2.mp3" gives "hit.v2".
    const size_t end = (dot == std::string::npos || dot < start) ? path.size() : dot;
    return path.substr(start, end - start);
}

// A missing file is logged and not registered. A key that exists already is added again, but
// lookups keep finding the first entry.
void KQUtils::addEffect(const char* key, const char* path) {
    const std::string file = orEmpty(path);
    if (!engine::FileUtils::instance().isFileExist(file)) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "WARNING addEffect: Not found sound file: %s",
                         file.c_str());
        return;
    }
    s_effectKeyVector.emplace_back(orEmpty(key));
    s_effectVector.push_back(file);
    audio()->preload(file);
}

void KQUtils::addEffect(const char* path) {
    addEffect(getEffectKeyByFileName(orEmpty(path)).c_str(), path);
}

void KQUtils::addEffectOnce(const char* path) {
    const std::string key = getEffectKeyByFileName(orEmpty(path));
    // The key is the bare file name, so "b/hit.ogg" isn't added when "a/hit.mp3" is registered.
    if (getEffectIndexByKey(key.c_str()) == -1) addEffect(key.c_str(), path);
}

// Returns -1 for an unknown key, which the play methods turn into the invalid id through their
// range check.
int KQUtils::getEffectIndexByKey(const char* key) {
    const auto found = std::find(s_effectKeyVector.begin(), s_effectKeyVector.end(), orEmpty(key));
    return found == s_effectKeyVector.end() ? -1 : static_cast<int>(found - s_effectKeyVector.begin());
}

std::string KQUtils::getEffectFileNameByKey(const char* key) {
    const int index = getEffectIndexByKey(key);
    return index == -1 ? std::string() : s_effectVector[index];
}

void KQUtils::releaseEffect(const char* path) {
    // Only the loaded sound is dropped; the key and path stay registered and keep their index.
    audio()->uncache(orEmpty(path));
}

void KQUtils::releaseEffectByKey(const char* key) {
    const int index = getEffectIndexByKey(key);
    if (index != -1) audio()->uncache(s_effectVector[index]);
}

// The list holds paths, not keys. Removing entries shifts the later ones: with a, b, c and only b
// kept, b moves from index 1 to 0, so indexes fetched earlier no longer hold.
void KQUtils::clearAllEffectExcept(const std::vector<std::string>& keep) {
    for (size_t i = 0; i < s_effectVector.size();) {
        if (std::find(keep.begin(), keep.end(), s_effectVector[i]) != keep.end()) {
            ++i;
            continue;
        }
        audio()->uncache(s_effectVector[i]);
        // i stays put after an erase, because the next entry has moved into its place.
        s_effectVector.erase(s_effectVector.begin() + i);
        s_effectKeyVector.erase(s_effectKeyVector.begin() + i);
    }
}

// The list of paths must end with a null pointer; a null first argument keeps nothing.
void KQUtils::clearAllEffectExcept(const char* path, ...) {
    std::vector<std::string> keep;
    va_list arguments;
    va_start(arguments, path);
    for (const char* next = path; next; next = va_arg(arguments, const char*)) keep.emplace_back(next);
    va_end(arguments);
    clearAllEffectExcept(keep);
}

void KQUtils::clearEffect() {
    clearAllEffectExcept(std::vector<std::string>());
}

void KQUtils::clearAllEffect() {
    clearAllEffectExcept(std::vector<std::string>());
}

int KQUtils::playEffectForceByIndex(int i, bool loop, float volume) {
    // Also catches the -1 of an unknown key.
    if (i < 0 || i >= static_cast<int>(s_effectVector.size())) return kInvalidId;
    return audio()->play(s_effectVector[i], loop, volume, false);
}

// A muted effect is still started and returns its id, so callers can stop or fade it as usual.
int KQUtils::playEffectByIndex(int i, bool loop, float volume) {
    // Playing sounds keep their volume; only the new one starts silent.
    if (getIsEffectMute()) audio()->setEffectVolumeFactor(0.0f);
    return playEffectForceByIndex(i, loop, volume);
}

int KQUtils::playEffect(const char* key, bool loop, float volume) {
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

// Doesn't look at the effect mute, unlike playEffect.
int KQUtils::playEffectForce(const char* key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

void KQUtils::stopEffect(int id) {
    audio()->stop(id);
}

void KQUtils::pauseEffect(int id) {
    audio()->pause(id);
}

void KQUtils::resumeEffect(int id) {
    audio()->resume(id);
}

void KQUtils::stopAllEffect() {
    // The music is passed as the sound to spare here, and likewise in the pause and resume methods
    // below.
    audio()->stopAll({s_bgMusicEffectId});
}

void KQUtils::pauseAllEffect() {
    audio()->pauseAll({s_bgMusicEffectId});
}

void KQUtils::resumeAllEffect() {
    audio()->resumeAll({s_bgMusicEffectId});
}

bool KQUtils::isEffectPlaying(int id) {
    const engine::AudioState state = audio()->getState(id);
    // A sound that is still starting counts as playing, so a check right after play can already
    // give true.
    return state == engine::AudioState::Starting || state == engine::AudioState::Playing;
}

bool KQUtils::isEffectPaused(int id) {
    return audio()->getState(id) == engine::AudioState::Paused;
}

bool KQUtils::isEffectPlayingOrPaused(int id) {
    return audio()->getState(id) != engine::AudioState::Unknown;
}

void KQUtils::stopAllEffectExcept(const std::vector<int>& ids) {
    std::vector<int> keep = ids;
    keep.push_back(s_bgMusicEffectId);
    audio()->stopAll(keep);
}

void KQUtils::stopAllEffectExcept(int id, ...) {
    // The ids after the first must end with 0, which is not kept itself: (3, 5, 0) spares 3, 5 and
    // the music.
    std::vector<int> keep{id};
    va_list arguments;
    va_start(arguments, id);
    for (int next = va_arg(arguments, int); next != 0; next = va_arg(arguments, int)) keep.push_back(next);
    va_end(arguments);
    stopAllEffectExcept(keep);
}

std::string KQUtils::setEffectVolumeFadeTo(int id, float duration, float targetVolume, float delay,
                                           bool stopAtEnd, const std::function<void()>& done) {
    // The state is shared through a pointer, so every copy of the callback works on the same start
    // volume and elapsed time.
    auto fade = std::make_shared<Fade>(Fade{id, duration, targetVolume, stopAtEnd, done,
                                            stringAddInt("_effectTimer", ++s_effectTimerKeyCounter, 1)});
    KQUtilsTimer* timer = KQUtilsTimer::sharedTimer();
    auto tick = [fade, timer](float dt) {
        float progress = 0;
        if (fade->startVolume < 0) {
            // The first tick only takes the start volume: the fade starts from where the sound stands.
            fade->startVolume = audio()->getVolume(fade->id);
        } else {
            // Time counts from the second tick on, so neither the delay nor the first tick's dt
            // shortens the fade.
            fade->elapsed += dt;
            progress = fade->elapsed;
        }
        // From 1.0 to 0 over 2 seconds, 0.5 seconds in gives 1 + (0 - 1) * 0.5 / 2 = 0.75. With a
        // duration of 0 the test fails on the first tick, so the target is set at once and nothing
        // is divided by zero.
        if (progress < fade->duration) {
            audio()->setVolume(
                fade->id, fade->startVolume + (fade->target - fade->startVolume) * progress / fade->duration);
            return;
        }
        audio()->setVolume(fade->id, fade->target);
        // Compared at the end of the fade, so what counts is which sound is the music by then. The
        // target becomes the wanted music volume, and stopBackgroundMusic also clears the track's
        // id and name.
        if (fade->id == s_bgMusicEffectId) {
            s_bgMusicVolume = fade->target;
            if (fade->stopAtEnd) stopBackgroundMusic();
        } else if (fade->stopAtEnd) {
            stopEffect(fade->id);
        }
        if (fade->done) fade->done();
        // The callback repeats forever and has to remove itself. A fade started inside done has
        // another key and isn't affected.
        engine::Director::getInstance()->getScheduler()->unschedule(fade->key, timer);
    };
    engine::Director::getInstance()->getScheduler()->schedule(
        tick, timer, 0, engine::Scheduler::REPEAT_FOREVER, delay, false, fade->key);
    return fade->key;
}

std::string KQUtils::stopEffectFadeOut(int id, float duration, float delay,
                                       const std::function<void()>& done) {
    return setEffectVolumeFadeTo(id, duration, 0.0f, delay, true, done);
}

// Stops the fade where it stands: the sound plays on at its current volume, it isn't stopped, and
// done isn't called.
void KQUtils::breakEffectVolumeFade(const std::string& key) {
    engine::Director::getInstance()->getScheduler()->unschedule(key, KQUtilsTimer::sharedTimer());
}

/*
 * Turns a sound key into its table row, picks one of the row's files and starts it through
 * KQUtils, keeping the outcome in one record per key. A play either starts the effect at once or
 * leaves the record waiting, and the tick then starts it, counts its stop time and finishes it.
 * The presence of a record also tells preload that the key's files are registered, so records,
 * registered files and file positions have to be dropped together. Stopping works on records too,
 * which is how a start that is still pending gets cancelled.
 */
#include "kit/ZDAudioControllerT.h"

#include <algorithm>
#include <cstdarg>

#include "config/ConfigDataTemplate.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/core/KQUtils.h"

namespace {

// The tick acts on waiting and timed records only. Ready is the state of a record that preload has
// just made, and play leaves it as soon as an undelayed effect without a stop time has started.
constexpr int kReady = 0;
constexpr int kWaiting = 1;
constexpr int kTimed = 2;
constexpr int kFinished = 3;

/// The texts of a call's arguments from first up to the null pointer that ends them.
std::vector<std::string> gatherKeys(const char* first, va_list arguments) {
    // The first argument is tested before va_arg is called, so a null first key reads nothing
    // further and gives an empty list. The caller keeps the duty of calling va_end.
    std::vector<std::string> keys;
    for (const char* next = first; next; next = va_arg(arguments, const char*)) keys.emplace_back(next);
    return keys;
}

}  // namespace

bool hasSoundKey(const std::string& key) {
    return ConfigDataTemplate<SoundTemplate>::find(key) != nullptr;
}

template <class T>
ZDAudioControllerT<T>::~ZDAudioControllerT() {
    // The one game-wide controller is destroyed at process exit, possibly after the director.
    if (!tickScheduled) return;
    // Asks for an existing director only, so that destruction at exit does not bring a new one to
    // life.
    if (engine::Director* director = engine::Director::getInstanceIfAlive())
        director->getScheduler()->unschedule(kTickKey, this);
}

template <class T>
int ZDAudioControllerT<T>::play(const std::string& key) {
    const T* row = ConfigDataTemplate<T>::find(key);
    if (!row) return -1;
    return play(key, row->stopAfter, row->startDelay, row->loop, row, row->volume);
}

template <class T>
int ZDAudioControllerT<T>::play(const std::string& key, float stopAfter, float delay, bool loop, const T* row,
                                float volume) {
    if (!row) row = ConfigDataTemplate<T>::find(key);
    if (!row) return -1;
    ensureTickScheduled();
    // The block test comes before preload and chooseFile, so a refused play makes no record,
    // registers no file and uses up no turn of an "Order" row.
    if (isBlocked(*row)) return -1;
    // Must run before getFreeConParam below: that call makes the record, and preload skips the
    // files of a key that has one.
    preload(key, *row);
    const std::string path = chooseFile(key, *row);

    ConParam& record = getFreeConParam(key);
    // The record is about to forget this id: a loop left sounding could never be stopped again.
    if (record.loop && KQUtils::isEffectPlayingOrPaused(record.effectId))
        KQUtils::stopEffect(record.effectId);
    // A delay wins over a stop time. With delay 0.5 and stopAfter 2 the record waits first and the
    // tick makes it timed; with delay 0 and stopAfter 2 it is timed at once; with both 0 it passes
    // through ready to finished.
    record.state = delay > 0 ? kWaiting : stopAfter > 0 ? kTimed : kReady;
    record.effectKey = KQUtils::getEffectKeyByFileName(path);
    record.loop = loop;
    record.remainingTime = stopAfter;
    record.delayTime = delay;
    record.volume = volume;
    // The file is already chosen, so the tick needs nothing but the record to start the effect
    // later.
    if (record.state == kWaiting) return record.effectId;
    record.effectId = KQUtils::playEffect(record.effectKey.c_str(), loop, volume);
    if (record.state == kReady) record.state = kFinished;
    return record.effectId;
}

template <class T>
void ZDAudioControllerT<T>::stop(const std::string& key) {
    // Finishing a waiting record also cancels its delayed start, because the tick passes over
    // finished records.
    auto found = records.find(key);
    if (found != records.end()) finish(found->second);
}

template <class T>
void ZDAudioControllerT<T>::playBackgroundMusic(const std::string& key, float volume) {
    const T* row = ConfigDataTemplate<T>::find(key);
    if (!row) return;
    // Music gets no record and is not preloaded, yet its file choice moves the same per-key
    // position that effects use.
    if (volume == -1.0f) volume = row->volume;
    KQUtils::playBackgroundMusic(chooseFile(key, *row).c_str(), volume);
}

template <class T>
void ZDAudioControllerT<T>::setVolumeFadeTo(const std::string& key, float duration, float targetVolume,
                                            float delay, bool stopAtEnd, const std::function<void()>& done) {
    const ConParam* record = findConParam(key);
    const int id = record ? record->effectId : -1;
    // The fade can outlast the controller, so the callback holds it weakly and copies key and
    // done. done is called even when the controller is gone.
    engine::WeakPtr<ZDAudioControllerT> self(this);
    KQUtils::setEffectVolumeFadeTo(
        id, duration, targetVolume, delay, stopAtEnd, [self, key, stopAtEnd, done] {
            if (ZDAudioControllerT* controller = self.get(); controller && stopAtEnd) controller->stop(key);
            if (done) done();
        });
}

template <class T>
void ZDAudioControllerT<T>::stopAllExcept(const std::vector<std::string>& keys) {
    std::vector<int> keep;
    // Only the state is set here, since the single KQUtils call below silences the effects.
    // Waiting records that are not listed lose their delayed start this way.
    for (auto& [key, record] : records) {
        if (std::find(keys.begin(), keys.end(), key) != keys.end())
            keep.push_back(record.effectId);
        else
            record.state = kFinished;
    }
    KQUtils::stopAllEffectExcept(keep);
}

template <class T>
void ZDAudioControllerT<T>::stopAllExcept(std::initializer_list<const char*> keys) {
    stopAllExcept(std::vector<std::string>(keys.begin(), keys.end()));
}

template <class T>
void ZDAudioControllerT<T>::stopAllExcept(const char* key, ...) {
    va_list arguments;
    va_start(arguments, key);
    const std::vector<std::string> keys = gatherKeys(key, arguments);
    va_end(arguments);
    stopAllExcept(keys);
}

template <class T>
void ZDAudioControllerT<T>::clearAllExcept(const std::vector<std::string>& keys) {
    // split appends, so the files of all listed rows gather in one list.
    std::vector<std::string> keep;
    for (const std::string& key : keys) {
        if (const T* row = ConfigDataTemplate<T>::find(key)) split(row->files, ':', keep);
    }
    for (auto it = records.begin(); it != records.end();) {
        if (std::find(keys.begin(), keys.end(), it->first) == keys.end())
            it = records.erase(it);
        else
            ++it;
    }
    KQUtils::clearAllEffectExcept(keep);
    // Has to be emptied along with the records: a file still listed here would not be passed to
    // addEffect again when an erased key is next played. Clearing the positions makes "Order" rows
    // start over at their first file, even for listed keys.
    registeredFiles.clear();
    positions.clear();
}

template <class T>
void ZDAudioControllerT<T>::clearAllExcept(std::initializer_list<const char*> keys) {
    clearAllExcept(std::vector<std::string>(keys.begin(), keys.end()));
}

template <class T>
void ZDAudioControllerT<T>::clearAllExcept(const char* key, ...) {
    va_list arguments;
    va_start(arguments, key);
    const std::vector<std::string> keys = gatherKeys(key, arguments);
    va_end(arguments);
    clearAllExcept(keys);
}

template <class T>
void ZDAudioControllerT<T>::preloadOne(const std::string& key) {
    if (const T* row = ConfigDataTemplate<T>::find(key)) preload(key, *row);
}

template <class T>
std::string ZDAudioControllerT<T>::getSoundFilePath(const std::string& key, const T* row) {
    if (!row) row = ConfigDataTemplate<T>::find(key);
    // This choice counts as a turn: an "Order" row moves on to its next file just as it does for a
    // play.
    return row ? chooseFile(key, *row) : std::string();
}

template <class T>
ConParam& ZDAudioControllerT<T>::getFreeConParam(const std::string& key) {
    // A new record has effect id -1 and state ready. The reference stays valid while other keys
    // are added, since a map does not move its elements.
    return records[key];
}

template <class T>
const ConParam* ZDAudioControllerT<T>::findConParam(const std::string& key) const {
    auto found = records.find(key);
    return found == records.end() ? nullptr : &found->second;
}

template <class T>
void ZDAudioControllerT<T>::split(const std::string& text, char separator, std::vector<std::string>& pieces) {
    // For "a:b:" the loop pushes "a" and "b" and leaves start at 4, the length of the text, where
    // substr still is valid and gives the empty last piece.
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
}

template <class T>
void ZDAudioControllerT<T>::tick(float elapsed) {
    for (auto& [key, record] : records) {
        if (record.state == kWaiting) {
            // Delays end on a tick, not between two. A delay of 0.25 with steps of 0.1 goes to
            // 0.15, 0.05 and -0.05, so the sound starts on the third tick.
            record.delayTime -= elapsed;
            if (record.delayTime > 0) continue;
            record.effectId = KQUtils::playEffect(record.effectKey.c_str(), record.loop, record.volume);
            // The stop time was stored untouched by play and begins to count on the next tick, not
            // on this one.
            record.state = record.remainingTime <= 0 ? kFinished : kTimed;
        } else if (record.state == kTimed) {
            record.remainingTime -= elapsed;
            if (record.remainingTime < 0) finish(record);
        }
    }
}

template <class T>
void ZDAudioControllerT<T>::reset() {
    // Unscheduling depends on the flag, so it comes before the flag is cleared. The next play then
    // seeds and schedules as if it were the first.
    if (tickScheduled) {
        if (engine::Director* director = engine::Director::getInstanceIfAlive())
            director->getScheduler()->unschedule(kTickKey, this);
    }
    records.clear();
    registeredFiles.clear();
    positions.clear();
    tickScheduled = false;
}

template <class T>
void ZDAudioControllerT<T>::ensureTickScheduled() {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // The flag covers the one-time seeding, while isScheduled asks the scheduler in use now. A
    // replaced scheduler therefore gets the tick without a second seeding.
    if (!tickScheduled) {
        KQUtils::randomize();
        tickScheduled = true;
    } else if (scheduler->isScheduled(kTickKey, this)) {
        return;
    }
    // The scheduler holds its targets weakly: the timer goes with the controller.
    scheduler->schedule([this](float elapsed) { tick(elapsed); }, this, 0.1f,
                        engine::Scheduler::REPEAT_FOREVER, 0.0f, false, kTickKey);
}

template <class T>
bool ZDAudioControllerT<T>::isBlocked(const T& row) const {
    // Without this return, split would give one empty piece and an empty key would be looked up as
    // a blocker.
    if (row.blockKeys.empty()) return false;
    std::vector<std::string> blockers;
    // Blockers are parted by commas because sound keys can hold a colon themselves, as
    // "Common:002" does; files are parted by colons.
    split(row.blockKeys, ',', blockers);
    for (const std::string& blocker : blockers) {
        const ConParam* record = findConParam(blocker);
        // A timed effect blocks for its whole stop-after time, even when its sound ended sooner.
        if (record && (record->state == kTimed || KQUtils::isEffectPlayingOrPaused(record->effectId)))
            return true;
    }
    return false;
}

template <class T>
void ZDAudioControllerT<T>::preload(const std::string& key, const T& row) {
    if (records.count(key)) return;
    // Made for its side effect: the record marks the key as preloaded.
    getFreeConParam(key);
    std::vector<std::string> files;
    split(row.files, ':', files);
    for (const std::string& file : files) {
        // Two keys may share a file; the set lets it be registered once.
        if (registeredFiles.insert(file).second) KQUtils::addEffect(file.c_str());
    }
}

template <class T>
std::string ZDAudioControllerT<T>::chooseFile(const std::string& key, const T& row) {
    std::vector<std::string> files;
    split(row.files, ':', files);
    // At least 1, because split always gives a piece, so files[0] exists in every mode.
    const int n = static_cast<int>(files.size());
    const int index = KQUtils::randomInt(n);
    auto position = positions.find(key);
    if (row.playMode == "Order") {
        if (position == positions.end()) {
            positions[key] = 0;
            return files[0];
        }
        // With three files the calls give 0, 1, 2, 0: the position holds the file last returned
        // and is moved before use.
        if (++position->second >= n) position->second = 0;
        return files[position->second];
    }
    if (row.playMode == "NoRepetitionRandom") {
        if (position == positions.end()) {
            positions[key] = index;
            return files[index];
        }
        // A single file has to repeat; going on would index an empty list of others.
        if (n < 2) return files[index];
        std::vector<int> others;
        for (int i = 0; i < n; ++i) {
            if (i != position->second) others.push_back(i);
        }
        // With three files and file 1 last, others is {0, 2} and the draw from 0 to 1 picks
        // between them evenly, with no redrawing.
        position->second = others[KQUtils::randomInt(n - 1)];
        return files[position->second];
    }
    return files[index];
}

template <class T>
void ZDAudioControllerT<T>::finish(ConParam& record) {
    record.state = kFinished;
    KQUtils::stopEffect(record.effectId);
}

// The member bodies are in this source file, so another row type needs its own instantiation here.
template class ZDAudioControllerT<SoundTemplate>;

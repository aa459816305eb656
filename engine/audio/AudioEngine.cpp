/*
 * Keeps the books for playing sounds and passes what should be heard on to a sink. play gets
 * decoded samples from load, which fills the cache, stores a voice under a new id and starts it in
 * the sink. From then on update, run by the director's scheduler, moves each unpaused voice's
 * clock on and ends voices by that clock; the sink is never asked where it is. Other calls look
 * the voice up by id and change it and the sink together, so an id that has ended does nothing or
 * yields a default.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioCodec.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

AudioEngine* s_instance = nullptr;

// NaN needs its own test because every comparison with it is false, so clamp would hand it back
// unchanged. Otherwise 1.5 becomes 1 and -0.2 becomes 0.
float clampUnit(float value) {
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) s_instance = new AudioEngine();
    return s_instance;
}

// The pointer is cleared first, so a getInstance call from here on builds a new engine. The update
// must be unscheduled before the release, because the scheduled lambda holds a bare pointer to
// this engine.
void AudioEngine::destroyInstance() {
    AudioEngine* instance = s_instance;
    if (!instance) return;
    s_instance = nullptr;
    if (Director* director = Director::getInstanceIfAlive())
        director->getScheduler()->unscheduleUpdate(instance);
    instance->release();
}

AudioEngine::AudioEngine() : _sink(std::make_unique<NullAudioSink>()) {}

AudioEngine::~AudioEngine() {
    for (const auto& entry : _voices) _sink->stop(entry.first);
}

// Voices carry over because the engine holds their samples and clocks: the old sink is told to
// stop each one, then the new sink starts each at the frame its clock has reached.
void AudioEngine::setSink(std::unique_ptr<AudioSink> sink) {
    for (const auto& entry : _voices) _sink->stop(entry.first);
    _sink = sink ? std::move(sink) : std::make_unique<NullAudioSink>();
    for (const auto& [id, voice] : _voices) {
        // A looping sound's clock runs past its length, so it is wrapped first: 5 s into a 2 s
        // loop at 44100 Hz gives 1 s, frame 44100. The duration is above zero, since a sound
        // without frames fails to decode.
        const auto frame =
            static_cast<size_t>(std::fmod(voice.elapsed, voice.duration) * voice.pcm->sampleRate);
        _sink->start(id, voice.pcm, voice.loop, voice.effective, frame);
        // start has no paused argument, so a paused voice is started and then paused at once.
        if (voice.state == AudioState::Paused) _sink->setPaused(id, true);
    }
}

std::shared_ptr<const PcmBuffer> AudioEngine::load(const std::string& file) {
    const std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    if (fullPath.empty()) {
        logPrint(LogPriority::Error, "engine", "AudioEngine: sound file not found: %s", file.c_str());
        return nullptr;
    }
    // The key is the resolved path, so two names that lead to the same file share one decoded
    // buffer. Failures are not stored, and a later call tries the file again.
    auto cached = _cache.find(fullPath);
    if (cached != _cache.end()) return cached->second;
    const std::vector<uint8_t> data = FileUtils::instance().getDataFromFile(fullPath);
    auto pcm = std::make_shared<PcmBuffer>();
    std::string error;
    if (!audio_codec::decode(data.data(), data.size(), *pcm, error)) {
        logPrint(LogPriority::Error, "engine", "AudioEngine: cannot decode %s: %s", fullPath.c_str(),
                 error.c_str());
        return nullptr;
    }
    _cache[fullPath] = pcm;
    return pcm;
}

void AudioEngine::ensureUpdateScheduled() {
    // The director (and its scheduler) may have been replaced since the last sound: register anew then.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->isUpdateScheduled(this))
        scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, 0, false);
}

// A first play decodes the whole file before it returns. The id is taken only after loading
// succeeds, so a failed play uses none up.
int AudioEngine::play(const std::string& file, bool loop, float volume, bool exact) {
    std::shared_ptr<const PcmBuffer> pcm = load(file);
    if (!pcm) return INVALID_AUDIO_ID;
    ensureUpdateScheduled();
    const int id = _nextId++;
    Voice& voice = _voices[id];
    voice.file = file;
    voice.pcm = pcm;
    voice.duration = pcm->duration();
    voice.loop = loop;
    voice.volume = clampUnit(volume);
    voice.exact = exact;
    // With a volume of 0.5 and a factor of 0.5 the sound is heard at 0.25, or at 0.5 when exact.
    // The product is stored, which is why a later change of the factor alone leaves this voice as
    // it is.
    voice.effective = exact ? voice.volume : voice.volume * _factor;
    _sink->start(id, std::move(pcm), loop, voice.effective, 0);
    return id;
}

// Works in three passes: advance the clocks, remove what has ended, then call back. A voice leaves
// the Starting state here and is credited with the whole dt of its first update.
void AudioEngine::update(float dt) {
    std::vector<int> finished;
    for (auto& [id, voice] : _voices) {
        if (voice.state == AudioState::Paused) continue;
        voice.state = AudioState::Playing;
        voice.elapsed += dt;
        // Only the id is noted, as erasing from the map here would break the loop's iterator.
        if (!voice.loop && voice.elapsed >= voice.duration) finished.push_back(id);
    }
    // Drop every finished sound before calling out, so callbacks see the engine as it is now.
    std::vector<std::pair<int, Voice>> ended;
    for (int id : finished) {
        auto it = _voices.find(id);
        ended.emplace_back(id, std::move(it->second));
        _voices.erase(it);
        _sink->stop(id);
    }
    // The callbacks run over a local list, so they may play or stop sounds and change _voices
    // freely. The ids already read as Unknown by then.
    for (auto& [id, voice] : ended) {
        if (voice.onFinish) voice.onFinish(id, voice.file);
    }
}

AudioEngine::Voice* AudioEngine::find(int id) {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

const AudioEngine::Voice* AudioEngine::find(int id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

void AudioEngine::stop(int id) {
    if (_voices.erase(id) > 0) _sink->stop(id);
}

// A voice can be paused before its first update; its clock then stays at 0 until it is resumed.
void AudioEngine::pause(int id) {
    Voice* voice = find(id);
    if (!voice || voice->state == AudioState::Paused) return;
    voice->state = AudioState::Paused;
    _sink->setPaused(id, true);
}

// Acts on paused voices only, so one still in the Starting state is not pushed ahead to Playing.
void AudioEngine::resume(int id) {
    Voice* voice = find(id);
    if (!voice || voice->state != AudioState::Paused) return;
    voice->state = AudioState::Playing;
    _sink->setPaused(id, false);
}

// Returns a copy of the ids, which lets stopAll erase voices while it walks the list. The map's
// order makes them ascending.
std::vector<int> AudioEngine::idsExcept(const std::vector<int>& except) const {
    std::vector<int> ids;
    for (const auto& entry : _voices) {
        if (!contains(except, entry.first)) ids.push_back(entry.first);
    }
    return ids;
}

void AudioEngine::stopAll(const std::vector<int>& except) {
    for (int id : idsExcept(except)) stop(id);
}

void AudioEngine::pauseAll(const std::vector<int>& except) {
    for (int id : idsExcept(except)) pause(id);
}

void AudioEngine::resumeAll(const std::vector<int>& except) {
    for (int id : idsExcept(except)) resume(id);
}

void AudioEngine::applyVolume(int id, Voice& voice, float volume, bool exact) {
    voice.volume = clampUnit(volume);
    voice.exact = exact;
    voice.effective = exact ? voice.volume : voice.volume * _factor;
    _sink->setGain(id, voice.effective);
}

void AudioEngine::setVolume(int id, float volume, bool exact) {
    if (Voice* voice = find(id)) applyVolume(id, *voice, volume, exact);
}

float AudioEngine::getVolume(int id) const {
    const Voice* voice = find(id);
    return voice ? voice->volume : 0.0f;
}

float AudioEngine::getEffectiveVolume(int id) const {
    const Voice* voice = find(id);
    return voice ? voice->effective : 0.0f;
}

bool AudioEngine::isExactVolume(int id) const {
    const Voice* voice = find(id);
    return voice && voice->exact;
}

// Changes just the stored factor. Each voice keeps its computed effective volume until applyVolume
// runs for it.
void AudioEngine::setEffectVolumeFactor(float factor) {
    _factor = clampUnit(factor);
}

void AudioEngine::applyEffectVolumeFactor(float factor, int exceptId) {
    setEffectVolumeFactor(factor);
    for (auto& [id, voice] : _voices) {
        // Passing the voice's own volume back in recomputes only the product and clears the exact
        // flag. Ids start at 1, so the default exceptId of -1 spares no voice.
        if (id != exceptId) applyVolume(id, voice, voice.volume, false);
    }
}

AudioState AudioEngine::getState(int id) const {
    const Voice* voice = find(id);
    return voice ? voice->state : AudioState::Unknown;
}

std::string AudioEngine::getFile(int id) const {
    const Voice* voice = find(id);
    return voice ? voice->file : std::string();
}

bool AudioEngine::isLoop(int id) const {
    const Voice* voice = find(id);
    return voice && voice->loop;
}

double AudioEngine::getPosition(int id) const {
    const Voice* voice = find(id);
    if (!voice) return -1;
    // For a 2 s sound whose clock reads 5 s, a loop reports 1 s.
    return voice->loop ? std::fmod(voice->elapsed, voice->duration)
                       : std::min(voice->elapsed, voice->duration);
}

double AudioEngine::getDuration(int id) const {
    const Voice* voice = find(id);
    return voice ? voice->duration : -1;
}

std::vector<int> AudioEngine::getIds() const {
    return idsExcept({});
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    if (Voice* voice = find(id)) voice->onFinish = std::move(callback);
}

// The callback runs on failure and on a cache hit as well.
bool AudioEngine::preload(const std::string& file, const PreloadCallback& callback) {
    const bool loaded = load(file) != nullptr;
    if (callback) callback(loaded);
    return loaded;
}

double AudioEngine::getFileDuration(const std::string& file) {
    std::shared_ptr<const PcmBuffer> pcm = load(file);
    return pcm ? pcm->duration() : -1;
}

void AudioEngine::uncache(const std::string& file) {
    const std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    // When the name no longer resolves to a file, it is tried as the key itself. Voices hold their
    // own reference to the samples, so erasing the entry does not cut them off.
    _cache.erase(fullPath.empty() ? file : fullPath);
}

void AudioEngine::uncacheAll() {
    _cache.clear();
}

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSink.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/base/Ref.h"

namespace engine {

/// The state of one audio id.
enum class AudioState : int {
    Unknown = -1,  ///< never played, stopped or finished
    Starting = 0,  ///< played, waiting for its first frame
    Playing = 1,
    Paused = 2,
};

/// Plays sound files (WAV and MP3) by id on the main thread.
///
/// Every sound is decoded when it is first preloaded or played and kept per full path, so its real length
/// is known. A sound's time runs on the scheduler's update (so the engine clock, a virtual one in tests,
/// drives it): a non-looping sound finishes after its length of playing time, paused time not counted;
/// a looping one never finishes. Ids start at 1 and only grow; -1 is no sound.
///
/// Volumes: each sound has its own volume (0..1). A sound played or set without the exact flag is heard
/// at its own volume times the effect volume factor, an exact one at its own volume.
class AudioEngine : public Ref {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    using FinishCallback = std::function<void(int id, const std::string& file)>;
    using PreloadCallback = std::function<void(bool loaded)>;

    static AudioEngine* getInstance();
    /// Stops every sound (without finish callbacks) and drops the cache and the sink; the next
    /// getInstance starts afresh with ids from 1.
    static void destroyInstance();

    /// Replaces the output (null: the null sink). Sounds already playing go on in the new sink.
    void setSink(std::unique_ptr<AudioSink> sink);

    /// Starts a file found through the search paths; the id, or -1 (with a log line) when the file is
    /// missing or cannot be decoded. The volume is clamped to 0..1.
    int play(const std::string& file, bool loop = false, float volume = 1.0f, bool exact = false);
    /// Ends a sound at once; its finish callback is not called.
    void stop(int id);
    void pause(int id);
    void resume(int id);
    /// Stops, pauses or resumes every sound whose id is not in `except`.
    void stopAll(const std::vector<int>& except = {});
    void pauseAll(const std::vector<int>& except = {});
    void resumeAll(const std::vector<int>& except = {});

    /// Sets the sound's own volume (clamped to 0..1) and whether it is heard exactly or times the factor.
    void setVolume(int id, float volume, bool exact = false);
    /// The sound's own volume; 0 for an unknown id.
    float getVolume(int id) const;
    /// The volume the sound is heard at; 0 for an unknown id.
    float getEffectiveVolume(int id) const;
    bool isExactVolume(int id) const;

    /// Sets the factor (clamped to 0..1) for sounds played or set from now on; playing sounds keep theirs.
    void setEffectVolumeFactor(float factor);
    /// Sets the factor and hears every sound except `exceptId` at its own volume times it, exact or not
    /// before (they are no longer exact).
    void applyEffectVolumeFactor(float factor, int exceptId = INVALID_AUDIO_ID);
    float getEffectVolumeFactor() const { return _factor; }

    AudioState getState(int id) const;
    /// The file name given to play; empty for an unknown id.
    std::string getFile(int id) const;
    bool isLoop(int id) const;
    /// Seconds of playing time into the sound (wrapping for a loop); -1 for an unknown id.
    double getPosition(int id) const;
    /// Length in seconds; -1 for an unknown id.
    double getDuration(int id) const;
    /// Every id that is starting, playing or paused, in ascending order.
    std::vector<int> getIds() const;

    /// Called once on the main thread when a non-looping sound reaches its end (not when it is stopped).
    void setFinishCallback(int id, FinishCallback callback);

    /// Decodes a file into the cache; false (with a log line) when it is missing or undecodable.
    /// The callback, when given, is called with the result before preload returns.
    bool preload(const std::string& file, const PreloadCallback& callback = {});
    /// Length of a file in seconds, decoding it into the cache when needed; -1 when it cannot be loaded.
    double getFileDuration(const std::string& file);
    /// Drops a file from the cache; sounds playing it go on to their end.
    void uncache(const std::string& file);
    void uncacheAll();

private:
    struct Voice {
        std::string file;
        std::shared_ptr<const PcmBuffer> pcm;
        double duration = 0;
        bool loop = false;
        float volume = 1;
        bool exact = false;
        float effective = 1;
        AudioState state = AudioState::Starting;
        double elapsed = 0;
        FinishCallback onFinish;
    };

    AudioEngine();
    ~AudioEngine() override;

    std::shared_ptr<const PcmBuffer> load(const std::string& file);
    void ensureUpdateScheduled();
    void update(float dt);
    Voice* find(int id);
    const Voice* find(int id) const;
    void applyVolume(int id, Voice& voice, float volume, bool exact);
    /// The ids of live sounds not in `except`.
    std::vector<int> idsExcept(const std::vector<int>& except) const;

    std::unique_ptr<AudioSink> _sink;
    std::map<int, Voice> _voices;
    std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>> _cache;
    int _nextId = 1;
    float _factor = 1;
};

}  // namespace engine

#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/SoundTemplate.h"
#include "engine/base/Ref.h"

/// The playback record of one sound key.
struct ConParam {
    /// Audio id of the effect last started for the key; -1 for none.
    int effectId = -1;
    /// Seconds of play left before the effect is stopped (state 2).
    float remainingTime = 0.0f;
    /// Seconds left before a delayed start (state 1).
    float delayTime = 0.0f;
    /// The name the chosen file is registered under: its file name without folder and extension.
    std::string effectKey = "none";
    bool loop = true;
    /// 0 ready, 1 waiting for the start delay, 2 playing with a stop time, 3 playing without one or finished.
    int state = 0;
    float volume = 1.0f;
};

/// Whether key names a row of the sound table (case matters); builds the table first.
bool hasSoundKey(const std::string& key);

/// Plays music and effects by sound key ("Common:002"): the key's row of the table held by
/// ConfigDataTemplate<T> gives its files and its rules (play mode, stop-after time, start delay, loop
/// flag, blocker keys, volume). Files are registered with KQUtils on the first play or preload of a
/// key; one record per key remembers its last effect, and a tick every 0.1 s starts delayed effects and
/// stops timed ones. Defined for T = SoundTemplate. Main thread only.
template <class T>
class ZDAudioControllerT : public engine::Ref {
public:
    /// The scheduler key of the tick, whose target is the controller.
    static constexpr const char* kTickKey = "ZDAudioControllerTick";

    ZDAudioControllerT() = default;
    ~ZDAudioControllerT() override;

    /// play(key, ...) with the values of the key's row; -1 at once for a key without a row.
    int play(const std::string& key);
    /// Plays key with these values; row null takes the key's row, else row is used in its place.
    /// Returns the audio id started, the record's previous id when the start is delayed, or -1 when the
    /// key has no row or one of the row's blocker keys is playing, paused or in its stop-after time.
    /// A looping effect of the key still playing or paused is stopped first.
    int play(const std::string& key, float stopAfter, float delay, bool loop, const T* row, float volume);
    /// Marks the key's record finished and stops its effect; nothing for a key without a record.
    void stop(const std::string& key);
    /// Plays a file of the key's row (chosen as for effects) as the music; volume -1 takes the row's
    /// volume. Nothing for a key without a row.
    void playBackgroundMusic(const std::string& key, float volume);
    /// Fades the key's current effect to targetVolume over duration seconds after delay; at the end,
    /// with stopAtEnd, marks the key's record finished and stops its effect, then calls done if set.
    void setVolumeFadeTo(const std::string& key, float duration, float targetVolume, float delay,
                         bool stopAtEnd, const std::function<void()>& done);

    /// Marks every record not listed finished and stops every sound but the listed keys' effects and
    /// the music. Listed records keep their state.
    void stopAllExcept(const std::vector<std::string>& keys);
    void stopAllExcept(std::initializer_list<const char*> keys);
    /// The keys as arguments up to a null pointer, which must be passed (the first may be it).
    void stopAllExcept(const char* key, ...);

    /// Drops every record not listed, unloads and unregisters every effect but the listed rows' files,
    /// and forgets the registered files and file positions: a listed key keeps its record and files.
    void clearAllExcept(const std::vector<std::string>& keys);
    void clearAllExcept(std::initializer_list<const char*> keys);
    /// The keys as arguments up to a null pointer, which must be passed (the first may be it).
    void clearAllExcept(const char* key, ...);

    /// Registers the files of the key's row, once per key until the next clearAllExcept; nothing for a
    /// key without a row.
    void preloadOne(const std::string& key);
    /// Chooses the file to play by the row's mode: "Order" cycles through the files, "NoRepetitionRandom"
    /// never repeats the last one, any other mode draws at random. Row null takes the key's row; empty
    /// for a key without one.
    std::string getSoundFilePath(const std::string& key, const T* row);
    /// The key's record, made on first request.
    ConParam& getFreeConParam(const std::string& key);
    /// The key's record; null when it has none.
    const ConParam* findConParam(const std::string& key) const;
    /// Appends the pieces of text between separators to pieces: an empty text gives one empty piece, a
    /// trailing separator an empty last piece.
    static void split(const std::string& text, char separator, std::vector<std::string>& pieces);
    /// The periodic step: counts down delays and stop-after times by elapsed seconds.
    void tick(float elapsed);

    /// Forgets every record, registered file and file position and the tick, as a controller made
    /// anew; the audio engine is not touched (for hosts and tests that restart the engine within one
    /// process).
    void reset();

private:
    /// Seeds the random generator on the first play ever, and schedules the tick when the running
    /// scheduler does not have it (the first play, or after the director was replaced).
    void ensureTickScheduled();
    bool isBlocked(const T& row) const;
    void preload(const std::string& key, const T& row);
    std::string chooseFile(const std::string& key, const T& row);
    /// Marks the record finished and stops its effect.
    static void finish(ConParam& record);

    std::map<std::string, ConParam> records;
    std::set<std::string> registeredFiles;
    std::map<std::string, int> positions;
    bool tickScheduled = false;
};

extern template class ZDAudioControllerT<SoundTemplate>;

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/timeline/NodeTimeline.h"

namespace engine {

class EventFrame;

/// A named range of frames of an action timeline; both ends are frame indices.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

/// An editor timeline as an action: node timelines, grouped by action tag, that animate the nodes
/// bound to them, on a frame axis of 60 frames a second scaled by a time speed. Playback runs over a
/// range [start frame, end frame], once or looping; named ranges select such a range by name.
///
/// The playhead is a fractional frame: keyframes are entered exactly at their integer frame and the
/// values ease in between. A step enters, in order, every keyframe it passes; a jump (goto, play,
/// the wrap of a loop) enters the keyframe it lands in. Reaching the end frame calls the last-frame
/// callback, on every pass of a loop; a pass lasts (end - start) frames, the time past the end frame
/// going on from the start frame; one step makes at most MAX_PASSES_PER_STEP passes and skips the
/// whole passes beyond them. The action is done when it is not playing and its playhead is at or past
/// the end frame, so a timeline that is run but never played (end frame 0) is done at once. At time
/// speed 0 a looping play stands still and a one-shot play runs to its end frame in its next step.
/// Callbacks may stop, replay or edit the timeline; a replay ends the step under way.
class ActionTimeline : public Action {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    /// Passes of a loop made in one step, each calling the last-frame callback.
    static constexpr int MAX_PASSES_PER_STEP = 64;

    using FrameEventCallback = std::function<void(EventFrame*)>;
    using LastFrameCallback = std::function<void()>;

    static ActionTimeline* create();
    bool init() { return true; }

    /// Same duration, time speed, node timelines (cloned, unbound) and named ranges; not the tag,
    /// callbacks or play state (autoreleased).
    ActionTimeline* clone() const override;
    /// Starts on target and binds every descendant of target (depth first, in child order) whose
    /// action tag is not 0 to the node timelines of that tag; a later node of a tag wins.
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    /// Plays from startIndex, looping, to the end of the timeline.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    /// Plays [startIndex, endIndex] from currentFrameIndex (held inside the range). A range whose end
    /// lies before its start is refused with a log line.
    void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    /// Shows frameIndex and stops there; the start frame becomes frameIndex, the end frame stays.
    void gotoFrameAndPause(int frameIndex);
    /// Plays the named range; false, with a log line and nothing changed, for an unknown name or a
    /// range that ends before it starts.
    bool play(const std::string& animationName, bool loop);
    void pause() { _playing = false; }
    void resume() { _playing = true; }
    bool isPlaying() const { return _playing; }
    bool isLoop() const { return _loop; }
    /// Moves the playhead to frameIndex, held inside [start, end], keeping the play state.
    void setCurrentFrame(int frameIndex);
    /// The whole frame the playhead is on.
    int getCurrentFrame() const;
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }

    /// Length in frames (not below 0).
    int getDuration() const { return _duration; }
    void setDuration(int frames);
    /// Frames advance at FRAMES_PER_SECOND x speed (not below 0, an infinite one held at the largest
    /// finite float).
    float getTimeSpeed() const { return _timeSpeed; }
    void setTimeSpeed(float speed);
    float getFrameInterval() const { return 1.0f / FRAMES_PER_SECOND; }

    /// Adds or replaces the range of that name.
    void addAnimationInfo(const std::string& name, int startIndex, int endIndex);
    void removeAnimationInfo(const std::string& name);
    bool IsAnimationInfoExists(const std::string& name) const;
    std::optional<AnimationInfo> getAnimationInfo(const std::string& name) const;
    const std::map<std::string, AnimationInfo>& getAnimationInfos() const { return _animationInfos; }

    /// Adds after the timelines of the same action tag and takes the timeline over from any action
    /// timeline that held it.
    void addTimeline(NodeTimeline* timeline);
    void removeTimeline(NodeTimeline* timeline);
    /// In ascending action tag, then in order of adding.
    const std::vector<RefPtr<NodeTimeline>>& getTimelines() const { return _timelines; }
    bool hasTimelinesWithTag(int actionTag) const;
    /// Makes every node timeline of that action tag animate node.
    void bindNode(int actionTag, Node* node);

    /// Called with each event keyframe that playback enters at its own frame.
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameEventCallback = std::move(callback); }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    /// Called each time playback reaches the end frame.
    void setLastFrameCallFunc(LastFrameCallback callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    /// Hands an entered event keyframe to the frame-event callback.
    void emitFrameEvent(EventFrame* frame);

protected:
    /// The action tag by which startWithTarget binds node: the integer kept in its user data.
    virtual int getNodeActionTag(const Node* node) const;
    /// Gives copy this timeline's duration, time speed, cloned node timelines and named ranges.
    void copyContentTo(ActionTimeline* copy) const;

private:
    friend class NodeTimeline;

    void bindDescendants(Node* node);
    /// Puts the playhead at position and enters the keyframes there.
    void jumpTo(double position);
    /// Moves the playhead forward to position, entering the keyframes passed.
    void advanceTo(double position);
    void reachEnd();

    int _duration = 0;
    float _timeSpeed = 1;
    int _startFrame = 0;
    int _endFrame = 0;
    double _position = 0;  // the playhead, in frames
    bool _playing = false;
    bool _loop = false;
    bool _endReached = false;  // this pass has called the last-frame callback
    uint64_t _generation = 0;  // raised whenever the playhead is moved from outside a step
    std::vector<RefPtr<NodeTimeline>> _timelines;
    std::map<std::string, AnimationInfo> _animationInfos;
    FrameEventCallback _frameEventCallback;
    LastFrameCallback _lastFrameCallback;
};

}  // namespace engine

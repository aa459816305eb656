#include "engine/timeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// Frame times arrive as float seconds, and 1/60 s is not exact in binary: counting the playhead
// in millionths of a frame, and snapping it to a whole frame it lies a hair from, keeps the frames
// that keyframes sit on exact over long runs.
double framesIn(float dt, float speed) {
    return std::round(static_cast<double>(dt) * ActionTimeline::FRAMES_PER_SECOND * speed * 1e6) / 1e6;
}

double snapToWholeFrame(double position) {
    const double whole = std::round(position);
    return std::fabs(position - whole) < 1e-4 ? whole : position;
}

}  // namespace

ActionTimeline* ActionTimeline::create() {
    return createAutoreleased<ActionTimeline>();
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    copyContentTo(copy);
    return copy;
}

void ActionTimeline::copyContentTo(ActionTimeline* copy) const {
    copy->_duration = _duration;
    copy->_timeSpeed = _timeSpeed;
    for (const RefPtr<NodeTimeline>& timeline : _timelines) copy->addTimeline(timeline->clone());
    copy->_animationInfos = _animationInfos;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (!target) return;
    for (Node* child : target->getChildren()) bindDescendants(child);
}

void ActionTimeline::bindDescendants(Node* node) {
    const int tag = getNodeActionTag(node);
    if (tag != 0) bindNode(tag, node);
    for (Node* child : node->getChildren()) bindDescendants(child);
}

int ActionTimeline::getNodeActionTag(const Node* node) const {
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

void ActionTimeline::step(float dt) {
    if (!_playing || dt <= 0) return;
    // A looping timeline that does not move stays where it is; a one-shot one could never end, so it
    // ends now, as if its range had passed in this step.
    if (_timeSpeed <= 0 && _loop) return;
    RefPtr<ActionTimeline> keep(this);  // a callback may stop and drop this action
    const uint64_t generation = _generation;
    double target = _timeSpeed > 0 ? snapToWholeFrame(_position + framesIn(dt, _timeSpeed)) : _endFrame;
    int passes = 0;
    while (_playing && generation == _generation) {
        if (target < _endFrame) {
            advanceTo(target);
            return;
        }
        if (!_endReached) {
            advanceTo(_endFrame);
            if (generation != _generation) return;
            reachEnd();
            if (generation != _generation || !_playing) return;
            if (_endFrame == _startFrame) return;  // a one-frame loop makes one pass per step
        }
        if (!_loop) {  // resumed at its end
            _playing = false;
            return;
        }
        double excess = target - _endFrame;
        if (excess <= 0) return;
        // Passes beyond the bound are skipped whole, so that no speed stalls the frame loop.
        const double pass = static_cast<double>(_endFrame) - _startFrame;
        if (++passes >= MAX_PASSES_PER_STEP && pass > 0) excess = std::fmod(excess, pass);
        jumpTo(_startFrame);
        target = _endFrame > _startFrame ? _startFrame + excess : _startFrame;
    }
}

bool ActionTimeline::isDone() const {
    return !_playing && _position >= _endFrame;
}

void ActionTimeline::reachEnd() {
    _endReached = true;
    if (!_loop) _playing = false;
    if (_lastFrameCallback) {
        const LastFrameCallback callback = _lastFrameCallback;  // it may replace itself
        callback();
    }
}

void ActionTimeline::jumpTo(double position) {
    RefPtr<ActionTimeline> keep(this);
    const uint64_t generation = _generation;
    _position = position;
    _endReached = false;
    const std::vector<RefPtr<NodeTimeline>> timelines = _timelines;
    for (const RefPtr<NodeTimeline>& timeline : timelines) {
        timeline->jumpTo(position, generation);
        if (generation != _generation) return;
    }
}

void ActionTimeline::advanceTo(double position) {
    if (position < _position) {
        jumpTo(position);
        return;
    }
    const uint64_t generation = _generation;
    const double from = _position;
    _position = position;
    const std::vector<RefPtr<NodeTimeline>> timelines = _timelines;
    for (const RefPtr<NodeTimeline>& timeline : timelines) {
        timeline->advance(from, position, generation);
        if (generation != _generation) return;
    }
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) {
    gotoFrameAndPlay(startIndex, _duration, startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _duration, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop) {
    if (endIndex < startIndex) {
        log("ActionTimeline: refused to play from frame %d to frame %d", startIndex, endIndex);
        return;
    }
    _startFrame = startIndex;
    _endFrame = endIndex;
    _loop = loop;
    _playing = true;
    ++_generation;
    jumpTo(std::clamp(currentFrameIndex, startIndex, endIndex));
}

void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    _startFrame = frameIndex;
    _playing = false;
    ++_generation;
    jumpTo(frameIndex);
}

bool ActionTimeline::play(const std::string& animationName, bool loop) {
    auto it = _animationInfos.find(animationName);
    if (it == _animationInfos.end()) {
        log("ActionTimeline: no animation named \"%s\"", animationName.c_str());
        return false;
    }
    const AnimationInfo info = it->second;
    if (info.endIndex < info.startIndex) {
        log("ActionTimeline: animation \"%s\" ends before it starts", animationName.c_str());
        return false;
    }
    gotoFrameAndPlay(info.startIndex, info.endIndex, loop);
    return true;
}

void ActionTimeline::setCurrentFrame(int frameIndex) {
    ++_generation;
    jumpTo(std::clamp(frameIndex, _startFrame, std::max(_startFrame, _endFrame)));
}

int ActionTimeline::getCurrentFrame() const {
    return static_cast<int>(std::floor(_position));
}

void ActionTimeline::setDuration(int frames) {
    _duration = std::max(0, frames);
}

void ActionTimeline::setTimeSpeed(float speed) {
    // An infinite speed is held at the largest finite one, so that frame counts stay numbers.
    _timeSpeed = speed > 0 ? std::min(speed, std::numeric_limits<float>::max()) : 0;
}

void ActionTimeline::addAnimationInfo(const std::string& name, int startIndex, int endIndex) {
    _animationInfos[name] = AnimationInfo{name, startIndex, endIndex};
}

void ActionTimeline::removeAnimationInfo(const std::string& name) {
    _animationInfos.erase(name);
}

bool ActionTimeline::IsAnimationInfoExists(const std::string& name) const {
    return _animationInfos.count(name) != 0;
}

std::optional<AnimationInfo> ActionTimeline::getAnimationInfo(const std::string& name) const {
    auto it = _animationInfos.find(name);
    if (it == _animationInfos.end()) return std::nullopt;
    return it->second;
}

void ActionTimeline::addTimeline(NodeTimeline* timeline) {
    if (!timeline) return;
    RefPtr<NodeTimeline> keep(timeline);
    if (ActionTimeline* holder = timeline->_actionTimeline.get()) holder->removeTimeline(timeline);
    auto at =
        std::upper_bound(_timelines.begin(), _timelines.end(), timeline->getActionTag(),
                         [](int tag, const RefPtr<NodeTimeline>& t) { return tag < t->getActionTag(); });
    _timelines.insert(at, keep);
    timeline->_actionTimeline = this;
}

void ActionTimeline::removeTimeline(NodeTimeline* timeline) {
    auto it = std::find_if(_timelines.begin(), _timelines.end(),
                           [timeline](const RefPtr<NodeTimeline>& t) { return t.get() == timeline; });
    if (it == _timelines.end()) return;
    RefPtr<NodeTimeline> keep = *it;
    _timelines.erase(it);
    timeline->_actionTimeline.reset();
}

bool ActionTimeline::hasTimelinesWithTag(int actionTag) const {
    return std::any_of(_timelines.begin(), _timelines.end(),
                       [actionTag](const RefPtr<NodeTimeline>& t) { return t->getActionTag() == actionTag; });
}

void ActionTimeline::bindNode(int actionTag, Node* node) {
    for (const RefPtr<NodeTimeline>& timeline : _timelines)
        if (timeline->getActionTag() == actionTag) timeline->setNode(node);
}

void ActionTimeline::emitFrameEvent(EventFrame* frame) {
    if (!_frameEventCallback) return;
    const FrameEventCallback callback = _frameEventCallback;
    callback(frame);
}

}  // namespace engine

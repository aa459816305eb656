#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine {

/// Starts, or poses, the inner action timeline of the node it is bound to (a nested layout's own
/// timeline) when playback enters it at its own frame.
class InnerActionFrame : public Frame {
public:
    enum class InnerActionType { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };

    /// The animation name that stands for the whole inner timeline.
    static constexpr const char* ALL_ANIMATION_NAME = "-- ALL --";

    static InnerActionFrame* create();
    bool init() { return true; }

    InnerActionType getInnerActionType() const { return _innerActionType; }
    void setInnerActionType(InnerActionType type) { _innerActionType = type; }
    int getStartFrameIndex() const { return _startFrameIndex; }
    void setStartFrameIndex(int frameIndex) { _startFrameIndex = frameIndex; }
    int getEndFrameIndex() const { return _endFrameIndex; }
    void setEndFrameIndex(int frameIndex) { _endFrameIndex = frameIndex; }
    /// The frame that SingleFrame shows.
    int getSingleFrameIndex() const { return _singleFrameIndex; }
    void setSingleFrameIndex(int frameIndex) { _singleFrameIndex = frameIndex; }
    const std::string& getAnimationName() const { return _animationName; }
    /// Sets the name and makes the keyframe entered by name.
    void setAnimationName(std::string name);
    /// Entered by name: the range is the inner timeline's range of that name (ALL_ANIMATION_NAME: the
    /// whole timeline; an unknown name keeps the start and end frame indices).
    bool isEnterWithName() const { return _enterWithName; }
    void setEnterWithName(bool enterWithName) { _enterWithName = enterWithName; }

    /// At its own frame: (re)runs the inner timeline on the node; SingleFrame then pauses it at the
    /// single frame index, the other types play its range, looping or once.
    void onEnter(int currentFrameIndex) override;
    InnerActionFrame* clone() const override;

protected:
    /// The timeline to drive: the action timeline kept as the bound node's user object, or null.
    virtual ActionTimeline* getInnerTimeline() const;

private:
    InnerActionType _innerActionType = InnerActionType::LoopAction;
    int _startFrameIndex = 0;
    int _endFrameIndex = 0;
    int _singleFrameIndex = 0;
    std::string _animationName;
    bool _enterWithName = false;
};

}  // namespace engine

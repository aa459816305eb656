#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/AppearanceFrames.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/InnerActionFrame.h"
#include "engine/timeline/TransformFrames.h"
#include "tests/engine/actions/ActionFixture.h"

namespace timelinetest {

using engine::Vec2;
using engine::tween::TweenType;

/// A keyframe with its common properties set.
template <typename F>
F* key(F* frame, int index, bool tween = true, TweenType type = TweenType::Linear) {
    frame->setFrameIndex(index);
    frame->setTween(tween);
    frame->setTweenType(type);
    return frame;
}

inline engine::PositionFrame* positionKey(int index, Vec2 position, TweenType type = TweenType::Linear,
                                          bool tween = true) {
    engine::PositionFrame* frame = key(engine::PositionFrame::create(), index, tween, type);
    frame->setPosition(position);
    return frame;
}

inline engine::EventFrame* eventKey(int index, const char* event) {
    engine::EventFrame* frame = key(engine::EventFrame::create(), index);
    frame->setEvent(event);
    return frame;
}

inline engine::NodeTimeline* nodeTimeline(int actionTag, std::initializer_list<engine::Frame*> frames) {
    engine::NodeTimeline* timeline = engine::NodeTimeline::create();
    timeline->setActionTag(actionTag);
    for (engine::Frame* frame : frames) timeline->addFrame(frame);
    return timeline;
}

inline engine::ActionTimeline* actionTimeline(int duration,
                                              std::initializer_list<engine::NodeTimeline*> timelines) {
    engine::ActionTimeline* timeline = engine::ActionTimeline::create();
    timeline->setDuration(duration);
    for (engine::NodeTimeline* t : timelines) timeline->addTimeline(t);
    return timeline;
}

/// The action tag that the timeline binds a plain node by.
inline void setActionTag(engine::Node* node, int tag) {
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
}

/// A running scene with a layout root; timelines run on the root and animate its descendants.
class TimelineFixture : public actiontest::ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        _root = addNode();
    }

    engine::Node* root() const { return _root; }

    /// A new child of parent (the root by default) carrying an action tag.
    engine::Node* addTagged(int tag, engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        setActionTag(node, tag);
        (parent ? parent : _root)->addChild(node);
        return node;
    }

private:
    engine::Node* _root = nullptr;
};

}  // namespace timelinetest

#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/timeline/ActionTimeline.h"

class Json;

namespace engine {
class AlphaFrame;
class AnchorPointFrame;
class ColorFrame;
class EventFrame;
class Frame;
class Node;
class NodeTimeline;
class PositionFrame;
class RotationSkewFrame;
class ScaleFrame;
class TextureFrame;
class VisibleFrame;
class ZOrderFrame;
}  // namespace engine

class KQInnerActionFrame;

/// Calls fn for every descendant of node, depth first (each child, then that child's descendants),
/// without entering nested scene-file layers: such a layer is visited, its descendants are not.
void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& fn);

/// The timeline of a 2.x scene file as an engine action timeline. It binds its node timelines to
/// the nodes whose action tag matches (a framework node's animation action tag, else the tag kept
/// in a node's user data; nodes inside nested scene files are left to their own timelines), or all
/// of them to one animation target, and edits itself for the layer's play operations: dropping the
/// node timelines or keyframes outside a named range, and moving position keyframes.
class KQActionTimeline : public engine::ActionTimeline {
public:
    static KQActionTimeline* create();

    // ---- Reading a file's timeline

    /// The timeline of a file's content object ("Animation", "AnimationList"), autoreleased; null
    /// when it has no "Animation" or a "Duration" below 1.
    static KQActionTimeline* createActionTimeline(const Json& content);
    /// One node timeline with the keyframes of its "Property" (keyframes of unknown properties are
    /// left out), autoreleased.
    static engine::NodeTimeline* readTimeline(const Json& object);
    static engine::VisibleFrame* readVisibleFrame(const Json& object);
    static engine::PositionFrame* readPositionFrame(const Json& object);
    static engine::ScaleFrame* readScaleFrame(const Json& object);
    static engine::RotationSkewFrame* readRotationSkewFrame(const Json& object);
    static engine::ColorFrame* readColorFrame(const Json& object);
    /// A sprite that carries the touch mix-in takes an image file's picture as its own file, so its
    /// suffix swaps and reloads keep it.
    static engine::TextureFrame* readTextureFrame(const Json& object);
    static engine::EventFrame* readEventFrame(const Json& object);
    static engine::AlphaFrame* readAlphaFrame(const Json& object);
    static engine::AnchorPointFrame* readAnchorPointFrame(const Json& object);
    static engine::ZOrderFrame* readZOrderFrame(const Json& object);
    static KQInnerActionFrame* readInnerActionFrame(const Json& object);
    /// The tween type of "EasingData" and, beside it, the easing parameters of "Points".
    static void readFrameEasingData(engine::Frame* frame, const Json& object);

    // ---- The action

    /// The same duration, time speed, node timelines and named ranges; not the action tag, the
    /// animation target, the callbacks or the play state (autoreleased).
    KQActionTimeline* clone() const override;
    /// Starts on target and binds the node timelines: all to the animation target when one is set,
    /// else by action tag to target's descendants (see foreachNodeDescendant; target itself is not
    /// bound, and of two nodes with one tag the one visited last wins).
    void startWithTarget(engine::Node* target) override;
    /// startWithTarget(node), then stops at frameIndex, showing it.
    void gotoFrame(engine::Node* node, int frameIndex);

    /// The node that every node timeline animates, whatever its tag; null for binding by tag. Held
    /// weakly.
    void setAnimationTarget(engine::Node* node) { _animationTarget = node; }
    engine::Node* getAnimationTarget() const { return _animationTarget.get(); }

    /// Stops every action of each descendant of node that this timeline animates (a tag that is
    /// not 0 and has node timelines here).
    void stopAllNodeAction(engine::Node* node);
    /// Seconds: the whole timeline for a null or empty name, else the named range's length; 0 for
    /// an unknown name.
    float getAnimationDuration(const char* name) const;
    /// Keeps only the node timelines whose keyframe span overlaps the named range (and, with
    /// removeOtherFrames, only their keyframes inside it); timelines without keyframes stay. Nothing
    /// for an unknown name.
    void removeOtherAnimationTimeline(const char* name, bool removeOtherFrames);

    // ---- Position keyframes

    /// Moves every position keyframe by node's current position.
    void setPositionFrameRelative(engine::Node* node);
    /// Moves every position keyframe by offset.
    KQActionTimeline* setPositionFrameOffset(const engine::Vec2& offset);
    /// Moves the position keyframes bound to a node of that engine name (so call it once bound).
    KQActionTimeline* setPositionFrameOffset(const char* nodeName, const engine::Vec2& offset);
    /// In each bound node timeline, the first position keyframe takes its node's current position.
    KQActionTimeline* setFirstKeyframePosition();
    /// In each node timeline, the last position keyframe takes position.
    KQActionTimeline* setLastKeyframePosition(const engine::Vec2& position);
    /// In each node timeline, the position keyframe with that index among its position keyframes.
    KQActionTimeline* setKeyframePosition(int index, const engine::Vec2& position);

protected:
    /// A framework node's animation action tag, else the tag kept in its user data.
    int getNodeActionTag(const engine::Node* node) const override;

private:
    engine::WeakPtr<engine::Node> _animationTarget;
};

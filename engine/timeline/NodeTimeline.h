#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/timeline/Frame.h"

namespace engine {

class ActionTimeline;
class Node;

/// The keyframes of one node in an action timeline. The action timeline binds it, by its action
/// tag, to the node it animates; the keyframes are kept in frame-index order.
class NodeTimeline : public Ref {
public:
    static NodeTimeline* create();
    bool init() { return true; }

    int getActionTag() const { return _actionTag; }
    /// Set before the timeline is added to an action timeline, which groups its timelines by tag.
    void setActionTag(int tag) { _actionTag = tag; }

    const std::vector<RefPtr<Frame>>& getFrames() const { return _frames; }
    /// Inserts after the keyframes whose index is not greater, and takes the keyframe over from
    /// any timeline that held it.
    void addFrame(Frame* frame);
    void removeFrame(Frame* frame);

    /// The node this timeline animates; null until bound, or once that node is destroyed.
    Node* getNode() const { return _node.get(); }
    void setNode(Node* node);
    ActionTimeline* getActionTimeline() const { return _actionTimeline.get(); }

    /// Same action tag and a clone of every keyframe; bound to no node, held by no action timeline
    /// (autoreleased).
    NodeTimeline* clone() const;

private:
    friend class ActionTimeline;

    /// Enters the keyframes at the last keyframe index not after position, then eases.
    void jumpTo(double position, uint64_t generation);
    /// Enters every keyframe with an index in (from, to], in order, then eases at `to`.
    void advance(double from, double to, uint64_t generation);
    /// Sets the node between the keyframe active at position and the next one.
    void ease(double position) const;
    /// True when a callback moved the owning playhead since `generation`, or the owner is gone.
    bool interrupted(uint64_t generation) const;

    int _actionTag = 0;
    std::vector<RefPtr<Frame>> _frames;
    WeakPtr<Node> _node;
    WeakPtr<ActionTimeline> _actionTimeline;
};

}  // namespace engine

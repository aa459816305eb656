#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

/// One named animation of a 1.x scene file: one engine action per animated node, run on that node
/// under the action's tag. Playing again restarts the same action objects. Nodes are held weakly (the
/// layer's tree owns them); a node that is gone is passed over.
class KQJsonAnimation {
public:
    explicit KQJsonAnimation(bool loop) : _loop(loop) {}

    /// Appends node with the action it runs (retained); nothing for a null node or action.
    void addNodeAction(engine::Node* node, engine::Action* action);

    /// Each node first stops all its actions (stopAll) or only those with its action's tag, then runs
    /// the action.
    void playAnimation(bool stopAll);
    /// Each node stops its actions with its action's tag.
    void stopAnimation();
    /// Whether some node runs an action with its action's tag.
    bool isAnimationPlaying() const;

    bool isLoop() const { return _loop; }
    /// Seconds: the longest of the node actions (one pass when looping).
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    int getNodeCount() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        engine::WeakPtr<engine::Node> node;
        engine::RefPtr<engine::Action> action;
    };

    std::vector<Entry> _entries;
    bool _loop;
    float _duration = 0;
};

/*
 * Runs a set of node and action pairs together and finds them again by the actions' tags, so other
 * actions under the same tag on those nodes count as part of the animation.
 */
#include "framework/scene/KQJsonAnimation.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

void KQJsonAnimation::addNodeAction(engine::Node* node, engine::Action* action) {
    if (!node || !action) return;
    _entries.push_back(Entry{node, action});
}

void KQJsonAnimation::playAnimation(bool stopAll) {
    // Counts on one entry per node: with stopAll, a second entry for the same node would stop the
    // action the first has just started.
    for (const Entry& entry : _entries) {
        // Held while its actions change: the action manager may hold the last reference.
        engine::RefPtr<engine::Node> node(entry.node.get());
        if (!node) continue;
        if (stopAll)
            node->stopAllActions();
        else
            node->stopAllActionsByTag(entry.action->getTag());
        node->runAction(entry.action.get());
    }
}

void KQJsonAnimation::stopAnimation() {
    for (const Entry& entry : _entries)
        if (engine::Node* node = entry.node.get()) node->stopAllActionsByTag(entry.action->getTag());
}

bool KQJsonAnimation::isAnimationPlaying() const {
    for (const Entry& entry : _entries) {
        const engine::Node* node = entry.node.get();
        if (node && node->getActionByTag(entry.action->getTag())) return true;
    }
    return false;
}

// Node-search, scene and point-list helpers of KQUtils.
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/KQUtils.h"

// Searches node trees, switches scenes and handles point lists, without keeping any state. Both
// searches look only below the given node, test all its direct children first and then go down
// child by child. The first child's whole subtree is therefore searched before the second child's,
// and a deep match there wins over a shallower one further on. Null nodes are accepted by the
// searches and the visibility check.
engine::Node* KQUtils::findChildByTag(const engine::Node* node, int tag) {
    if (!node) return nullptr;
    if (engine::Node* direct = node->getChildByTag(tag)) return direct;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findChildByTag(child, tag)) return found;
    return nullptr;
}

engine::Node* KQUtils::findChildByNameStartWith(const engine::Node* node, const std::string& prefix) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren())
        if (startWith(child->getName(), prefix.c_str())) return child;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* found = findChildByNameStartWith(child, prefix)) return found;
    return nullptr;
}

// The node itself counts too, and one hidden ancestor is enough for false. A null node gives true,
// as the loop never runs.
bool KQUtils::isVisibleInParent(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void KQUtils::showScene(engine::Scene* scene, float duration) {
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    // Zero means an immediate switch with no transition object.
    if (duration != 0)
        director->replaceScene(engine::TransitionFade::create(duration, scene));
    else
        director->replaceScene(scene);
}

void KQUtils::showScene(engine::Scene* transition) {
    engine::Director::getInstance()->replaceScene(transition);
}

// Returning by value makes the copy, so changes to the result don't reach the caller's list.
std::vector<engine::Vec2> KQUtils::cloneCcpArray(const std::vector<engine::Vec2>& points) {
    return points;
}

void KQUtils::clearCcpArray(std::vector<engine::Vec2>& points) {
    points.clear();
}

// Leaves the caller's pointer null, and accepts one that is null already; clearCcpArray only
// empties the list.
void KQUtils::releaseCcpArray(std::unique_ptr<std::vector<engine::Vec2>>& points) {
    if (points) clearCcpArray(*points);
    points.reset();
}

/*
 * Loads layouts centred in the window and looks up their nodes by name and kind. Each typed getter
 * passes its result through require, which logs a miss and still returns null. Callers must
 * therefore handle null, and setLabelText and setNodeVisible do that for them.
 */
#include "game/shell/LayoutNodes.h"

#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "framework/scene/KQLayerJson.h"

KQLayerJson* LayoutNodes::loadCentred(const char* file, const char* owner) {
    KQLayerJson* layout = KQLayerJson::create(file);
    if (!layout) {
        engine::log("TQ : %s: the layout %s did not load", owner, file);
        return nullptr;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The position below has to place the layout's middle, so the anchor must count. In a window
    // 768 wide, the middle lands at x = 384.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layout->setPosition(window.width / 2, window.height / 2);
    return layout;
}

LayoutNodes::LayoutNodes(KQLayerJson* layout, const char* owner) : _layout(layout), _owner(owner) {}

template <class T>
T* LayoutNodes::require(T* found, const char* name) const {
    // Without a layout the lookups stay silent, since loadCentred has already logged the failed
    // load; otherwise one missing file would add a message for each node.
    if (!found && _layout)
        engine::log("TQ : %s: %s has no node \"%s\" of the kind it needs", _owner.c_str(),
                    _layout->getJsonFileName().c_str(), name);
    return found;
}

engine::Node* LayoutNodes::node(const char* name) const {
    return require(_layout ? _layout->getSubNode(name) : nullptr, name);
}

KQSprite* LayoutNodes::sprite(const char* name) const {
    return require(_layout ? _layout->getSubSprite(name) : nullptr, name);
}

KQLayer* LayoutNodes::layer(const char* name) const {
    return require(_layout ? _layout->getSubLayer(name) : nullptr, name);
}

engine::Label* LayoutNodes::label(const char* name) const {
    return require(_layout ? _layout->getSubLabel(name) : nullptr, name);
}

KQSkeletonAnimation* LayoutNodes::skeleton(const char* name) const {
    return require(_layout ? _layout->getSubSkeleton(name) : nullptr, name);
}

engine::ParticleSystemQuad* LayoutNodes::particle(const char* name) const {
    return require(_layout ? _layout->getSubParticle(name) : nullptr, name);
}

void setLabelText(engine::Label* label, const std::string& text) {
    // A null label is ignored, so the result of LayoutNodes::label can be passed in directly.
    if (label) label->setString(text);
}

void setNodeVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

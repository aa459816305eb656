/*
 * Gives a host node one extra subtree that stays out of its child list. get() makes the holder on
 * demand, with the host as its parent and the host's displayed colour and opacity; after that it
 * follows the host only through the forwarding calls, which do nothing while there is no holder.
 * visit() needs the holder and draws it between the two groups of the host's children.
 */
#include "framework/core/KQProtectedNode.h"

#include <vector>

#include "engine/scene/Node.h"

KQProtectedNode::~KQProtectedNode() {
    // Someone else may still hold the holder: it must not point at a host that is going.
    if (_node) _node->setParent(nullptr);
}

engine::Node* KQProtectedNode::get() {
    if (_node) return _node.get();
    _node = engine::Node::create();
    _node->setCascadeColorEnabled(true);
    _node->setCascadeOpacityEnabled(true);
    _node->setParent(&_host);
    _node->updateDisplayedOpacity(_host.getDisplayedOpacity());
    _node->updateDisplayedColor(_host.getDisplayedColor());
    // A running host has already had its own onEnter(), so the holder must be entered here or it
    // would miss that notice.
    if (_host.isRunning()) onEnter();
    return _node.get();
}

void KQProtectedNode::visit(engine::Renderer* renderer, const engine::Mat4& modelView, uint32_t flags) {
    // Sorting comes before the copy, because the first loop stops at the first child whose order
    // is 0 or more.
    _host.sortAllChildren();
    // Drawing hooks may edit the tree: keep the children alive.
    const std::vector<engine::RefPtr<engine::Node>> children(_host.getChildren().begin(),
                                                             _host.getChildren().end());
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, modelView, flags);
    _host.draw(renderer, modelView, flags);
    const engine::RefPtr<engine::Node> holder = _node;
    holder->visit(renderer, modelView, flags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, modelView, flags);
}

void KQProtectedNode::onEnter() {
    if (_node) _node->onEnter();
}

void KQProtectedNode::onExit() {
    if (_node) _node->onExit();
}

void KQProtectedNode::onEnterTransitionDidFinish() {
    if (_node) _node->onEnterTransitionDidFinish();
}

void KQProtectedNode::onExitTransitionDidStart() {
    if (_node) _node->onExitTransitionDidStart();
}

void KQProtectedNode::cleanup() {
    if (_node) _node->cleanup();
}

void KQProtectedNode::updateDisplayedOpacity(uint8_t opacity) {
    if (_node) _node->updateDisplayedOpacity(opacity);
}

void KQProtectedNode::updateDisplayedColor(const engine::Color3B& color) {
    if (_node) _node->updateDisplayedColor(color);
}

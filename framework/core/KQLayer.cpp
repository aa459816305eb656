/*
 * Draws and measures a layer together with its framework children and an optional protected node.
 * Texture calls and content rectangles recurse through the children that convert to KQBase and
 * skip plain nodes. Drawing goes from visit, which adds the clip, to visitSubtree, which picks the
 * engine's path or the one with the protected node. Normal drawing also records the clip box in
 * pixels, and a later screen capture works from that record. The engine callbacks are repeated for
 * the protected node, which is not among the children the engine walks.
 */
#include "framework/core/KQLayer.h"

#include <cmath>
#include <vector>

#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "framework/core/KQUtils.h"

namespace {

/// A snapshot of the children: the calls below may add, remove or reorder them.
std::vector<engine::RefPtr<engine::Node>> childrenOf(const engine::Node* node) {
    // Each RefPtr holds a reference, so a child removed during the loop stays alive until the
    // vector is gone.
    return {node->getChildren().begin(), node->getChildren().end()};
}

}  // namespace

KQLayer* KQLayer::create() {
    return engine::createAutoreleased<KQLayer>();
}

KQLayer::KQLayer() : KQBase(this) {
    // The cascade setters also touch _protectedNode, which is already constructed when the
    // constructor body runs.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

KQLayer::~KQLayer() = default;

void KQLayer::setClipArea(const engine::Rect& rect, bool inParentSpace) {
    // Setting an area also switches clipping on; setClipEnabled(false) turns it off again and
    // keeps the rectangle.
    _clipEnabled = true;
    _clipRect = rect;
    _clipInParentSpace = inParentSpace;
}

// ---- geometry

engine::Rect KQLayer::getSelfRectInNode() {
    return engine::Rect(engine::Vec2::ZERO, getContentSize());
}

engine::Rect KQLayer::getSelfRectInWorld() {
    return getNodeToWorldAffineTransform().apply(getSelfRectInNode());
}

engine::Rect KQLayer::getContentRectInWorld() {
    // The start values are inverted so that the first child replaces them all. Children at (0, 0,
    // 10, 10) and (20, 5, 10, 10) give (0, 0, 30, 15).
    float minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
    for (auto& child : childrenOf(this)) {
        KQBase* framework = convertToKQBase(child.get());
        if (!framework) continue;
        const engine::Rect r = framework->getContentRectInWorld();
        minX = std::fmin(minX, r.getMinX());
        minY = std::fmin(minY, r.getMinY());
        maxX = std::fmax(maxX, r.getMaxX());
        maxY = std::fmax(maxY, r.getMaxY());
    }
    // An untouched minX means that no framework child was found. A nested KQLayer without
    // framework children still counts in its parent's box, because it answers with its own
    // rectangle here.
    if (minX == 99999) return getSelfRectInWorld();
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

engine::Rect KQLayer::getContentRectInNode() {
    return getWorldToNodeAffineTransform().apply(getContentRectInWorld());
}

engine::Size KQLayer::getContentScaleSize() {
    return getContentRectInWorld().size;
}

// ---- textures of the framework children

void KQLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    for (auto& child : childrenOf(this))
        if (KQBase* framework = convertToKQBase(child.get())) framework->loadSpriteTexture(async);
}

void KQLayer::unloadSpriteTexture() {
    setVisible(false);
    for (auto& child : childrenOf(this))
        if (KQBase* framework = convertToKQBase(child.get())) framework->unloadSpriteTexture();
}

void KQLayer::loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool async) {
    for (auto& child : childrenOf(this))
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->loadSpriteTextureAddSuffix(suffix, file, async);
}

void KQLayer::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    for (auto& child : childrenOf(this))
        if (KQBase* framework = convertToKQBase(child.get()))
            framework->loadSpriteTextureRemoveSuffix(suffix, async);
}

KQBase* KQLayer::clone(bool copyAll, bool copyPlainChildren) {
    KQLayer* copy = create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyAll);
    // peek() leaves the source without a holder if it has none, whereas getProtectedNode() makes
    // one in the copy on demand.
    if (engine::Node* holder = _protectedNode.peek())
        cloneSubNodes(holder, copy->getProtectedNode(), copyAll, copyPlainChildren);
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    return copy;
}

// ---- drawing

void KQLayer::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden layer takes this way too, so no scissor is pushed for a subtree that draws nothing.
    if (!_clipEnabled || !_visible || !renderer) {
        visitSubtree(renderer, parentTransform, parentFlags);
        return;
    }
    // The scissor push and pop sit at the layer's global z, around exactly the subtree's commands.
    renderer->pushScissor(_globalZOrder, clipBoxInDesignPoints());
    visitSubtree(renderer, parentTransform, parentFlags);
    renderer->popScissor(_globalZOrder);
}

void KQLayer::visitSubtree(engine::Renderer* renderer, const engine::Mat4& parentTransform,
                           uint32_t parentFlags) {
    if (!_protectedNode.exists()) {
        engine::Layer::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // This path does not go through Layer::visit, so visibility and the model-view transform are
    // handled here. The transform must be set before the holder's visit, which receives it as its
    // parent transform.
    if (!_visible) return;
    setModelViewTransform(parentTransform * engine::Mat4::fromAffine(getNodeToParentAffineTransform()));
    _protectedNode.visit(renderer, getModelViewTransform(), parentFlags);
}

engine::Rect KQLayer::clipBoxInDesignPoints() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (KQUtils::s_isCaptureScreen && view) {
        // The capture draws the captured node moved by the capture offset (in pixels in frame-size
        // mode): the last on-screen box, back in design points unless in frame-size mode, moved by it.
        const engine::Rect viewport = view->getViewPortRect();
        // The stored box is in screen pixels, so the viewport origin comes off first. With origin
        // (0, 40), scale 2, offset (-10, 0) and a stored box (100, 240, 200, 80), the result is
        // (40, 100, 100, 40).
        float x = _scissorRect.origin.x - viewport.origin.x, y = _scissorRect.origin.y - viewport.origin.y;
        float width = _scissorRect.size.width, height = _scissorRect.size.height;
        if (!KQUtils::s_isCaptureScreenFrameSize) {
            x /= view->getScaleX();
            width /= view->getScaleX();
            y /= view->getScaleY();
            height /= view->getScaleY();
        }
        // Added after the division, so the offset counts in design points here and in pixels in
        // frame-size mode.
        const engine::Vec2 offset = KQUtils::s_isCaptureScreenOffset;
        return engine::Rect(std::trunc(x + offset.x), std::trunc(y + offset.y), std::trunc(width),
                            std::trunc(height));
    }
    const engine::Node* parent = getParent();
    // A rectangle in parent space on a layer without a parent is taken as world coordinates
    // already.
    const engine::AffineTransform toWorld = !_clipInParentSpace ? getNodeToWorldAffineTransform()
                                            : parent            ? parent->getNodeToWorldAffineTransform()
                                                                : engine::AffineTransform::IDENTITY;
    const engine::Rect box = toWorld.apply(_clipRect);
    // Only this branch writes _scissorRect; a capture reads it and leaves it unchanged, so the box
    // of the last normal drawing survives several captures.
    _scissorRect = view ? view->designRectToPixels(box) : box;
    return box;
}

// ---- engine behaviours

void KQLayer::onEnter() {
    // The mix-in's hook runs before the engine's onEnter, and the protected node enters last;
    // onExit keeps the same order.
    doOnEnter();
    engine::Layer::onEnter();
    _protectedNode.onEnter();
}

void KQLayer::onExit() {
    doOnExit();
    engine::Layer::onExit();
    _protectedNode.onExit();
}

void KQLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    _protectedNode.onEnterTransitionDidFinish();
}

void KQLayer::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    _protectedNode.onExitTransitionDidStart();
}

void KQLayer::cleanup() {
    engine::Layer::cleanup();
    _protectedNode.cleanup();
}

void KQLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Layer::updateDisplayedOpacity(parentOpacity);
    // Passed on after the base call, so the holder receives the layer's updated opacity and not
    // the parent's.
    _protectedNode.updateDisplayedOpacity(_displayedOpacity);
}

void KQLayer::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Layer::updateDisplayedColor(parentColor);
    _protectedNode.updateDisplayedColor(_displayedColor);
}

void KQLayer::setCascadeOpacityEnabled(bool enabled) {
    engine::Layer::setCascadeOpacityEnabled(enabled);
    // With cascading off the holder gets the neutral 255, so a layer displayed at 128 no longer
    // dims it; the colour setter uses white in the same way.
    _protectedNode.updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void KQLayer::setCascadeColorEnabled(bool enabled) {
    engine::Layer::setCascadeColorEnabled(enabled);
    _protectedNode.updateDisplayedColor(enabled ? _displayedColor : engine::Color3B::WHITE);
}

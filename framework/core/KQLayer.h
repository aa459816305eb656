#pragma once

#include <cstdint>

#include "engine/nodes/Layer.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQProtectedNode.h"

/// The framework's layer: an engine layer with the touch mix-in. It can clip the drawing of itself
/// and its subtree to a rectangle (clipping layers nest, each inner one clipped to the boxes around
/// it), draws an optional protected node with itself, takes its content rectangle from its
/// framework children and passes texture loading, unloading and suffix swaps down to them.
class KQLayer : public engine::Layer, public KQBase {
public:
    static KQLayer* create();

    KQLayer();
    ~KQLayer() override;

    /// Clips to rect, given in the parent's space (inParentSpace) or the layer's own.
    void setClipArea(const engine::Rect& rect, bool inParentSpace);
    void setClipEnabled(bool enabled) { _clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return _clipEnabled; }
    const engine::Rect& getClipRect() const { return _clipRect; }
    bool isClipInParentSpace() const { return _clipInParentSpace; }

    /// The holder drawn above the children of negative z order and beneath the others; made on first
    /// request, never one of the layer's children.
    engine::Node* getProtectedNode() { return _protectedNode.get(); }
    bool hasProtectedNode() const { return _protectedNode.exists(); }

    // ---- Geometry

    /// (0, 0, content size).
    virtual engine::Rect getSelfRectInNode();
    /// getSelfRectInNode() through the node-to-world transform.
    virtual engine::Rect getSelfRectInWorld();
    /// The box around the framework children's content rectangles; the layer's own rectangle when it
    /// has no framework child.
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;
    /// The size of getContentRectInWorld().
    engine::Size getContentScaleSize() override;

    // ---- Textures of the framework children

    /// Shows the layer and loads the framework children's textures.
    void loadSpriteTexture(bool async) override;
    /// Hides the layer and unloads the framework children's textures.
    void unloadSpriteTexture() override;
    void loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool async) override;
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;

    /// A KQLayer (whatever this object's class) of the same content size and anchor handling, with
    /// the mix-in settings, the protected node's and the layer's framework children; clipping is not
    /// copied. Autoreleased.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

    // ---- Engine behaviours: the protected node goes along

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;

protected:
    int instanceType() const override { return kLayer; }

private:
    /// The subtree without clipping: the engine's drawing, or the one with the protected node.
    void visitSubtree(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags);
    /// The clip box in design points: the clip rectangle in world space, or during a screen capture
    /// the box of the last normal drawing moved into the capture.
    engine::Rect clipBoxInDesignPoints();

    bool _clipEnabled = false;
    engine::Rect _clipRect;
    bool _clipInParentSpace = false;
    /// The clip box in screen pixels at the last normal drawing.
    engine::Rect _scissorRect;
    KQProtectedNode _protectedNode{*this};
};

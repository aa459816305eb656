#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

/// A node that shows a rectangle of a texture as one quad. The texture rectangle is in texture
/// points with y counted from the top row; the content size is the untrimmed size, the quad sits in
/// it at the trimmed picture's offset. The anchor point starts at the middle.
///
/// Colours: each vertex has the displayed colour and opacity; with opacity-modifies-RGB (on for
/// textures with premultiplied alpha) the colour is multiplied by the opacity as well. Without a
/// texture the quad is drawn in its colour alone.
class Sprite : public Node {
public:
    /// An empty sprite (no texture, content size 0).
    static Sprite* create();
    /// Null (logged) when the file cannot be read.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    /// The whole texture; null when texture is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    /// Null when frame is null.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Null when the sprite-frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();

    /// No texture, texture rectangle and content size 0 (set through setContentSize).
    bool init() override;
    /// The file's texture from the director's texture cache, whole or cut to rect; false (logged,
    /// sprite unchanged) when the file cannot be read.
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    /// Sets the texture and the texture rectangle (the whole texture when no rect is given) and
    /// with it the content size. Nothing else changes: position, scale, rotation, anchor, flips,
    /// colour, children and listeners stay. A null texture gives a sprite without texture.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    /// The frame's texture, rectangle, rotation, offset and original size; false for null.
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; false when there is none.
    virtual bool initWithSpriteFrameName(const std::string& name);

    /// Changes the texture only (the texture rectangle stays). The blend function and
    /// opacity-modifies-RGB follow the texture's premultiplied alpha when the texture changes.
    virtual void setTexture(Texture2D* texture);
    /// The file's texture, shown whole; a file that cannot be read leaves the sprite as it is (logged).
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture.get(); }

    /// Shows rect of the texture, untrimmed; the content size becomes rect's size.
    virtual void setTextureRect(const Rect& rect);
    /// Shows rect (stored turned a quarter clockwise when rotated) in a content size of untrimmedSize.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    /// Shows the frame: its texture, rectangle and place in its original size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; nothing happens when there is none.
    void setSpriteFrame(const std::string& name);
    /// A new autoreleased frame of what the sprite shows; null without a texture.
    SpriteFrame* getSpriteFrame() const;
    /// Whether the sprite shows the frame's rectangle of the frame's texture.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    /// Mirrors the picture inside the content size (the node's transform does not change).
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    /// The blend function of a sprite without a texture (a texture brings its own).
    static constexpr const BlendFunc& kUntexturedBlendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    /// The program state the sprite draws with: its own when one was set, else the renderer's
    /// shared state for textured quads (position-texture-colour without MVP), so that sprites
    /// without a state of their own batch together. Null while the director has no renderer.
    GLProgramState* getGLProgramState() const;
    /// Null goes back to the shared state.
    void setGLProgramState(GLProgramState* state) { _glProgramState = state; }

    /// Where the trimmed quad starts inside the content size.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    /// The quad in node space, with the current colours.
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }

    /// Queues the quad at the node's global z with transform as its model-view. The sprite has one
    /// command: visited twice before the renderer renders, it is drawn twice at its last placement.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Recomputes the vertex colours from the displayed colour and opacity.
    virtual void updateColor();
    /// Recomputes the vertex positions and texture coordinates.
    void updateQuad();
    void updateBlendFunc();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false, _flippedY = false;
    BlendFunc _blendFunc = kUntexturedBlendFunc;
    bool _opacityModifyRGB = false;
    RefPtr<GLProgramState> _glProgramState;
    V3F_C4B_T2F_Quad _quad;
    QuadCommand _quadCommand;
};

}  // namespace engine

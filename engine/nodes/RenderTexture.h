#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GL.h"
#include "engine/render/ScissorStack.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Renderer;

/// A texture that nodes can be drawn into, shown by a sprite. Its content size is its size
/// (points are pixels) and its anchor starts at the middle; the sprite covers the content size.
///
/// Drawing into it: between begin() and end(), nodes visited from the identity transform
/// (`node->visit(renderer, Mat4::IDENTITY, 0)`) land at their own transforms relative to the
/// texture's bottom-left corner, clipped by scissor rectangles in the texture's pixels. In queue
/// mode (the default) begin, clear and end become render commands (a command group), so the
/// drawing happens when the renderer renders; the director's renderer is used. In immediate mode
/// they bind and restore the frame buffer at once, for code that draws with raw GL in between (or
/// renders the renderer before end()).
///
/// The texture's rows start at the bottom of what was drawn (v = 0 is the bottom row), and its
/// colours are premultiplied by alpha; the sprite is flipped vertically to show it upright.
class RenderTexture : public Node {
public:
    /// depthStencilFormat: 0 for none, GL_DEPTH24_STENCIL8_OES (or a 16-bit depth and an 8-bit
    /// stencil buffer where that is not supported) or GL_DEPTH_COMPONENT16. Null (logged) for a
    /// size that is not positive, a format that cannot be drawn into (A8) or without a GL context.
    static RenderTexture* create(int width, int height,
                                 Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 GLuint depthStencilFormat = 0);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                GLuint depthStencilFormat);

    /// Starts drawing into the texture (nothing without a renderer, logged; a second begin before
    /// end is refused).
    void begin();
    /// begin(), then clears the colour to (r, g, b, a) and any depth and stencil to 1 and 0.
    void beginWithClear(float r, float g, float b, float a);
    /// Ends drawing: the previous frame buffer, viewport, projection and scissor come back.
    void end();
    /// beginWithClear(r, g, b, a) then end().
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return _drawing; }

    /// On (the default): begin, clear and end queue render commands. Off: they act at once.
    void setQueueRenderMode(bool queued) { _queueMode = queued; }
    bool isQueueRenderMode() const { return _queueMode; }

    /// The sprite that shows the texture (not a child; drawn as this node's own picture).
    Sprite* getSprite() const { return _sprite.get(); }
    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }

    /// The pixels drawn so far (queued drawing counts once the renderer has rendered), RGBA8888:
    /// with flip the top row first (an upright image), without it the bottom row first (the
    /// texture's own order). Null without a frame buffer.
    RefPtr<Image> newImage(bool flip = true) const;
    /// Reads the image's width x height pixels from the bottom-left corner into the image's
    /// buffer, bottom row first. False (logged) for a missing or empty image or one larger than
    /// the texture.
    bool readImage(Image* image) const;
    /// Puts an image read by readImage (bottom row first) back as the texture's pixels and
    /// re-attaches the frame buffer. False (logged, nothing changed) for an image of another size.
    bool replaceWithImage(const Image* image);
    /// Makes a new frame buffer on the texture's current GL name (after the texture was replaced),
    /// leaving the frame buffer binding as it was.
    void kq_renderTextureChanged();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    RenderTexture() = default;
    void start(const Color4F* clearColor);
    bool createFramebuffer();
    void attachDepthStencil() const;
    void deleteGLObjects();
    /// Run at the begin and end of drawing (from commands in queue mode).
    void bindTarget(Renderer& renderer);
    void clearTarget(const Color4F& color) const;
    void restoreTarget(Renderer& renderer);

    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    int _pixelsWide = 0, _pixelsHigh = 0;
    GLuint _depthStencilFormat = 0;
    GLuint _framebuffer = 0;
    GLuint _depthRenderbuffer = 0, _stencilRenderbuffer = 0;
    bool _packedDepthStencil = false;

    bool _queueMode = true;
    bool _drawing = false;
    bool _drawingQueued = false;  // the mode the current begin used

    // What bindTarget found bound, for restoreTarget.
    GLint _savedFramebuffer = 0;
    GLint _savedViewport[4] = {0, 0, 0, 0};
    ScissorStack _savedScissor;
};

}  // namespace engine

/*
 * Lets the renderer draw into a texture and shows that texture through a sprite. Drawing goes
 * between begin and end: begin redirects GL to a frame buffer around the texture, and end puts the
 * earlier target back. In queue mode both steps are callbacks that run when the renderer reaches
 * them; otherwise they act at once. The outer frame buffer, viewport and scissor stack are kept in
 * members in between, so a begin must be closed before the next one. Pixels can also be read back
 * into images, and the frame buffer is rebuilt when the texture's contents are replaced.
 */
#include "engine/nodes/RenderTexture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Inside the texture's command group the bind runs before, and the restore after, everything
// queued in between, whatever global z those commands have.
constexpr float kFirst = -std::numeric_limits<float>::max();
constexpr float kLast = std::numeric_limits<float>::max();

// Matches whole names only: a hit must start the list or follow a space, and end at a space or the
// terminator. A longer name that merely begins with the wanted one is passed over and the search
// goes on from the next character.
bool hasExtension(const char* name) {
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list) return false;
    const size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// Reads width x height pixels from the bottom-left corner of framebuffer, bottom row first.
void readFramebuffer(GLuint framebuffer, int width, int height, uint8_t* out) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Packs rows without padding, to match the tightly packed buffers of the callers; 4 is GL's
    // default and is put back afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format,
                                     GLuint depthStencilFormat) {
    auto* texture = new RenderTexture();
    if (!texture->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    deleteGLObjects();
}

// Without a current GL context nothing can be deleted, so the names are only forgotten. Zeroing
// them also makes a second call harmless.
void RenderTexture::deleteGLObjects() {
    if (isGLContextCurrent()) {
        if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
        if (_depthRenderbuffer) glDeleteRenderbuffers(1, &_depthRenderbuffer);
        if (_stencilRenderbuffer) glDeleteRenderbuffers(1, &_stencilRenderbuffer);
    }
    _framebuffer = _depthRenderbuffer = _stencilRenderbuffer = 0;
}

// A failure can leave the object half built, with a texture or GL objects already made. create
// then deletes it, and the destructor frees what exists.
bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format,
                                           GLuint depthStencilFormat) {
    if (width <= 0 || height <= 0 || format == Texture2D::PixelFormat::A8) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: cannot draw into %d x %d pixels%s", width,
                 height, format == Texture2D::PixelFormat::A8 ? " of alpha only" : "");
        return false;
    }
    if (depthStencilFormat != 0 && depthStencilFormat != GL_DEPTH24_STENCIL8_OES &&
        depthStencilFormat != GL_DEPTH_COMPONENT16) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: unsupported depth format 0x%04X",
                 depthStencilFormat);
        return false;
    }
    if (!Node::init()) return false;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();  // the handle holds the only reference
    if (!texture->initWithData(nullptr, 0, format, width, height, Size(width, height))) return false;
    // The sprite made from this texture further down then treats its colours as already multiplied
    // by alpha.
    texture->setPremultipliedAlpha(true);
    _texture = texture;
    _pixelsWide = width;
    _pixelsHigh = height;
    _depthStencilFormat = depthStencilFormat;
    // Needs the texture, the pixel size and the depth format, which are all set just above.
    if (!createFramebuffer()) return false;

    _sprite = Sprite::createWithTexture(_texture.get());
    // GL draws the bottom row first, while a sprite shows a texture's first row at the top.
    // Without the flip the picture would appear upside down.
    _sprite->setFlippedY(true);
    // The sprite fills the node's content box from its origin, while the node itself is placed by
    // its middle.
    _sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Size(width, height));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// Builds the frame buffer around _texture, with depth and stencil storage if asked for. The
// caller's frame buffer binding is put back on success and on failure.
bool RenderTexture::createFramebuffer() {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);

    // One renderbuffer can hold both depth and stencil only where the extension exists; otherwise
    // the request falls through to separate buffers.
    if (_depthStencilFormat == GL_DEPTH24_STENCIL8_OES && hasExtension("GL_OES_packed_depth_stencil")) {
        _packedDepthStencil = true;
        glGenRenderbuffers(1, &_depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, _pixelsWide, _pixelsHigh);
    } else if (_depthStencilFormat != 0) {
        // Core ES 2.0 guarantees only 16-bit depth and a separate 8-bit stencil.
        glGenRenderbuffers(1, &_depthRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, _pixelsWide, _pixelsHigh);
        if (_depthStencilFormat == GL_DEPTH24_STENCIL8_OES) {
            glGenRenderbuffers(1, &_stencilRenderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, _stencilRenderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, _pixelsWide, _pixelsHigh);
        }
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Must run while the new frame buffer is still bound, and before the completeness check, so
    // that the check covers these attachments too.
    attachDepthStencil();

    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A new texture holds whatever GL gives it: start transparent, whatever scissor is on.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        // glClear obeys the scissor test, so a rectangle left on would keep part of the texture
        // uncleared.
        glDisable(GL_SCISSOR_TEST);
        clearTarget(Color4F(0, 0, 0, 0));
        if (scissor) glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: frame buffer incomplete (0x%04X)", status);
        return false;
    }
    return true;
}

// Works on whichever frame buffer is bound now, so callers bind theirs first. A packed
// renderbuffer is attached at both points, and a depth-only one leaves the stencil point empty.
void RenderTexture::attachDepthStencil() const {
    if (!_depthRenderbuffer) return;
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRenderbuffer);
    GLuint stencil = _packedDepthStencil ? _depthRenderbuffer : _stencilRenderbuffer;
    if (stencil) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
}

void RenderTexture::begin() {
    start(nullptr);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    const Color4F color(r, g, b, a);
    start(&color);
}

// Common part of begin and beginWithClear; a null clearColor keeps what the texture already holds.
// A refused begin changes no state.
void RenderTexture::start(const Color4F* clearColor) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !_framebuffer) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: begin without %s",
                 renderer ? "a frame buffer" : "a renderer");
        return;
    }
    if (_drawing) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: begin again before end");
        return;
    }
    _drawing = true;
    // Remembered so that end takes the same path as this begin, even if the queue mode is switched
    // in between.
    _drawingQueued = _queueMode;
    // Scissor rectangles queued from here on are in the texture's pixels (points are pixels).
    renderer->pushPixelMapping(Renderer::PixelMapping());
    if (!_drawingQueued) {
        bindTarget(*renderer);
        if (clearColor) clearTarget(*clearColor);
        return;
    }
    // The group lives as long as the callback that holds it: until the renderer has drawn it.
    auto group = std::make_shared<GroupCommand>();
    group->init(_globalZOrder);
    // Commands added from here until endGroup land in this group, between the two callbacks.
    renderer->beginGroup(group.get());
    // Holds a reference, so the texture survives until the callback has run even if its owner
    // drops it first.
    RefPtr<RenderTexture> self(this);
    const bool clear = clearColor != nullptr;
    // Copied because clearColor points at a local of beginWithClear, which is gone by the time the
    // callback runs.
    const Color4F color = clear ? *clearColor : Color4F();
    renderer->addCallback(kFirst, [self, renderer, group, clear, color] {
        self->bindTarget(*renderer);
        if (clear) self->clearTarget(color);
    });
}

void RenderTexture::end() {
    // An end without an accepted begin does nothing. After a refused nested begin, the first end
    // closes the outer drawing and the second is ignored.
    if (!_drawing) return;
    _drawing = false;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) return;
    // Undoes the push in start. Both happen while commands are being queued, not when they are
    // drawn.
    renderer->popPixelMapping();
    if (!_drawingQueued) {
        restoreTarget(*renderer);
        return;
    }
    RefPtr<RenderTexture> self(this);
    // Added before endGroup so that it belongs to the same group as the bind.
    renderer->addCallback(kLast, [self, renderer] { self->restoreTarget(*renderer); });
    renderer->endGroup();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

// Saves the state that restoreTarget puts back. There is one set of saved values, so each bind
// needs its restore before the next.
void RenderTexture::bindTarget(Renderer& renderer) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_savedFramebuffer);
    glGetIntegerv(GL_VIEWPORT, _savedViewport);
    // The target's scissor rectangles are its own: set the outer ones aside until restoreTarget.
    _savedScissor = renderer.getScissorStack();
    renderer.getScissorStack().reset();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _pixelsWide, _pixelsHigh);
    renderer.pushMatrix(MatrixStackType::PROJECTION);
    // One unit is one pixel, with the origin at the bottom left. In a 256 x 128 texture the point
    // (128, 64) falls in the centre.
    renderer.loadMatrix(MatrixStackType::PROJECTION,
                        Mat4::orthographic(0, static_cast<float>(_pixelsWide), 0,
                                           static_cast<float>(_pixelsHigh), -1024, 1024));
}

// Clears the bound frame buffer; depth and stencil are included only if this texture has them.
void RenderTexture::clearTarget(const Color4F& color) const {
    glClearColor(color.r, color.g, color.b, color.a);
    GLbitfield mask = GL_COLOR_BUFFER_BIT;
    if (_depthRenderbuffer) {
        // glClear leaves the depth buffer alone while depth writes are off.
        glDepthMask(GL_TRUE);
        glClearDepthf(1);
        mask |= GL_DEPTH_BUFFER_BIT;
        if (_packedDepthStencil || _stencilRenderbuffer) {
            glClearStencil(0);
            mask |= GL_STENCIL_BUFFER_BIT;
        }
    }
    glClear(mask);
}

// Undoes bindTarget, and the projection pop matches its push.
void RenderTexture::restoreTarget(Renderer& renderer) {
    renderer.popMatrix(MatrixStackType::PROJECTION);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_savedFramebuffer));
    glViewport(_savedViewport[0], _savedViewport[1], _savedViewport[2], _savedViewport[3]);
    renderer.getScissorStack() = _savedScissor;
    renderer.getScissorStack().apply();
}

// Returns what GL has drawn so far; a queued drawing shows up only after the renderer has run it.
// Rows come bottom first unless flip is set. The result is null without a frame buffer or when the
// image refuses the data.
RefPtr<Image> RenderTexture::newImage(bool flip) const {
    if (!_framebuffer) return RefPtr<Image>();
    // Four bytes per pixel whatever the texture's format, because the read asks for RGBA.
    const size_t rowBytes = static_cast<size_t>(_pixelsWide) * 4;
    std::vector<uint8_t> pixels(rowBytes * _pixelsHigh);
    readFramebuffer(_framebuffer, _pixelsWide, _pixelsHigh, pixels.data());
    if (flip) {
        // Swaps rows from the outside in. With 5 rows it exchanges 0 with 4 and 1 with 3, and row
        // 2 stays. The height is at least 1 here, so the subtraction cannot wrap.
        for (size_t top = 0, bottom = static_cast<size_t>(_pixelsHigh) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                             pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                             pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
    RefPtr<Image> image(new Image());
    image->release();  // the handle holds the only reference
    // The colours are premultiplied as drawn; the image keeps them as they are (savers that want
    // straight alpha undo it themselves).
    if (!image->initWithRawData(pixels.data(), pixels.size(), _pixelsWide, _pixelsHigh))
        return RefPtr<Image>();
    return image;
}

// Fills an existing image from the bottom-left corner, bottom row first and without a flip. The
// image may be smaller than the texture but not larger. Four bytes are written per pixel, so its
// buffer must have room for them.
bool RenderTexture::readImage(Image* image) const {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0 || image->getWidth() > _pixelsWide ||
        image->getHeight() > _pixelsHigh || !_framebuffer) {
        logPrint(LogPriority::Error, "engine", "RenderTexture: cannot read into %s",
                 image ? "that image" : "no image");
        return false;
    }
    readFramebuffer(_framebuffer, image->getWidth(), image->getHeight(), image->getData());
    return true;
}

bool RenderTexture::replaceWithImage(const Image* image) {
    if (!_texture || !_texture->kq_replaceTextureFromImage(image)) return false;
    kq_renderTextureChanged();
    return true;
}

// Makes a new frame buffer around the GL name the texture has now. The depth and stencil
// renderbuffers are kept and attached again.
void RenderTexture::kq_renderTextureChanged() {
    if (!_texture) return;
    const GLuint old = _framebuffer;
    GLint previous = 0;
    // Read before the deletion, because deleting the bound frame buffer resets the binding to 0
    // and the comparison below would miss it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    attachDepthStencil();
    // Drawing into this texture in immediate mode goes on into the new frame buffer.
    const auto before = static_cast<GLuint>(previous);
    // If the old frame buffer was bound, the new one takes its place; if another one was, that one
    // is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, before == old ? _framebuffer : before);
}

// The sprite is visited by hand, so this node's global z, opacity and colour are passed on to it
// at each draw.
void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_sprite) return;
    _sprite->setGlobalZOrder(_globalZOrder);
    _sprite->updateDisplayedOpacity(_displayedOpacity);
    _sprite->updateDisplayedColor(_displayedColor);
    _sprite->visit(renderer, transform, flags);
}

}  // namespace engine

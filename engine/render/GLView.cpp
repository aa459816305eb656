/*
 * Maps a design-sized coordinate space onto the window's frame and reads pixels back from the
 * default frame buffer. A change of frame size, design size or policy reruns
 * updateDesignMapping(), which sets the scales and the centred viewport rectangle; the
 * visible-area getters and designRectToPixels() derive their answers from that mapping.
 */
#include "engine/render/GLView.h"

#include <algorithm>

#include "engine/render/GL.h"

namespace engine {

GLView* GLView::createWithFrameSize(const std::string& title, Size frameSize) {
    auto* view = new GLView();
    view->setViewName(title);
    view->setFrameSize(frameSize.width, frameSize.height);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    // Until a design size is set, the frame size stands in for it, giving a scale of 1.
    if (_designSize.width <= 0 || _designSize.height <= 0) _designSize = _frameSize;
    updateDesignMapping();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateDesignMapping();
}

void GLView::updateDesignMapping() {
    if (_designSize.width <= 0 || _designSize.height <= 0) return;
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // With a 1920x1080 frame and a 960x640 design the ratios are 2 and 1.6875. NoBorder takes 2
    // and overflows vertically (viewport y -100, height 1280); ShowAll takes 1.6875 and leaves 150
    // at each side.
    switch (_policy) {
        case ResolutionPolicy::NoBorder:
            _scaleX = _scaleY = std::max(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::ShowAll:
            _scaleX = _scaleY = std::min(_scaleX, _scaleY);
            break;
        case ResolutionPolicy::FixedHeight:
            _scaleX = _scaleY;
            // The design width follows the frame while the design height stays fixed, so a later
            // resize recomputes it from the same height.
            _designSize.width = _frameSize.width / _scaleX;
            break;
        case ResolutionPolicy::FixedWidth:
            _scaleY = _scaleX;
            _designSize.height = _frameSize.height / _scaleY;
            break;
        case ResolutionPolicy::ExactFit:
            break;
    }
    float w = _designSize.width * _scaleX, h = _designSize.height * _scaleY;
    _viewPortRect = Rect((_frameSize.width - w) / 2, (_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NoBorder)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        // For a 1920x1080 frame over a 960x640 design, 960x540 is visible, so the origin is (0,
        // 50).
        return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

Rect GLView::designRectToPixels(const Rect& r) const {
    return Rect(r.origin.x * _scaleX + _viewPortRect.origin.x, r.origin.y * _scaleY + _viewPortRect.origin.y,
                r.size.width * _scaleX, r.size.height * _scaleY);
}

std::vector<uint8_t> GLView::readPixels(int x, int y, int width, int height) const {
    std::vector<uint8_t> pixels;
    if (!isOpenGLReady() || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > static_cast<int>(_frameSize.width) || y + height > static_cast<int>(_frameSize.height))
        return pixels;
    pixels.resize(static_cast<size_t>(width) * height * 4);
    GLint previous = 0;
    // The current frame buffer binding is saved and put back, so a read during off-screen
    // rendering does not redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, getDefaultFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return pixels;
}

void GLView::setInputSink(InputSink* sink) {
    _inputSink = sink;
    // Only a weak reference to the sink's token is held, so the view does not keep it alive.
    _inputSinkAlive = sink ? sink->aliveToken() : std::weak_ptr<const bool>();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/InputSink.h"

namespace engine {

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

/// The window or offscreen surface the frame is drawn to, and how design
/// coordinates map onto its pixels. This base class is the geometry alone;
/// GL backends derive from it and supply a context.
class GLView : public Ref {
  public:
    static GLView* createWithFrameSize(const std::string& title, Size frameSize);

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& name) { _viewName = name; }

    Size getFrameSize() const { return _frameSize; }
    /// Changing the frame recomputes the design mapping.
    virtual void setFrameSize(float width, float height);

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    /// Size of the design area visible in the frame, in design points.
    Size getVisibleSize() const;
    /// Design-space point shown at the frame's bottom-left corner.
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// The frame-buffer rectangle (pixels) onto which the design area maps.
    Rect getViewPortRect() const { return _viewPortRect; }

    /// Design point to frame-buffer pixels, origin bottom-left.
    Rect designRectToPixels(const Rect& designRect) const;

    /// True when a GL context is current and drawing is possible.
    virtual bool isOpenGLReady() const { return false; }
    virtual void swapBuffers() {}
    /// Reads window input and forwards it to the event dispatcher; false once the window asks to close.
    virtual bool pollEvents() { return true; }
    virtual void end() {}

    /// The frame buffer that stands for the screen: 0 for a window, an offscreen one for headless views.
    virtual unsigned getDefaultFramebuffer() const { return 0; }
    /// Reads RGBA8888 pixels of the default frame buffer, bottom row first (GL order), with the
    /// origin at the bottom-left; empty when no context is ready or the rectangle leaves the frame.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) const;

    /// Where pollEvents forwards input; the view keeps only a weak handle (null detaches).
    void setInputSink(InputSink* sink);
    /// The sink, or null when none is set or it has been destroyed.
    InputSink* getInputSink() const { return _inputSinkAlive.expired() ? nullptr : _inputSink; }

  protected:
    void updateDesignMapping();

    std::string _viewName;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::NoBorder;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewPortRect;

  private:
    InputSink* _inputSink = nullptr;
    std::weak_ptr<const bool> _inputSinkAlive;
};

}  // namespace engine

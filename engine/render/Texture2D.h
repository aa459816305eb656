#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class Image;

/// A 2D GL texture. Its first uploaded row is texture coordinate v = 0, so image data given top
/// row first maps v = 0 to the image's top (sprite coordinates then run top to bottom, as images do).
class Texture2D : public Ref {
  public:
    enum class PixelFormat { RGBA8888, RGB888, A8 };

    static size_t bytesPerPixel(PixelFormat format);

    Texture2D() = default;
    ~Texture2D() override;

    /// Uploads pixelsWide x pixelsHigh pixels, top row first. data may be null to allocate
    /// uninitialised storage. False (and a log line) when the size is not positive, exceeds the GL
    /// limit, dataLength is too short for the pixels, or no context is current.
    bool initWithData(const void* data, size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    /// Uploads an RGBA8888 image, keeping its premultiplied flag; false when the image is empty.
    bool initWithImage(const Image* image);
    /// Replaces a w x h block of pixels (in this texture's format) whose top-left pixel is (x, y),
    /// y counted from the top row; false when the block leaves the texture.
    bool updateWithData(const void* data, int x, int y, int width, int height);

    /// Replaces the pixels with an RGBA8888 image of the texture's pixel size under a new GL name
    /// (linear filtering, edge clamping), the image's row 0 uploaded first as it is stored. Size,
    /// format and the premultiplied flag stay. False (logged, texture unchanged) for a missing image
    /// or one of another size.
    bool kq_replaceTextureFromImage(const Image* image);

    /// Linear filtering (the default).
    void setAntiAliasTexParameters();
    /// Nearest-pixel filtering.
    void setAliasTexParameters();
    bool isAntiAlias() const { return _antiAlias; }

    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    /// Size in points; the content scale is 1, so points are pixels.
    Size getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return _contentSize; }
    PixelFormat getPixelFormat() const { return _format; }
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    /// For textures filled by rendering (render targets hold premultiplied colour).
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }

  private:
    void setFilter(GLint filter);
    void releaseName();

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _format = PixelFormat::RGBA8888;
    bool _premultipliedAlpha = false;
    bool _antiAlias = true;
};

}  // namespace engine

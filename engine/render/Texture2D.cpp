/*
 * Owns one GL texture name and the size, format, filter and alpha flag that go with it. The image
 * path runs through the raw data path, which checks the context, size and byte count, replaces the
 * name and uploads; block updates then write into that storage. Uploads tighten the row alignment
 * to 1 and set it back to 4, GL's default. The previous 2D binding is restored after an upload or
 * filter change, so callers keep their binding.
 */
#include "engine/render/Texture2D.h"

#include "engine/image/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/GLContext.h"

namespace engine {

namespace {

// The result serves as both internal format and pixel format, which ES 2.0 requires to match. The
// return after the switch catches values outside the enumerators.
GLenum glFormat(Texture2D::PixelFormat format) {
    switch (format) {
        case Texture2D::PixelFormat::RGBA8888:
            return GL_RGBA;
        case Texture2D::PixelFormat::RGB888:
            return GL_RGB;
        case Texture2D::PixelFormat::A8:
            return GL_ALPHA;
    }
    return GL_RGBA;
}

// Binds texture on the active unit for an upload and puts the previous binding back afterwards,
// so the renderer's state cache stays true.
class ScopedTextureBinding {
  public:
    explicit ScopedTextureBinding(GLuint texture) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &_previous);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~ScopedTextureBinding() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_previous)); }
    ScopedTextureBinding(const ScopedTextureBinding&) = delete;
    ScopedTextureBinding& operator=(const ScopedTextureBinding&) = delete;

  private:
    GLint _previous = 0;
};

}  // namespace

// Must agree with glFormat: initWithData sizes its length check from this number while GL reads
// the data by that format.
size_t Texture2D::bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888:
            return 4;
        case PixelFormat::RGB888:
            return 3;
        case PixelFormat::A8:
            return 1;
    }
    return 4;
}

Texture2D::~Texture2D() {
    releaseName();
}

void Texture2D::releaseName() {
    // Deleting needs a current context; without one the name is just forgotten. Clearing it to 0
    // makes a second call do nothing.
    if (_name && isGLContextCurrent()) glDeleteTextures(1, &_name);
    _name = 0;
}

bool Texture2D::initWithData(const void* data, size_t dataLength, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
    if (!isGLContextCurrent()) {
        logPrint(LogPriority::Error, "engine", "Texture2D: no GL context to create a texture in");
        return false;
    }
    GLint maxSize = 0;
    // The limit can be queried only with a context current, hence the context check first.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > maxSize || pixelsHigh > maxSize) {
        logPrint(LogPriority::Error, "engine", "Texture2D: unsupported size %d x %d (limit %d)", pixelsWide,
                 pixelsHigh, maxSize);
        return false;
    }
    // The cast comes first so the whole product is computed in size_t rather than int. For
    // example, 3 x 2 pixels of RGB888 need 3 * 2 * 3 = 18 bytes.
    size_t needed = static_cast<size_t>(pixelsWide) * pixelsHigh * bytesPerPixel(format);
    if (data && dataLength < needed) {
        logPrint(LogPriority::Error, "engine", "Texture2D: %zu bytes given for %d x %d pixels (%zu needed)",
                 dataLength, pixelsWide, pixelsHigh, needed);
        return false;
    }
    // Runs only after the checks have passed, so a rejected call leaves the earlier texture and
    // its fields as they were.
    releaseName();
    glGenTextures(1, &_name);
    {
        ScopedTextureBinding binding(_name);
        // Rows are tightly packed. A 3-pixel RGB888 row is 9 bytes, but with alignment 4 GL would
        // step 12 bytes per row, skewing the picture and reading past the data.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum glFmt = glFormat(format);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFmt), pixelsWide, pixelsHigh, 0, glFmt,
                     GL_UNSIGNED_BYTE, data);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Sizes need not be powers of two, which ES 2.0 allows only with edge clamping.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = contentSize;
    _format = format;
    _premultipliedAlpha = false;
    // A new GL name starts with a mipmapping minifying filter and only level 0 is uploaded, so the
    // texture would be incomplete without this. It also carries a filter chosen earlier over to
    // the new name.
    setFilter(_antiAlias ? GL_LINEAR : GL_NEAREST);
    return true;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        logPrint(LogPriority::Error, "engine", "Texture2D: no image to make a texture from");
        return false;
    }
    if (!initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(),
                      image->getHeight(), Size(image->getWidth(), image->getHeight())))
        return false;
    // Must follow initWithData, which resets the flag to false.
    _premultipliedAlpha = image->hasPremultipliedAlpha();
    return true;
}

bool Texture2D::updateWithData(const void* data, int x, int y, int width, int height) {
    if (!_name || !data) {
        logPrint(LogPriority::Error, "engine", "Texture2D: update without %s", _name ? "data" : "a texture");
        return false;
    }
    // A block may touch the far edge: in a 64-pixel-wide texture x = 60 with width 4 gives 64 and
    // passes, width 5 gives 65 and is refused.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > _pixelsWide || y + height > _pixelsHigh) {
        logPrint(LogPriority::Error, "engine",
                 "Texture2D: update block %d,%d %dx%d outside the %dx%d texture", x, y, width, height,
                 _pixelsWide, _pixelsHigh);
        return false;
    }
    ScopedTextureBinding binding(_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum glFmt = glFormat(_format);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, glFmt, GL_UNSIGNED_BYTE, data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

bool Texture2D::kq_replaceTextureFromImage(const Image* image) {
    if (!image || image->getWidth() != _pixelsWide || image->getHeight() != _pixelsHigh ||
        image->getDataLen() < static_cast<size_t>(_pixelsWide) * _pixelsHigh * 4) {
        logPrint(LogPriority::Error, "engine", "Texture2D: replacing %d x %d pixels needs an image of that size",
                 _pixelsWide, _pixelsHigh);
        return false;
    }
    if (!isGLContextCurrent()) {
        logPrint(LogPriority::Error, "engine", "Texture2D: no GL context to replace a texture in");
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    const GLuint old = _name;
    releaseName();
    glGenTextures(1, &_name);
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _pixelsWide, _pixelsHigh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->getData());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The old name is gone: binding it again would make a fresh, empty texture under it.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous) == old ? 0 : static_cast<GLuint>(previous));
    // Matches the linear filters set above, so isAntiAlias tells the truth and a later
    // initWithData keeps them.
    _antiAlias = true;
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    _antiAlias = true;
    setFilter(GL_LINEAR);
}

void Texture2D::setAliasTexParameters() {
    _antiAlias = false;
    setFilter(GL_NEAREST);
}

void Texture2D::setFilter(GLint filter) {
    // With no texture yet, the callers have still stored their choice in _antiAlias, and
    // initWithData applies it after the upload.
    if (!_name) return;
    ScopedTextureBinding binding(_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace engine

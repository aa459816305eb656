/*
 * Sets up an OpenGL ES 2.0 context that draws without a window. It prefers a surfaceless display,
 * where drawing goes into a frame buffer object made here, and otherwise uses a pbuffer surface.
 * Setup runs from display to config, context and drawing target, and teardown goes through end(),
 * which also cleans up after a setup that stopped halfway. Null handles and zero GL names mean not
 * created, and the other methods choose their path by testing them.
 */
#include "engine/render/egl/HeadlessGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace engine {

namespace {

// eglGetError reports the latest EGL call on this thread and resets the code, so call this
// directly after the call that failed.
void logEglError(const char* what) {
    logPrint(LogPriority::Error, "engine", "HeadlessGLView: %s failed (EGL error 0x%04X)", what,
             eglGetError());
}

// Matches whole names in a space-separated list. Searching for EGL_KHR_image in a list holding
// EGL_KHR_image_base finds the text, but the character after it is an underscore, so the search
// goes on. A null list, as EGL gives when it cannot answer a query, counts as having no
// extensions.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    size_t length = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

}  // namespace

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, Size frameSize,
                                       const GLContextAttributes& attributes) {
    auto* view = new HeadlessGLView();
    view->setViewName(viewName);
    view->_frameSize = frameSize;
    view->_designSize = frameSize;
    view->updateDesignMapping();
    // Sizes are cut to integers for GL and EGL, so 0.5 would become 0; anything below 1 is refused
    // before a context is made.
    if (frameSize.width < 1 || frameSize.height < 1 || !view->initContext(attributes)) {
        // The destructor calls end(), which releases whatever part of the setup succeeded.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

HeadlessGLView::~HeadlessGLView() {
    end();
}

bool HeadlessGLView::openDisplay() {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The extension is checked before the function is looked up, because eglGetProcAddress may
    // return a non-null pointer for a function the implementation does not support.
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) {
                _display = display;
                // Set only once this display has initialised; any failure before that falls
                // through to the default display, and initContext then uses a pbuffer.
                _surfacelessPlatform = true;
                return true;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        logEglError("opening an EGL display");
        return false;
    }
    _display = display;
    return true;
}

bool HeadlessGLView::initContext(const GLContextAttributes& attributes) {
    if (!openDisplay()) return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logEglError("eglBindAPI");
        return false;
    }
    // Without a surface the context draws into our own frame buffer object, so any config will
    // do; otherwise the config must offer pbuffers.
    bool surfaceless = _surfacelessPlatform &&
                       hasExtension(eglQueryString(_display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // A mask of 0 demands no surface type. Leaving the attribute out would not do the same, since
    // EGL then asks for window support by default.
    EGLint surfaceType = surfaceless ? 0 : EGL_PBUFFER_BIT;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       surfaceType,
                                       EGL_RED_SIZE,
                                       attributes.red,
                                       EGL_GREEN_SIZE,
                                       attributes.green,
                                       EGL_BLUE_SIZE,
                                       attributes.blue,
                                       EGL_ALPHA_SIZE,
                                       attributes.alpha,
                                       EGL_DEPTH_SIZE,
                                       attributes.depth,
                                       EGL_STENCIL_SIZE,
                                       attributes.stencil,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no matching config, so the count needs its own test.
    if (!eglChooseConfig(_display, configAttributes, &config, 1, &count) || count < 1) {
        logEglError("eglChooseConfig");
        return false;
    }
    _config = config;
    // Without this attribute EGL would create an ES 1.x context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (_context == EGL_NO_CONTEXT) {
        // Stored as null so that the plain pointer tests in makeCurrent, setFrameSize and end()
        // hold.
        _context = nullptr;
        logEglError("eglCreateContext");
        return false;
    }
    // The order matters: the pbuffer must exist before it can be made current, while the frame
    // buffer object is made with GL calls that need a current context.
    if (!surfaceless && !createPbuffer()) return false;
    if (!makeCurrent()) return false;
    return surfaceless ? createFramebuffer() : true;
}

bool HeadlessGLView::createPbuffer() {
    const EGLint pbufferAttributes[] = {EGL_WIDTH, static_cast<EGLint>(_frameSize.width), EGL_HEIGHT,
                                        static_cast<EGLint>(_frameSize.height), EGL_NONE};
    _surface = eglCreatePbufferSurface(_display, _config, pbufferAttributes);
    if (_surface == EGL_NO_SURFACE) {
        _surface = nullptr;
        logEglError("eglCreatePbufferSurface");
        return false;
    }
    return true;
}

// Builds the colour texture and the depth and stencil storage at the frame size, and leaves the
// frame buffer bound so that later drawing lands in it. Needs the context current. On failure the
// names stay stored for destroyFramebuffer to delete.
bool HeadlessGLView::createFramebuffer() {
    auto width = static_cast<GLsizei>(_frameSize.width), height = static_cast<GLsizei>(_frameSize.height);
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);

    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (hasExtension(extensions, "GL_OES_packed_depth_stencil")) {
        // One buffer serves both attachments here, so the second name stays 0 and
        // destroyFramebuffer skips it.
        glGenRenderbuffers(1, _depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil[0]);
    } else {
        // Core ES 2.0 only guarantees 16-bit depth and a separate 8-bit stencil.
        glGenRenderbuffers(2, _depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencil[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthStencil[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencil[1]);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logPrint(LogPriority::Error, "engine", "HeadlessGLView: offscreen frame buffer incomplete (0x%04X)",
                 status);
        return false;
    }
    // There is no surface whose size could give the context its first viewport, so it is set here
    // to the whole target.
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessGLView::destroyFramebuffer() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    for (GLuint& buffer : _depthStencil)
        if (buffer) glDeleteRenderbuffers(1, &buffer);
    // Zeroed so that a repeated call deletes nothing and createFramebuffer can start afresh.
    _framebuffer = _colorTexture = 0;
    _depthStencil[0] = _depthStencil[1] = 0;
}

bool HeadlessGLView::makeCurrent() {
    if (!_context) return false;
    // In surfaceless mode _surface is null and the context is bound with no surface at all.
    EGLSurface surface = _surface ? static_cast<EGLSurface>(_surface) : EGL_NO_SURFACE;
    if (!eglMakeCurrent(_display, surface, surface, _context)) {
        logEglError("eglMakeCurrent");
        return false;
    }
    return true;
}

bool HeadlessGLView::isOpenGLReady() const {
    // A context that exists but is not current on the calling thread does not count as ready.
    return _context && eglGetCurrentContext() == _context;
}

void HeadlessGLView::setFrameSize(float width, float height) {
    if (width < 1 || height < 1) return;
    GLView::setFrameSize(width, height);
    // The new size is stored even without a context; the drawing target is rebuilt only when there
    // is one and it can be made current.
    if (!_context || !makeCurrent()) return;
    if (_surface) {
        // A surface that is still current is destroyed only once it is released, so it is unbound
        // first. The context itself survives, and with it the textures and programs, then is bound
        // to the new pbuffer.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(_display, _surface);
        _surface = nullptr;
        if (createPbuffer()) makeCurrent();
    } else {
        destroyFramebuffer();
        createFramebuffer();
    }
}

void HeadlessGLView::swapBuffers() {
    // Does nothing in surfaceless mode, where the picture stays in the frame buffer object.
    if (_surface && _context) eglSwapBuffers(_display, _surface);
}

void HeadlessGLView::end() {
    // A second call, such as the destructor's after an explicit end(), stops here because the
    // display handle was cleared.
    if (!_display) return;
    // GL objects can be deleted only while their context is current, so this comes before the
    // context is unbound and destroyed.
    if (_context && makeCurrent()) destroyFramebuffer();
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface) eglDestroySurface(_display, _surface);
    if (_context) eglDestroyContext(_display, _context);
    // The display stays initialised: EGL displays are process-wide, other views may share it, and
    // terminating it unloads the driver, whose leak reports then lose their library names.
    _surface = _context = _config = _display = nullptr;
}

}  // namespace engine

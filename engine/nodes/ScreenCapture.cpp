/*
 * Takes a picture of the running scene by drawing it again into an off-screen texture and reading
 * that back, so the visible frame buffer is not the source. Drawing is queued first, then
 * rendered, then read; saveScreenshot adds only the writing to a file.
 */
#include "engine/nodes/ScreenCapture.h"

#include <cmath>

#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

RefPtr<Image> captureScreenImage() {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    GLView* view = director->getOpenGLView();
    if (!renderer || !view || !view->isOpenGLReady()) {
        logPrint(LogPriority::Error, "engine", "captureScreenImage: no renderer or GL view to draw with");
        return RefPtr<Image>();
    }
    const Size frame = view->getFrameSize();
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height),
                              Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!target) return RefPtr<Image>();

    // Design points land on the same pixels as in the frame buffer: scaled and moved onto the view port.
    const Rect viewport = view->getViewPortRect();
    Renderer::PixelMapping mapping;
    mapping.scale = Vec2(view->getScaleX(), view->getScaleY());
    mapping.offset = viewport.origin;
    // The scale applies first, then the offset: at scale 2 with a viewport origin of 40, design x
    // = 100 lands on pixel 240.
    const Mat4 toPixels = Mat4::translation(viewport.origin.x, viewport.origin.y, 0) *
                          Mat4::scaling(mapping.scale.x, mapping.scale.y, 1);

    target->setQueueRenderMode(true);
    const Color4F& clear = renderer->getClearColor();
    target->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    renderer->pushPixelMapping(mapping);
    // Without a running scene the image holds just the clear colour.
    if (Scene* scene = director->getRunningScene()) scene->visit(renderer, toPixels, 0);
    renderer->popPixelMapping();
    target->end();
    // Begin, the scene's drawing and end are only queued until now, so the texture must be
    // rendered before newImage reads its pixels.
    renderer->render();
    return target->newImage(true);
}

bool saveScreenshot(const std::string& path) {
    RefPtr<Image> image = captureScreenImage();
    if (!image) return false;
    if (!image->saveToFile(path, true)) {
        logPrint(LogPriority::Error, "engine", "saveScreenshot: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine

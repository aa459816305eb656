// The app's one last screenshot: captured by rendering a node into a render texture, taken from a
// render texture or named by an image file; saved as PNG or JPEG, and handed to the system album.
#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQGraphics.h"

// Keeps one last screenshot, either as an image in memory or as the name of an image file, never
// both. Each capture form releases the old screenshot before it stores the new one, and the
// texture, image and save methods then work on whichever is set. captureScreen draws a node into a
// render texture, moving and scaling the node for the time of the drawing and publishing flags
// that other drawing code can read. Saving to the album asks the Java side for a folder, writes
// the file there and reports its path back.
bool KQUtils::s_isCaptureScreen = false;
bool KQUtils::s_isCaptureScreenFrameSize = false;
engine::Vec2 KQUtils::s_isCaptureScreenOffset;
engine::RefPtr<engine::Image> KQUtils::last_screenshot_image;
std::string KQUtils::last_screenshot_fromfilename;

namespace {

// All captured images share this one cache key, so releaseLastScreenShot must remove the old
// texture before the next is added.
constexpr const char* kScreenshotKey = "_K_KQ_SC";
constexpr int kActionAlbumFolder = 5;
constexpr int kActionAddToAlbum = 17;
constexpr int kActionAlbumDone = 34;

void log(const char* operation, const std::string& message) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", operation, message.c_str());
}

engine::TextureCache* textureCache() {
    return engine::Director::getInstance()->getTextureCache();
}

/// The format a path's extension names: ".jpeg" counts as ".jpg".
std::string imageFormat(const std::string& path) {
    const std::string extension = engine::FileUtils::getFileExtension(path);
    return extension == ".jpeg" ? ".jpg" : extension;
}

/// A copy of the pixels as they are, marked as not premultiplied so that saving writes them unchanged.
engine::RefPtr<engine::Image> rawCopy(const engine::Image& image) {
    engine::RefPtr<engine::Image> copy(new engine::Image());
    // The RefPtr holds its own reference, so the one from new is given up here and the RefPtr
    // remains the sole owner.
    copy->release();
    if (!copy->initWithRawData(image.getData(), image.getDataLen(), image.getWidth(), image.getHeight()))
        return engine::RefPtr<engine::Image>();
    return copy;
}

/// The kept image written as it is (alpha dropped for jpeg), un-premultiplied on a copy when asked.
bool saveImage(const engine::Image& image, const std::string& path, bool jpeg, bool unblend) {
    // The image can be written directly only if its pixels need no change and it isn't marked as
    // premultiplied.
    if (!unblend && !image.hasPremultipliedAlpha()) return image.saveToFile(path, jpeg);
    // Working on a copy keeps the stored screenshot unchanged, so it can be saved again with other
    // options.
    engine::RefPtr<engine::Image> copy = rawCopy(image);
    if (!copy) return false;
    if (unblend) KQGraphics::unblendAlpha(copy.get());
    return copy->saveToFile(path, jpeg);
}

/// The kept file copied when the target has its format, else decoded and encoded in the target's.
bool saveFile(const std::string& file, const std::string& path, bool jpeg) {
    const std::string source = engine::FileUtils::instance().fullPathForFilename(file);
    if (source.empty()) {
        log("saveLastScreenShot", "not found: " + file);
        return false;
    }
    // A ".jpeg" source and a ".jpg" target count as the same format and are copied. The second
    // condition matters when both paths end in ".png" but jpeg is set: a plain copy would then
    // leave PNG data.
    const bool reencode = imageFormat(source) != imageFormat(path) || (jpeg && imageFormat(source) == ".png");
    if (!reencode) return KQUtils::copyFile(source.c_str(), path.c_str());
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    return image->initWithImageFile(source, false) && image->saveToFile(path, jpeg);
}

/// What captureScreen changes on the node and puts back.
struct NodePlacement {
    float scaleX, scaleY;
    engine::Vec2 position, anchor;

    explicit NodePlacement(const engine::Node* node)
        : scaleX(node->getScaleX()),
          scaleY(node->getScaleY()),
          position(node->getPosition()),
          anchor(node->getAnchorPoint()) {}

    // Needed on every way out of captureScreen once the node has been moved, or the node would
    // stay displaced on screen.
    void restore(engine::Node* node) const {
        node->setAnchorPoint(anchor);
        node->setPosition(position);
        node->setScale(scaleX, scaleY);
    }
};

}  // namespace

// Returns null when nothing could be captured. If the node, renderer, view or render texture is
// missing, the previous screenshot survives, because it is released only after the drawing.
engine::Texture2D* KQUtils::captureScreen(engine::Node* node, const engine::Rect& rect, bool frameSize) {
    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    engine::GLView* view = director->getOpenGLView();
    if (!node || !renderer || !view) {
        log("captureScreen", !node ? "no node" : "no renderer");
        return nullptr;
    }
    engine::Rect area = rect;
    // A width of zero, as in the default rectangle, replaces the whole area, origin and height
    // included, by the visible one.
    if (area.size.width == 0) area = engine::Rect(director->getVisibleOrigin(), director->getVisibleSize());

    const NodePlacement placement(node);
    // With the anchor at (0, 0), moving the node by the negative origin puts the area's corner on
    // the corner of the texture.
    node->setAnchorPoint(engine::Vec2(0, 0));
    // Captures in frame pixels instead of design units. With a view scale of 2, the area (10, 20,
    // 100, 50) gives a 200 x 100 texture, the node's scale is doubled and its position becomes
    // (-20, -40).
    if (frameSize) {
        const float sx = view->getScaleX();
        const float sy = view->getScaleY();
        area.size = engine::Size(area.size.width * sx, area.size.height * sy);
        node->setScale(placement.scaleX * sx, placement.scaleY * sy);
        node->setPosition(-area.origin.x * sx, -area.origin.y * sy);
    } else {
        node->setPosition(-area.origin.x, -area.origin.y);
    }

    // The casts cut off fractions, so a width of 100.5 gives 100 pixels.
    engine::RefPtr<engine::RenderTexture> target(
        engine::RenderTexture::create(static_cast<int>(area.size.width), static_cast<int>(area.size.height),
                                      engine::Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES));
    if (!target) {
        placement.restore(node);
        log("captureScreen",
            kq::format("cannot make a %d x %d render texture", static_cast<int>(area.size.width),
                       static_cast<int>(area.size.height)));
        return nullptr;
    }

    // Clipped layers read these while the capture draws (the renderer renders before this call returns).
    s_isCaptureScreen = true;
    s_isCaptureScreenFrameSize = frameSize;
    // Taken after the move and before the restore, so it is the node's position during the
    // capture.
    s_isCaptureScreenOffset = node->getPosition();
    target->beginWithClear(0, 0, 0, 0);
    node->visit(renderer, engine::Mat4::IDENTITY, 0);
    target->end();
    renderer->render();
    placement.restore(node);

    releaseLastScreenShot();
    last_screenshot_image = target->newImage(true);
    target.reset();
    s_isCaptureScreen = false;
    if (!last_screenshot_image) return nullptr;
    return textureCache()->addImage(last_screenshot_image.get(), kScreenshotKey);
}

engine::Texture2D* KQUtils::captureScreen(engine::Node* node, bool frameSize) {
    return captureScreen(node, engine::Rect(), frameSize);
}

engine::Texture2D* KQUtils::captureScreenFromRender(engine::RenderTexture* render) {
    // Unlike in captureScreen, the old screenshot is gone even when render is null.
    releaseLastScreenShot();
    if (!render) return nullptr;
    last_screenshot_image = render->newImage(true);
    if (!last_screenshot_image) return nullptr;
    return textureCache()->addImage(last_screenshot_image.get(), kScreenshotKey);
}

engine::Texture2D* KQUtils::captureScreenFromFile(const char* file) {
    releaseLastScreenShot();
    engine::Texture2D* texture = textureCache()->addImage(kq::orEmpty(file));
    // The name is kept only when the file gave a texture, so a failed load leaves no screenshot at
    // all.
    if (texture) last_screenshot_fromfilename = file;
    return texture;
}

// Asks the texture cache each time instead of keeping a pointer, since the cache may have dropped
// the texture in the meantime. Null means there is no screenshot.
engine::Texture2D* KQUtils::getLastScreenShotTexture() {
    if (last_screenshot_image) return textureCache()->addImage(last_screenshot_image.get(), kScreenshotKey);
    if (!last_screenshot_fromfilename.empty()) return textureCache()->addImage(last_screenshot_fromfilename);
    return nullptr;
}

// The image stays owned here: the pointer holds only until the next capture or release, unless the
// caller retains it. It is null for a screenshot taken from a file.
engine::Image* KQUtils::getLastScreenShotImage() {
    return last_screenshot_image.get();
}

void KQUtils::releaseLastScreenShot() {
    last_screenshot_image.reset();
    // Without a director there is no texture cache left to clean.
    if (engine::Director::getInstanceIfAlive()) {
        textureCache()->removeTextureForKey(kScreenshotKey);
        if (!last_screenshot_fromfilename.empty())
            textureCache()->removeTextureForKey(last_screenshot_fromfilename);
    }
    // Cleared last, because the name is also the cache key used just above.
    last_screenshot_fromfilename.clear();
}

bool KQUtils::saveLastScreenShot(const char* path, bool jpeg, bool unblend) {
    const std::string target = kq::orEmpty(path);
    if (last_screenshot_image) return saveImage(*last_screenshot_image, target, jpeg, unblend);
    // unblend has no effect here, as it applies only to an image held in memory.
    if (!last_screenshot_fromfilename.empty()) return saveFile(last_screenshot_fromfilename, target, jpeg);
    return false;
}

// Returns the written path, or an empty string on failure. The file name is fixed, so a later save
// in the same format overwrites the earlier file.
std::string KQUtils::saveLastScreenShot(bool jpeg, bool unblend) {
    const std::string path = getTemporaryFolderPath() + "screenshot" + (jpeg ? ".jpg" : ".png");
    return saveLastScreenShot(path.c_str(), jpeg, unblend) ? path : std::string();
}

void KQUtils::saveLastScreenShotToSystemAlbum(const char* name, bool jpeg, bool unblend) {
    std::string path = callaction_retstr(kActionAlbumFolder, kq::orEmpty(name));
    // Folder "/pics" and name "a/b" give "/pics/ab", followed by the time and the extension.
    // Slashes are taken out of the name so that it can't point into a subfolder.
    if (!endWith(path, "/")) path += '/';
    if (name) path += replaceAll(name, "/", "");
    path += getSystemYMDHMS() + (jpeg ? ".jpg" : ".png");
    // The Java side is told about the file only once it has been written.
    if (!saveLastScreenShot(path.c_str(), jpeg, unblend)) {
        log("saveLastScreenShotToSystemAlbum", "nothing written to " + path);
        return;
    }
    callaction_void(kActionAddToAlbum, path.c_str());
    callaction_void(kActionAlbumDone, "");
}

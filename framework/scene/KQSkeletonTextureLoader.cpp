/*
 * Splits the making of page textures between threads. On the main thread loadPage goes straight to
 * the texture cache; on another it stores the decoded image under the page's path and returns
 * null, and pageTexture later turns that image into a texture and keeps it in the page. install
 * has to run first: until then mainThread matches no running thread, so every caller counts as a
 * worker.
 */
#include "framework/scene/KQSkeletonTextureLoader.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

// The mutex guards mainThread and decoded. failed is used without it, since pageTexture reaches it
// only after the main-thread check.
struct LoaderState {
    std::mutex mutex;
    std::thread::id mainThread;
    /// Images decoded on workers, by page path, waiting for their upload on the main thread.
    std::map<std::string, engine::RefPtr<engine::Image>> decoded;
    /// Page paths that gave no texture on the main thread (main thread only).
    std::set<std::string> failed;
};

// Never destroyed: worker threads may still build atlases while the process exits.
LoaderState& state() {
    static LoaderState* const instance = new LoaderState();
    return *instance;
}

bool onMainThread() {
    LoaderState& loader = state();
    std::lock_guard<std::mutex> lock(loader.mutex);
    return std::this_thread::get_id() == loader.mainThread;
}

engine::RefPtr<engine::Texture2D> loadPage(const std::string& path) {
    if (onMainThread()) return engine::Director::getInstance()->getTextureCache()->addImage(path);
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The new image is born with one reference and the RefPtr adds its own. Dropping the first
    // leaves the RefPtr as owner; without this the image would leak.
    image->release();
    if (!image->initWithImageFile(path)) return nullptr;
    LoaderState& loader = state();
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.decoded[path] = image;
    return nullptr;
}

}  // namespace

void KQSkeletonTextureLoader::install() {
    {
        LoaderState& loader = state();
        std::lock_guard<std::mutex> lock(loader.mutex);
        loader.mainThread = std::this_thread::get_id();
    }
    engine::skeleton::Atlas::setTextureLoader(loadPage);
}

engine::Texture2D* KQSkeletonTextureLoader::pageTexture(engine::skeleton::AtlasPage& page) {
    if (page.texture || !onMainThread()) return page.texture.get();
    LoaderState& loader = state();
    if (loader.failed.count(page.path)) return nullptr;
    engine::RefPtr<engine::Image> image;
    {
        // The image is taken out under the lock but uploaded after it, so workers storing images
        // do not wait for the upload.
        std::lock_guard<std::mutex> lock(loader.mutex);
        auto found = loader.decoded.find(page.path);
        if (found != loader.decoded.end()) {
            image = std::move(found->second);
            loader.decoded.erase(found);
        }
    }
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    // Keyed by the file's full path, as the cache keys the files it loads itself.
    engine::Texture2D* texture =
        image ? cache->addImage(image.get(), engine::FileUtils::instance().fullPathForFilename(page.path))
              : cache->addImage(page.path);
    if (!texture) {
        loader.failed.insert(page.path);
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", "skeleton page without texture",
                         page.path.c_str());
        return nullptr;
    }
    // A size mismatch is only logged; the page still gets the texture.
    if (texture->getPixelsWide() != page.width || texture->getPixelsHigh() != page.height)
        engine::logPrint(engine::LogPriority::Debug, "KQUtils",
                         "skeleton page %s is %d x %d, its atlas says %d x %d", page.path.c_str(),
                         texture->getPixelsWide(), texture->getPixelsHigh(), page.width, page.height);
    page.texture = texture;
    return texture;
}

/*
 * Keeps textures by key and loads files either at once or through a loader thread. An asynchronous
 * request records its callbacks in _waiting and queues a job; the loader decodes it into _done,
 * and a scheduled update on the main thread uploads the image and runs the callbacks. The mutex
 * guards the job and result queues and the quit and decoding flags, while the texture and waiter
 * maps belong to the main thread. A second, faster index maps relative names to textures without
 * owning them, so it is cleared before textures are dropped.
 */
#include "engine/render/TextureCache.h"

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        // Setting _quit under the mutex keeps the wake-up from falling between the loader's test
        // and its sleep. A decode in progress still finishes before the join returns.
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
        _jobs.clear();
    }
    _wake.notify_all();
    if (_loader.joinable()) _loader.join();
}

std::string TextureCache::keyForPath(const std::string& path) {
    return FileUtils::instance().fullPathForFilename(path);
}

Texture2D* TextureCache::textureForAskedName(const std::string& name) {
    const uint64_t generation = FileUtils::instance().getLookupGeneration();
    // A new generation means a name may now resolve to another file, so all remembered names go
    // and the caller does the full lookup.
    if (generation != _askedNamesGeneration) {
        forgetAskedNames();
        _askedNamesGeneration = generation;
        return nullptr;
    }
    const auto known = _byAskedName.find(name);
    return known == _byAskedName.end() ? nullptr : known->second;
}

void TextureCache::rememberAskedName(const std::string& name, uint64_t lookupGeneration,
                                     const std::string& key, Texture2D* texture) {
    // Only a relative name's hit is kept by the file lookups; an absolute name is tested each time.
    if (name.empty() || name.front() == '/' || lookupGeneration != _askedNamesGeneration) return;
    // Remembers the name only if this very texture is stored under the resolved key, since
    // clearing on removal is what keeps the raw pointer valid.
    const auto cached = _textures.find(key);
    if (cached != _textures.end() && cached->second.get() == texture) _byAskedName.emplace(name, texture);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* known = textureForAskedName(path)) return known;
    // Read before the path is resolved, so a result found under an older generation is not
    // remembered as current.
    const uint64_t lookupGeneration = FileUtils::instance().getLookupGeneration();
    std::string key = keyForPath(path);
    if (key.empty()) {
        log("TextureCache: cannot find \"%s\"", path.c_str());
        return nullptr;
    }
    Texture2D* texture = getTextureForKey(key);
    if (!texture) {
        RefPtr<Image> image(new Image());
        // Gives up the reference from new; the RefPtr holds its own, so the image is freed on each
        // return path.
        image->release();
        if (!image->initWithImageFile(key)) return nullptr;
        texture = addImage(image.get(), key);
    }
    if (texture) rememberAskedName(path, lookupGeneration, key, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image)) {
        log("TextureCache: cannot make a texture for \"%s\"", key.c_str());
        return nullptr;
    }
    _textures[key] = texture;
    return texture.get();
}

void TextureCache::addImageAsync(const std::string& path, LoadedCallback onLoaded, FailedCallback onFailed) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    std::string key = keyForPath(path);
    if (key.empty()) {
        log("TextureCache: cannot find \"%s\"", path.c_str());
        // Posted rather than called here, so the callback does not run inside addImageAsync, just
        // as with a real load.
        if (onFailed) scheduler->performFunctionInMainThread([onFailed, path] { onFailed(path); });
        return;
    }
    if (Texture2D* cached = getTextureForKey(key)) {
        // The captured reference keeps the texture alive until the callback runs, even if the
        // cache drops it in between.
        RefPtr<Texture2D> texture(cached);
        if (onLoaded)
            scheduler->performFunctionInMainThread([onLoaded, texture] { onLoaded(texture.get()); });
        return;
    }
    auto& waiters = _waiting[key];
    waiters.push_back({std::move(onLoaded), std::move(onFailed)});
    // One job serves all waiters of a key: the first request makes the size 1 and queues it, a
    // second makes it 2 and stops here.
    if (waiters.size() > 1) return;  // already on its way
    if (!scheduler->isUpdateScheduled(this))
        scheduler->scheduleUpdate([this](float) { pollLoaded(); }, this, 0, false);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // The premultiply setting is read now and travels with the job, so changing it later does
        // not affect files already asked for.
        _jobs.push_back({key, path, Image::isPNGPremultipliedAlphaEnabled()});
        if (!_loader.joinable()) _loader = std::thread(&TextureCache::loaderLoop, this);
    }
    _wake.notify_one();
}

void TextureCache::loaderLoop() {
    // Touches nothing but the job queues: the main thread collects the results in pollLoaded().
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || !_jobs.empty(); });
            if (_quit) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock as the pop; otherwise waitForLoaderThread could see an empty
            // queue and return while this job is still being decoded.
            _decoding = true;
        }
        // Decoding runs without the lock, so the main thread can queue and collect meanwhile.
        RefPtr<Image> image(new Image());
        image->release();
        if (!image->initWithImageFile(job.key, job.premultiply)) image.reset();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // The result is stored before _decoding clears, within one lock, so whoever
            // waitForLoaderThread releases finds it in _done.
            _done.push_back({std::move(job), std::move(image)});
            _decoding = false;
        }
        _loaderIdle.notify_all();
    }
}

void TextureCache::waitForLoaderThread() {
    std::unique_lock<std::mutex> lock(_mutex);
    // Returns at once when no loader was ever started.
    _loaderIdle.wait(lock, [this] { return _quit || !_loader.joinable() || (_jobs.empty() && !_decoding); });
}

void TextureCache::pollLoaded() {
    std::deque<Result> done;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole list and releasing the lock lets callbacks call addImageAsync or
        // unbindAllImageAsync, which lock the same mutex.
        done.swap(_done);
    }
    RefPtr<TextureCache> keep(this);  // callbacks may drop the last outside reference
    for (Result& result : done) finishAsync(result.job.key, result.job.asked, result.image);
    if (_waiting.empty()) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void TextureCache::finishAsync(const std::string& key, const std::string& asked, RefPtr<Image> image) {
    auto it = _waiting.find(key);
    if (it == _waiting.end()) return;  // unbound meanwhile
    // The waiters leave the map before any callback runs, so a callback may ask for the same key
    // again without disturbing this loop.
    std::vector<Waiter> waiters = std::move(it->second);
    _waiting.erase(it);
    RefPtr<Texture2D> texture(image ? addImage(image.get(), key) : nullptr);
    if (!texture) log("TextureCache: asynchronous load of \"%s\" failed", asked.c_str());
    for (Waiter& waiter : waiters) {
        if (texture && waiter.onLoaded) waiter.onLoaded(texture.get());
        if (!texture && waiter.onFailed) waiter.onFailed(asked);
    }
}

void TextureCache::unbindAllImageAsync() {
    ++_asyncDropCount;
    _waiting.clear();
    std::lock_guard<std::mutex> lock(_mutex);
    // A file being decoded right now still reaches _done later; finishAsync discards it if nobody
    // waits for its key by then.
    _jobs.clear();
    _done.clear();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    // Tries the key as given first, which finds images made in memory, then as a file name
    // resolved to its full path.
    if (it == _textures.end()) it = _textures.find(keyForPath(key));
    return it == _textures.end() ? nullptr : it->second.get();
}

std::string TextureCache::getTextureFilePath(const Texture2D* texture) const {
    for (const auto& [key, cached] : _textures)
        if (cached.get() == texture) return key;
    return {};
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second.get() == texture) {
            forgetAskedNames();
            _textures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    forgetAskedNames();
    if (_textures.erase(key) == 0) _textures.erase(keyForPath(key));
}

void TextureCache::removeAllTextures() {
    forgetAskedNames();
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    forgetAskedNames();
    // A count of 1 is the map's own reference.
    for (auto it = _textures.begin(); it != _textures.end();)
        it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
}

}  // namespace engine

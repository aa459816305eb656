#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

/// Textures by key (the full path of their file, or a caller's key for images made in memory).
/// Files can be decoded on a loader thread; the upload and the callbacks happen on the main thread.
class TextureCache : public Ref {
public:
    using LoadedCallback = std::function<void(Texture2D*)>;
    using FailedCallback = std::function<void(const std::string& path)>;

    TextureCache();
    ~TextureCache() override;

    /// The texture of a file found through the search paths, loaded now if needed; null on failure.
    Texture2D* addImage(const std::string& path);
    /// Uploads image under key (an existing texture of that key is returned as it is); null on failure.
    Texture2D* addImage(const Image* image, const std::string& key);
    /// Decodes the file on the loader thread, then uploads it and calls onLoaded on the main thread
    /// (at once, on the next tick, when it is cached already). onFailed gets the asked path when
    /// the file is missing or cannot be decoded. Asking again for a pending file adds its callbacks.
    void addImageAsync(const std::string& path, LoadedCallback onLoaded, FailedCallback onFailed = nullptr);
    /// Drops pending asynchronous loads (their callbacks never run).
    void unbindAllImageAsync();
    /// How many times pending loads were dropped: a caller that waits for callbacks sees by a change
    /// that they will not come.
    uint64_t getAsyncDropCount() const { return _asyncDropCount; }
    /// Whether an asynchronous load has yet to call back (main thread).
    bool hasPendingAsyncLoads() const { return !_waiting.empty(); }
    /// Waits (real time) until the loader thread has decoded every file asked so far; their uploads and
    /// callbacks still come on the next tick. A frame loop that calls it before each frame sees each
    /// load finish at the same frame on every run, however fast the thread is.
    void waitForLoaderThread();

    Texture2D* getTextureForKey(const std::string& key) const;
    /// The key under which texture is cached, or empty.
    std::string getTextureFilePath(const Texture2D* texture) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    /// Drops the textures that nobody but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    struct Job {
        std::string key;
        std::string asked;
        bool premultiply;
    };
    struct Waiter {
        LoadedCallback onLoaded;
        FailedCallback onFailed;
    };
    struct Result {
        Job job;
        RefPtr<Image> image;  // null when decoding failed
    };
    void loaderLoop();
    void pollLoaded();
    void finishAsync(const std::string& key, const std::string& asked, RefPtr<Image> image);
    static std::string keyForPath(const std::string& path);
    /// The texture a relative file name asked of addImage led to, while the file lookups and the
    /// textures stay as they were; null when unknown.
    Texture2D* textureForAskedName(const std::string& name);
    void rememberAskedName(const std::string& name, uint64_t lookupGeneration, const std::string& key,
                           Texture2D* texture);
    void forgetAskedNames() { _byAskedName.clear(); }

    std::map<std::string, RefPtr<Texture2D>> _textures;
    // Relative file names as asked, each with the texture cached under the full path it was found at,
    // valid for one generation of the file lookups and cleared whenever a texture goes (main thread).
    std::unordered_map<std::string, Texture2D*> _byAskedName;
    uint64_t _askedNamesGeneration = 0;
    std::map<std::string, std::vector<Waiter>> _waiting;  // main thread only

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _loaderIdle;
    bool _decoding = false;  // the loader thread holds a job taken from _jobs
    std::deque<Job> _jobs;
    std::deque<Result> _done;
    bool _quit = false;
    std::thread _loader;
    uint64_t _asyncDropCount = 0;  // main thread only
};

}  // namespace engine

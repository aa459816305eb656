#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class TextureCache;
}

struct PreloadJsonResourceInfo;

/// Called on the main thread when a preload request is done, with its file and user data.
using PreloadCallback = std::function<void(std::string file, void* userData)>;

/// One request of the preloader: a scene file, or a skeleton JSON file with its atlas.
struct PreloadInfo {
    /// The scene file, or the skeleton JSON file of a skeleton request.
    std::string file;
    /// The atlas file of a skeleton request; empty for a scene file.
    std::string secondFile;
    /// Handed back in the callback and in both notifications.
    void* userData = nullptr;
    PreloadCallback callback;
    /// Set only on the second phase, which asks a worker to build the skeleton data of a parsed result.
    std::unique_ptr<PreloadJsonResourceInfo> result;
    /// Every file queued so far for the top-level request this one belongs to (main thread only):
    /// a nested file already in it is not queued again, so files that include each other terminate.
    std::shared_ptr<std::set<std::string>> family;
    /// Raised for each request queued (main thread), so results can be put in the order asked.
    uint64_t queueOrder = 0;
};

/// What one request needs before its scene or skeleton is built, found by a worker.
struct PreloadJsonResourceInfo {
    std::unique_ptr<PreloadInfo> request;
    /// Existing image files to load into the texture cache.
    std::set<std::string> images;
    /// Skeleton JSON path -> atlas path, skeleton data to build into the skeleton data cache.
    std::map<std::string, std::string> skeletons;
    /// Other scene files this one uses, preloaded as requests of their own.
    std::set<std::string> nestedFiles;
    bool skeletonsBuilt = false;
    /// The queue order of the request whose work made this result (a second phase has its own).
    uint64_t queueOrder = 0;
};

/// Loads what scene files and skeletons need without stopping the frame loop. Two workers read and
/// parse the files; the main thread has the texture cache load the pictures they list (decoded on
/// its loader thread, uploaded on the main thread); the workers then build the listed skeletons into
/// the skeleton data cache, decoding page images only; the main thread gives the pages their
/// textures, calls the requester back and posts "AsyncPreloadCompleteNotification".
///
/// Queueing, the callbacks and both notifications happen on the main thread; no GL call is made on a
/// worker. A scene file does not wait for its nested files: each one is a request of its own with its
/// own pair of notifications (null user data), and a nested file already queued for the same
/// top-level request is not queued again. When the texture cache drops the picture loads of a request
/// (`unbindAllImageAsync`, or the director's end), the request goes on without the pictures still
/// missing, with a log line. The workers are stopped and joined when the program exits, before the
/// objects they use are destroyed.
class KQLayerJsonPreload : public engine::Ref {
public:
    /// The one preloader; the first call creates it and starts its two workers.
    static KQLayerJsonPreload* getInstance();

    /// Queues a scene file: posts "AsyncPreloadStartNotification" with userData first.
    void asyncPreload(const char* file, void* userData, const PreloadCallback& callback);
    /// Queues a skeleton JSON file with its atlas: its page images are loaded, then its data is built.
    void asyncPreloadSpine(const char* skeletonJson, const char* atlas, void* userData,
                           const PreloadCallback& callback);
    /// The requests queued (nested files and second phases included) whose results the main thread
    /// has not taken yet. It can reach 0 while the pictures of the last result still load: the
    /// notifications tell when each request is done.
    int getTaskCount() const { return _taskCount; }

    /// Adds the page images of an atlas file that exist to info's images (a page name is a non-empty
    /// line right after an empty one, the first line never). False when the file cannot be read.
    /// Waits (real time; the clock does not move) until the workers have finished every request queued
    /// so far, and puts their results in the order the requests were queued. A frame loop that calls
    /// it before each frame (the headless game's) sees each load done at the same frame, in the same
    /// order, on every run, however fast the workers are.
    void waitForWorkers();
    static bool parseAtlasFile(const char* atlas, PreloadJsonResourceInfo* info);
    /// Stops the workers and waits for them (a file being read is finished first); later requests stay
    /// queued. Called at exit.
    void stopWorkers();

protected:
    ~KQLayerJsonPreload() override;

private:
    KQLayerJsonPreload();

    void queueRequest(std::unique_ptr<PreloadInfo> request);
    void queueFile(const char* file, const char* secondFile, void* userData, const PreloadCallback& callback,
                   std::shared_ptr<std::set<std::string>> family);
    void workerLoop();
    static std::unique_ptr<PreloadJsonResourceInfo> parseRequest(std::unique_ptr<PreloadInfo> request);
    static void buildSkeletons(PreloadJsonResourceInfo& result);

    // Main thread.
    void step();
    /// When the texture cache that loads the current pictures dropped its loads or is gone, goes on
    /// without the missing ones (with a log line) and answers true.
    bool goOnIfImagesDropped();
    void startImages(std::unique_ptr<PreloadJsonResourceInfo> result);
    void imageLoaded(uint64_t batch);
    void imagesDone();
    void finish(std::unique_ptr<PreloadJsonResourceInfo> result);

    std::mutex _requestMutex;
    std::condition_variable _requestQueued;
    std::deque<std::unique_ptr<PreloadInfo>> _requests;
    bool _stopping = false;
    /// Workers holding a request taken from _requests (guarded by _requestMutex).
    int _workingCount = 0;
    std::condition_variable _workersIdle;
    uint64_t _queuedCount = 0;  // main thread only

    std::mutex _resultMutex;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> _results;

    std::vector<std::thread> _workers;

    // Main thread only.
    int _taskCount = 0;
    bool _busy = false;
    size_t _loadedCount = 0;
    std::unique_ptr<PreloadJsonResourceInfo> _current;
    engine::WeakPtr<engine::TextureCache> _imageCache;
    uint64_t _imageCacheDrops = 0;
    uint64_t _imageBatch = 0;  // raised for each result whose pictures start loading
};

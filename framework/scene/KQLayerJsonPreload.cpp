/*
 * Moves each preload request along a chain that alternates between worker threads and the main
 * thread. A worker parses the file into a list of needs, and step() takes that result, queues its
 * nested files and starts its pictures. Once the pictures are dealt with, a result that lists
 * skeletons goes back to the workers as a second request and passes through step() again before
 * finish() reports to the requester. Requests and results sit in two queues with a mutex each, and
 * no method holds both mutexes at once. Pictures load for one result at a time, while later
 * results wait in their queue.
 */
#include "framework/scene/KQLayerJsonPreload.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/skeleton/Atlas.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson1x.h"
#include "framework/scene/KQLayerJson2x.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "framework/scene/KQSkeletonTextureLoader.h"

namespace {

constexpr int kWorkerCount = 2;
const char* const kStartNotification = "AsyncPreloadStartNotification";
const char* const kCompleteNotification = "AsyncPreloadCompleteNotification";
const char* const kImagesDoneKey = "KQLayerJsonPreloadImagesDone";
const char* const kImagesWatchKey = "KQLayerJsonPreloadImagesWatch";

// Turns a null C string into an empty one, because a std::string must not be built from null.
const char* orEmpty(const char* s) {
    return s ? s : "";
}

void post(const char* name, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

}  // namespace

KQLayerJsonPreload* KQLayerJsonPreload::getInstance() {
    static KQLayerJsonPreload* const instance = [] {
        // The static objects the workers use are made before the exit handler is registered, so that
        // it runs, and the workers end, before those objects are destroyed.
        engine::FileUtils::instance();
        engine::AutoreleasePool::instance();
        auto* preload = new KQLayerJsonPreload();
        std::atexit([] { getInstance()->stopWorkers(); });
        return preload;
    }();
    return instance;
}

KQLayerJsonPreload::KQLayerJsonPreload() {
    // Skeleton pages built on the workers get their textures from the main thread, which is this one.
    KQSkeletonTextureLoader::install();
    // Started last, after the loader is installed, so that no worker can build a skeleton page
    // without it.
    for (int i = 0; i < kWorkerCount; ++i) _workers.emplace_back(&KQLayerJsonPreload::workerLoop, this);
}

KQLayerJsonPreload::~KQLayerJsonPreload() {
    stopWorkers();
}

// Can be called more than once, as the exit handler and the destructor both may: a joined thread
// is no longer joinable and is passed over.
void KQLayerJsonPreload::stopWorkers() {
    {
        // The flag changes under the mutex the workers wait with; otherwise a worker that has just
        // tested it and is about to sleep could miss the wake-up and the join would hang.
        std::lock_guard<std::mutex> lock(_requestMutex);
        _stopping = true;
    }
    _requestQueued.notify_all();
    _workersIdle.notify_all();
    for (std::thread& worker : _workers)
        if (worker.joinable()) worker.join();
}

// ---- queueing (main thread)

void KQLayerJsonPreload::asyncPreload(const char* file, void* userData, const PreloadCallback& callback) {
    // The file starts out in its own family, so a nested file that refers back to it does not
    // queue it again.
    auto family = std::make_shared<std::set<std::string>>();
    family->insert(orEmpty(file));
    queueFile(file, "", userData, callback, std::move(family));
}

void KQLayerJsonPreload::asyncPreloadSpine(const char* skeletonJson, const char* atlas, void* userData,
                                           const PreloadCallback& callback) {
    queueFile(skeletonJson, orEmpty(atlas), userData, callback, std::make_shared<std::set<std::string>>());
}

void KQLayerJsonPreload::queueFile(const char* file, const char* secondFile, void* userData,
                                   const PreloadCallback& callback,
                                   std::shared_ptr<std::set<std::string>> family) {
    // Posted before the request exists in the queue, so listeners hear of the start before any
    // completion.
    post(kStartNotification, userData);
    auto request = std::make_unique<PreloadInfo>();
    request->file = orEmpty(file);
    // Must not be null, unlike file: both public entry points and step() pass at least an empty
    // string.
    request->secondFile = secondFile;
    request->userData = userData;
    request->callback = callback;
    request->family = std::move(family);
    queueRequest(std::move(request));
}

void KQLayerJsonPreload::queueRequest(std::unique_ptr<PreloadInfo> request) {
    // Numbered before the push, since a worker may take the request as soon as the lock is
    // released.
    request->queueOrder = ++_queuedCount;
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requests.push_back(std::move(request));
    }
    _requestQueued.notify_one();
    ++_taskCount;
    // Asked of the scheduler rather than read from the count: a new director starts with no step.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // step() stays scheduled only while results are expected, so each newly queued request makes
    // sure it is running.
    if (!scheduler->isUpdateScheduled(this))
        scheduler->scheduleUpdate([this](float) { step(); }, this, 0, false);
}

// ---- workers

void KQLayerJsonPreload::workerLoop() {
    for (;;) {
        std::unique_ptr<PreloadInfo> request;
        {
            std::unique_lock<std::mutex> lock(_requestMutex);
            _requestQueued.wait(lock, [this] { return _stopping || !_requests.empty(); });
            // Tested before the queue is looked at, so requests still waiting at shutdown are left
            // there.
            if (_stopping) return;
            request = std::move(_requests.front());
            _requests.pop_front();
            ++_workingCount;
        }
        // Read now because parseRequest() takes the request away, and a second phase needs its own
        // number rather than the one its result still has from the first.
        const uint64_t queueOrder = request->queueOrder;
        std::unique_ptr<PreloadJsonResourceInfo> result;
        // A request that already carries a result is a second phase: its file was parsed and its
        // pictures were dealt with, so only the skeletons remain.
        if (request->result) {
            result = std::move(request->result);
            buildSkeletons(*result);
        } else {
            result = parseRequest(std::move(request));
        }
        result->queueOrder = queueOrder;
        {
            // The result is stored before the working count drops. In the other order
            // waitForWorkers() could find no work left while this result was not yet in the queue.
            std::lock_guard<std::mutex> lock(_resultMutex);
            _results.push_back(std::move(result));
        }
        {
            std::lock_guard<std::mutex> lock(_requestMutex);
            --_workingCount;
        }
        _workersIdle.notify_all();
    }
}

void KQLayerJsonPreload::waitForWorkers() {
    {
        std::unique_lock<std::mutex> lock(_requestMutex);
        // An empty queue is not enough: a request a worker has taken is in neither queue until its
        // result is stored, and only the working count shows it.
        _workersIdle.wait(lock, [this] { return _stopping || (_requests.empty() && _workingCount == 0); });
    }
    std::lock_guard<std::mutex> lock(_resultMutex);
    // Two workers may finish out of order: if request 5 is done before request 4, the queue holds
    // 5, 4 and is put back to 4, 5.
    std::stable_sort(_results.begin(), _results.end(),
                     [](const auto& a, const auto& b) { return a->queueOrder < b->queueOrder; });
}

std::unique_ptr<PreloadJsonResourceInfo> KQLayerJsonPreload::parseRequest(
    std::unique_ptr<PreloadInfo> request) {
    auto result = std::make_unique<PreloadJsonResourceInfo>();
    result->request = std::move(request);
    const PreloadInfo& info = *result->request;
    // The atlas path is what tells the two kinds of request apart: non-empty means a skeleton,
    // empty means a scene file.
    if (!info.secondFile.empty()) {
        parseAtlasFile(info.secondFile.c_str(), result.get());
        // Listed even when the atlas gave no pictures or could not be read, so the build is still
        // tried.
        result->skeletons.emplace(info.file, info.secondFile);
        return result;
    }
    // A file that cannot be read or parsed has been logged by the reader and needs nothing.
    if (std::unique_ptr<JsonDocument> document = KQLayerJson::readJsonFromFile(info.file.c_str())) {
        if (KQLayerJson::isJson1x(document->root()))
            KQLayerJson1x::parseJsonPreloadRoot(result.get(), document->root());
        else
            KQLayerJson2x::parseJsonPreloadRoot(result.get(), document->root());
    }
    return result;
}

void KQLayerJsonPreload::buildSkeletons(PreloadJsonResourceInfo& result) {
    // On a worker the page loader only decodes the page images; failures are logged by the cache.
    for (const auto& [skeleton, atlas] : result.skeletons)
        KQSkeletonDataCache::getInstance()->addSkeletonData(skeleton.c_str(), atlas.c_str());
    // Set even if a skeleton failed to build, because step() goes by it: without it the result
    // would load its pictures and be sent to the workers again, without end.
    result.skeletonsBuilt = true;
}

// With "ui/" as the folder and the lines "", "a.png", "size: 64,64", "", "b.png", it looks for
// "ui/a.png" and "ui/b.png": each follows an empty line, while the size line follows a page name.
bool KQLayerJsonPreload::parseAtlasFile(const char* atlas, PreloadJsonResourceInfo* info) {
    const std::vector<uint8_t> data = KQLayerJson::readJsonFileData(atlas);
    if (data.empty()) return false;
    const std::string folder = KQUtils::getFilePath(atlas);
    // A view into data, not a copy, and not null-terminated; data has to outlive it.
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // The first line follows no empty line; text after the last line end is not looked at.
    bool previousEmpty = false;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        // With "\r\n" line ends an empty line would otherwise count as text, and page names would
        // end in a carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && previousEmpty) {
            const std::string page = folder + std::string(line);
            if (engine::FileUtils::instance().isFileExist(page)) info->images.insert(page);
        }
        previousEmpty = line.empty();
    }
    return true;
}

// ---- main thread

void KQLayerJsonPreload::step() {
    // While pictures load, the next result stays queued, because _current and the loading counters
    // serve one result only. If the loads were dropped, the current one is closed and the next is
    // taken in the same tick.
    if (_busy && !goOnIfImagesDropped()) return;
    std::unique_ptr<PreloadJsonResourceInfo> result;
    {
        std::lock_guard<std::mutex> lock(_resultMutex);
        if (_results.empty()) return;
        result = std::move(_results.front());
        _results.pop_front();
    }
    const std::shared_ptr<std::set<std::string>> family = result->request->family;
    // insert() reports true only for a path new to the family, so a scene nested by several files
    // is queued once. Nested requests share the family but have no callback.
    for (const std::string& nested : result->nestedFiles)
        if (family->insert(nested).second) queueFile(nested.c_str(), "", nullptr, nullptr, family);
    result->nestedFiles.clear();

    if (result->skeletonsBuilt)
        finish(std::move(result));
    else
        startImages(std::move(result));

    // Counted down last: nested files queued above, or requests made by a callback in finish(),
    // have already raised the count, so the update is not stopped while they wait.
    if (--_taskCount == 0) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

bool KQLayerJsonPreload::goOnIfImagesDropped() {
    const engine::TextureCache* cache = _imageCache.get();
    // An unchanged drop count on a live cache means the callbacks are still to come.
    if (cache && cache->getAsyncDropCount() == _imageCacheDrops) return false;
    // Their callbacks will never come: the request goes on with the pictures it has.
    const size_t pictures = _current->images.size();
    // The limit matters for a result without pictures, where imageLoaded() still counts 1: 0 - 1
    // would wrap to a huge unsigned number.
    const size_t missing = pictures - std::min(_loadedCount, pictures);
    if (missing > 0) {
        engine::log(
            "KQLayerJsonPreload: the picture loads of \"%s\" were dropped; %zu of %zu pictures are "
            "missing",
            _current->request->file.c_str(), missing, pictures);
    }
    imagesDone();
    return true;
}

void KQLayerJsonPreload::startImages(std::unique_ptr<PreloadJsonResourceInfo> result) {
    _loadedCount = 0;
    _busy = true;
    _current = std::move(result);
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    _imageCache = cache;
    // Noted before any load is asked for, so that a drop at any time after this shows as a
    // difference.
    _imageCacheDrops = cache->getAsyncDropCount();
    // Watches, while the pictures load, for the cache dropping their loads.
    engine::Director::getInstance()->getScheduler()->schedule([this](float) { goOnIfImagesDropped(); }, this,
                                                              0, false, kImagesWatchKey);
    // A callback that comes after its request went on without it (its loads were dropped) is ignored.
    const uint64_t batch = ++_imageBatch;
    if (_current->images.empty()) {
        // Nothing to wait for, yet the result takes the usual way: one call makes the count 1,
        // which is at least 0, and imagesDone() is scheduled.
        imageLoaded(batch);
        return;
    }
    // The cache calls back on a later tick, and only imagesDone() lets go of the current result.
    for (const std::string& image : _current->images)
        cache->addImageAsync(
            image, [this, batch](engine::Texture2D*) { imageLoaded(batch); },
            [this, batch](const std::string&) { imageLoaded(batch); });
}

// Called for loaded and failed pictures alike, so a bad image cannot hold up the queue.
void KQLayerJsonPreload::imageLoaded(uint64_t batch) {
    if (!_busy || batch != _imageBatch) return;
    ++_loadedCount;
    if (_loadedCount >= _current->images.size())
        engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { imagesDone(); }, this,
                                                                      0, kImagesDoneKey);
}

void KQLayerJsonPreload::imagesDone() {
    // The result is moved out and the busy flag cleared before anything else runs, so the
    // preloader is ready for the next result whichever way this one goes on.
    std::unique_ptr<PreloadJsonResourceInfo> result = std::move(_current);
    _busy = false;
    _imageCache.reset();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->unschedule(kImagesWatchKey, this);
    // When dropped loads bring us here, a call scheduled by imageLoaded() may still be pending; it
    // would run with no current result.
    scheduler->unschedule(kImagesDoneKey, this);
    if (result->skeletons.empty()) {
        finish(std::move(result));
        return;
    }
    auto secondPhase = std::make_unique<PreloadInfo>();
    // The result keeps its original request, and with it the callback, user data and family; the
    // new request is only a carrier.
    secondPhase->result = std::move(result);
    queueRequest(std::move(secondPhase));
}

void KQLayerJsonPreload::finish(std::unique_ptr<PreloadJsonResourceInfo> result) {
    if (result->skeletonsBuilt) {
        // The workers only decoded the page images: the pages get their textures here.
        for (const auto& [skeleton, atlas] : result->skeletons) {
            KQSkeletonData* data = KQSkeletonDataCache::getInstance()->getSkeletonData(skeleton.c_str());
            // A skeleton whose build failed has no data here and is passed over; the requester is
            // still called back.
            if (!data || !data->getAtlas()) continue;
            for (const auto& page : data->getAtlas()->getPages()) KQSkeletonTextureLoader::pageTexture(*page);
        }
    }
    // The request belongs to result, so this reference holds until the function returns, after the
    // callback and the notification.
    const PreloadInfo& request = *result->request;
    if (request.callback) request.callback(request.file, request.userData);
    post(kCompleteNotification, request.userData);
}

#include "framework/scene/KQLayerJsonPreload.h"

#include <string_view>
#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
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

const char* orEmpty(const char* s) {
    return s ? s : "";
}

void post(const char* name, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}

}  // namespace

KQLayerJsonPreload* KQLayerJsonPreload::getInstance() {
    static KQLayerJsonPreload* const instance = new KQLayerJsonPreload();
    return instance;
}

KQLayerJsonPreload::KQLayerJsonPreload() {
    // Skeleton pages built on the workers get their textures from the main thread, which is this one.
    KQSkeletonTextureLoader::install();
    for (int i = 0; i < kWorkerCount; ++i) _workers.emplace_back(&KQLayerJsonPreload::workerLoop, this);
}

KQLayerJsonPreload::~KQLayerJsonPreload() {
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _stopping = true;
    }
    _requestQueued.notify_all();
    for (std::thread& worker : _workers) worker.join();
}

// ---- queueing (main thread)

void KQLayerJsonPreload::asyncPreload(const char* file, void* userData, const PreloadCallback& callback) {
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
    post(kStartNotification, userData);
    auto request = std::make_unique<PreloadInfo>();
    request->file = orEmpty(file);
    request->secondFile = secondFile;
    request->userData = userData;
    request->callback = callback;
    request->family = std::move(family);
    queueRequest(std::move(request));
}

void KQLayerJsonPreload::queueRequest(std::unique_ptr<PreloadInfo> request) {
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requests.push_back(std::move(request));
    }
    _requestQueued.notify_one();
    ++_taskCount;
    // Asked of the scheduler rather than read from the count: a new director starts with no step.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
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
            if (_stopping) return;
            request = std::move(_requests.front());
            _requests.pop_front();
        }
        std::unique_ptr<PreloadJsonResourceInfo> result;
        if (request->result) {
            result = std::move(request->result);
            buildSkeletons(*result);
        } else {
            result = parseRequest(std::move(request));
        }
        std::lock_guard<std::mutex> lock(_resultMutex);
        _results.push_back(std::move(result));
    }
}

std::unique_ptr<PreloadJsonResourceInfo> KQLayerJsonPreload::parseRequest(
    std::unique_ptr<PreloadInfo> request) {
    auto result = std::make_unique<PreloadJsonResourceInfo>();
    result->request = std::move(request);
    const PreloadInfo& info = *result->request;
    if (!info.secondFile.empty()) {
        parseAtlasFile(info.secondFile.c_str(), result.get());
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
    result.skeletonsBuilt = true;
}

bool KQLayerJsonPreload::parseAtlasFile(const char* atlas, PreloadJsonResourceInfo* info) {
    const std::vector<uint8_t> data = KQLayerJson::readJsonFileData(atlas);
    if (data.empty()) return false;
    const std::string folder = KQUtils::getFilePath(atlas);
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // The first line follows no empty line; text after the last line end is not looked at.
    bool previousEmpty = false;
    for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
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
    if (_busy) return;
    std::unique_ptr<PreloadJsonResourceInfo> result;
    {
        std::lock_guard<std::mutex> lock(_resultMutex);
        if (_results.empty()) return;
        result = std::move(_results.front());
        _results.pop_front();
    }
    const std::shared_ptr<std::set<std::string>> family = result->request->family;
    for (const std::string& nested : result->nestedFiles)
        if (family->insert(nested).second) queueFile(nested.c_str(), "", nullptr, nullptr, family);
    result->nestedFiles.clear();

    if (result->skeletonsBuilt)
        finish(std::move(result));
    else
        startImages(std::move(result));

    if (--_taskCount == 0) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void KQLayerJsonPreload::startImages(std::unique_ptr<PreloadJsonResourceInfo> result) {
    _loadedCount = 0;
    _busy = true;
    _current = std::move(result);
    if (_current->images.empty()) {
        imageLoaded();
        return;
    }
    // The cache calls back on a later tick, and only imagesDone() lets go of the current result.
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    for (const std::string& image : _current->images)
        cache->addImageAsync(
            image, [this](engine::Texture2D*) { imageLoaded(); },
            [this](const std::string&) { imageLoaded(); });
}

void KQLayerJsonPreload::imageLoaded() {
    ++_loadedCount;
    if (_loadedCount >= _current->images.size())
        engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float) { imagesDone(); }, this,
                                                                      0, kImagesDoneKey);
}

void KQLayerJsonPreload::imagesDone() {
    std::unique_ptr<PreloadJsonResourceInfo> result = std::move(_current);
    _busy = false;
    if (result->skeletons.empty()) {
        finish(std::move(result));
        return;
    }
    auto secondPhase = std::make_unique<PreloadInfo>();
    secondPhase->result = std::move(result);
    queueRequest(std::move(secondPhase));
}

void KQLayerJsonPreload::finish(std::unique_ptr<PreloadJsonResourceInfo> result) {
    if (result->skeletonsBuilt) {
        // The workers only decoded the page images: the pages get their textures here.
        for (const auto& [skeleton, atlas] : result->skeletons) {
            KQSkeletonData* data = KQSkeletonDataCache::getInstance()->getSkeletonData(skeleton.c_str());
            if (!data || !data->getAtlas()) continue;
            for (const auto& page : data->getAtlas()->getPages()) KQSkeletonTextureLoader::pageTexture(*page);
        }
    }
    const PreloadInfo& request = *result->request;
    if (request.callback) request.callback(request.file, request.userData);
    post(kCompleteNotification, request.userData);
}

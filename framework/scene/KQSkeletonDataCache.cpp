/*
 * Looks skeletons up by JSON path and loads the ones it lacks in three steps: a locked lookup, an
 * unlocked read of atlas and JSON, and a locked insertion. The key is the JSON path alone, so a
 * second request that names another atlas gets the holder made with the first. The removing
 * methods move references into a local declared before the lock guard, so the holders are let go
 * only after the mutex is free.
 */
#include "framework/scene/KQSkeletonDataCache.h"

#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/skeleton/AdoptRef.h"
#include "engine/skeleton/SkeletonJson.h"
#include "framework/scene/KQLayerJsonPreload.h"

using engine::RefPtr;
using engine::skeleton::adoptRef;

KQSkeletonDataCache* KQSkeletonDataCache::getInstance() {
    // A function-local static is made once even when several threads ask first at the same time.
    static KQSkeletonDataCache* const instance = new KQSkeletonDataCache();
    return instance;
}

KQSkeletonDataCache::~KQSkeletonDataCache() {
    removeUnusedSkeletonData();
}

KQSkeletonData* KQSkeletonDataCache::addSkeletonData(const char* skeletonJson, const char* atlas) {
    if (!skeletonJson || !atlas) return nullptr;
    // getSkeletonData takes and drops the mutex itself. std::mutex is not recursive, so this call
    // has to stay ahead of the lock below.
    if (KQSkeletonData* cached = getSkeletonData(skeletonJson)) return cached;
    RefPtr<KQSkeletonData> loaded = load(skeletonJson, atlas);
    if (!loaded) return nullptr;
    std::lock_guard<std::mutex> lock(_mutex);
    // Another thread may have stored the same path meanwhile: its holder stays and ours goes.
    return _data.emplace(skeletonJson, loaded).first->second.get();
}

RefPtr<KQSkeletonData> KQSkeletonDataCache::load(const char* skeletonJson, const char* atlasFile) {
    using namespace engine::skeleton;
    RefPtr<Atlas> atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "create spine atlas failed: %s, %s",
                         skeletonJson, atlasFile);
        return nullptr;
    }
    auto loader = std::make_unique<AtlasAttachmentLoader>(atlas);
    SkeletonJson reader(*loader);
    RefPtr<SkeletonData> data = reader.readSkeletonDataFile(skeletonJson);
    // The error text is only logged; whether the load failed is decided by the null check on the
    // data.
    if (!reader.getError().empty())
        engine::logPrint(engine::LogPriority::Debug, "KQUtils",
                         "create spine read skeleton data file error: %s, %s, %s", reader.getError().c_str(),
                         skeletonJson, atlasFile);
    if (!data) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "create spine data failed: %s, %s",
                         skeletonJson, atlasFile);
        return nullptr;
    }
    // Moving the unique_ptr leaves the loader object where it is, so the reader's reference to it
    // stays valid until the reader goes.
    return adoptRef(new KQSkeletonData(std::move(data), std::move(atlas), std::move(loader)));
}

KQSkeletonData* KQSkeletonDataCache::getSkeletonData(const char* skeletonJson) {
    if (!skeletonJson) return nullptr;
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _data.find(skeletonJson);
    return found == _data.end() ? nullptr : found->second.get();
}

void KQSkeletonDataCache::removeSkeletonData(const char* skeletonJson) {
    if (!skeletonJson) return;
    RefPtr<KQSkeletonData> released;  // destroyed after the lock is dropped
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _data.find(skeletonJson);
    if (found == _data.end()) return;
    released = std::move(found->second);
    _data.erase(found);
}

void KQSkeletonDataCache::removeAllSkeletonData() {
    std::map<std::string, RefPtr<KQSkeletonData>> released;
    std::lock_guard<std::mutex> lock(_mutex);
    released.swap(_data);
}

void KQSkeletonDataCache::removeUnusedSkeletonData() {
    std::vector<RefPtr<KQSkeletonData>> released;
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _data.begin(); it != _data.end();) {
        // A count of 1 is the map's own reference. A holder retained by one node counts 2 and
        // stays, while one just handed out and not yet retained counts 1 and goes.
        if (it->second->getReferenceCount() == 1) {
            released.push_back(std::move(it->second));
            it = _data.erase(it);
        } else {
            ++it;
        }
    }
}

void KQSkeletonDataCache::addSkeletonDataAsync(const char* skeletonJson, const char* atlas, void* userData,
                                               const AsyncCallback& callback) {
    // The path is copied because the callback runs later, when the caller's characters may be
    // gone. A null atlas is reported as an empty path.
    const std::string atlasPath = atlas ? atlas : "";
    KQLayerJsonPreload::getInstance()->asyncPreloadSpine(
        skeletonJson, atlas, userData, [callback, atlasPath](std::string file, void* data) {
            if (callback) callback(std::move(file), atlasPath, data);
        });
}

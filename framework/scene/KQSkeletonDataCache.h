#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"
#include "framework/scene/KQSkeletonData.h"

/// The process-wide map from skeleton JSON path to its loaded KQSkeletonData, so that every node of
/// one skeleton file shares one data set and one atlas. Safe to use from the main thread and from
/// loader threads at once: one mutex guards the map and is never held while files are read.
/// Holders are handed out without a reference of the caller's own; a node that keeps one retains it.
class KQSkeletonDataCache {
public:
    /// Called on the main thread with the skeleton JSON path, the atlas path and the user data.
    using AsyncCallback = std::function<void(std::string skeletonJson, std::string atlas, void* userData)>;

    /// The one cache, created on the first call (from any thread) and kept for the process's life.
    static KQSkeletonDataCache* getInstance();
    virtual ~KQSkeletonDataCache();

    /// The cached holder of the JSON path, loading the pair first when it is not cached; null (with
    /// a log line) when loading fails. When two threads load one path at once, the first insertion
    /// wins and the other loader's copy is disposed: both get the cached holder.
    KQSkeletonData* addSkeletonData(const char* skeletonJson, const char* atlas);
    /// The cached holder or null; never loads.
    KQSkeletonData* getSkeletonData(const char* skeletonJson);
    /// Releases and drops the holder of the path; nothing when absent.
    void removeSkeletonData(const char* skeletonJson);
    void removeAllSkeletonData();
    /// Releases and drops every holder that only the cache holds.
    void removeUnusedSkeletonData();
    /// Loads the pair in the background through KQLayerJsonPreload (its page images on the main
    /// thread, then the data on a worker) and calls back on the main thread, also when loading failed.
    void addSkeletonDataAsync(const char* skeletonJson, const char* atlas, void* userData,
                              const AsyncCallback& callback);

private:
    KQSkeletonDataCache() = default;
    /// Reads the pair; null after the log lines of the step that failed.
    static engine::RefPtr<KQSkeletonData> load(const char* skeletonJson, const char* atlas);

    std::mutex _mutex;
    std::map<std::string, engine::RefPtr<KQSkeletonData>> _data;
};

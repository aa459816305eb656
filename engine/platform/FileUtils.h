#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

/// Finds resource files through an ordered list of search paths, reads and writes
/// files, and reads and writes XML property lists. Path lookups are thread-safe.
class FileUtils {
  public:
    static FileUtils& instance();

    /// Relative search paths resolve against the resource root. Default: $FS_RESOURCES if set,
    /// else the current directory.
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;

    /// Search paths are kept as given, with a trailing "/"; changing them clears the lookup cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    /// A path already in the list moves to the requested end.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;

    /// The full path of an existing regular file: an absolute name as it is, otherwise the first hit
    /// in the search paths, then the resource root. Empty when not found. Hits are cached.
    std::string fullPathForFilename(const std::string& name);
    /// Forgets cached lookups (call after adding files that shadow earlier hits).
    void purgeCachedEntries();
    /// Changes whenever a cached lookup may be forgotten or answer otherwise (the resource root or the
    /// search paths set, the cache purged, a file removed): while it stays the same, a relative name
    /// that was found keeps its full path. Read it before the lookup whose answer it guards.
    uint64_t getLookupGeneration() const { return _lookupGeneration.load(std::memory_order_acquire); }

    bool isFileExist(const std::string& name);
    /// Looked up like files: absolute, each search path, then the resource root.
    bool isDirectoryExist(const std::string& name);

    /// Contents of a file found by fullPathForFilename; empty (with a log line) when missing.
    std::vector<uint8_t> getDataFromFile(const std::string& name);
    std::string getStringFromFile(const std::string& name);

    /// Writes through a temporary file renamed into place, so a reader never sees half a file.
    bool writeStringToFile(const std::string& content, const std::string& fullPath);
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    /// Removes a regular file and any cached lookup that led to it.
    bool removeFile(const std::string& fullPath);
    /// Creates the directory and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path);

    /// The folder for saved state, ending in "/" and created on demand. Default:
    /// $XDG_DATA_HOME/fashion-story/, else ~/.local/share/fashion-story/.
    std::string getWritablePath();
    /// An empty path restores the default.
    void setWritablePath(const std::string& path);

    /// Lower-case extension of the last path component, with its dot (".png"); "" when none.
    static std::string getFileExtension(const std::string& path);

    /// XML property lists (dict, array, key, string, integer, real, true, false, date, data).
    /// Empty (with a log line) when the file is missing or malformed.
    ValueMap getValueMapFromFile(const std::string& name);
    ValueMap getValueMapFromData(const char* data, size_t size);
    ValueVector getValueVectorFromFile(const std::string& name);
    /// Writes a property list with sorted keys; NONE values have no plist form and are skipped.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath);

  private:
    FileUtils();

    std::string resolveSearchPath(const std::string& searchPath) const;
    /// Candidate folders in lookup order; caller holds _mutex.
    std::vector<std::string> searchFoldersLocked() const;
    bool readFile(const std::string& name, std::string& contents);
    bool writeFile(const char* data, size_t size, const std::string& fullPath);

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::unordered_map<std::string, std::string> _fullPathCache;
    std::atomic<uint64_t> _lookupGeneration{0};  // raised with _mutex held, after the cache changed
};

}  // namespace engine

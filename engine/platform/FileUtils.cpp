/*
 * Finds files by name, reads and writes them whole, and converts property lists to and from Value
 * trees. A relative name is tried in each search folder and then in the resource root, and hits
 * are remembered until the root or the search paths change or the cache is purged. Reading goes
 * through readFile and writing through writeFile, which replaces its target in one step. One mutex
 * guards the folders and the cache; the Locked helper and resolveSearchPath expect it to be held
 * already. Failures are logged and reported as false or an empty result.
 */
#include "engine/platform/FileUtils.h"

#include <tinyxml2.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Folders are stored with their slash so that folder + name is a path. An empty path stays empty,
// since adding a slash would turn it into the file system root.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// The error_code overload makes a path that cannot be examined count as "no" instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool isDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// An absolute path keeps its meaning if the working directory changes later. The folder does not
// have to exist.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return withTrailingSlash(error ? path : absolute.string());
}

// A non-empty FS_RESOURCES wins over the working directory at the time of the call.
std::string defaultResourceRoot() {
    const char* fromEnvironment = std::getenv("FS_RESOURCES");
    if (fromEnvironment && *fromEnvironment) return absoluteFolder(fromEnvironment);
    std::error_code error;
    const fs::path current = fs::current_path(error);
    return withTrailingSlash(error ? std::string(".") : current.string());
}

// Tries XDG_DATA_HOME, then HOME, then the temporary folder. A value that is not an absolute path
// is passed over, as the result would otherwise depend on the working directory.
std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return withTrailingSlash(dataHome) + "fashion-story/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withTrailingSlash(home) + ".local/share/fashion-story/";
    std::error_code error;
    return withTrailingSlash(fs::temp_directory_path(error).string()) + "fashion-story/";
}

// Null gives an empty string. The first erase empties a text made only of blanks, which leaves the
// second with nothing to do.
std::string trimmed(const char* text) {
    std::string result = text ? text : "";
    auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    result.erase(result.begin(), std::find_if_not(result.begin(), result.end(), isBlank));
    result.erase(std::find_if_not(result.rbegin(), result.rend(), isBlank).base(), result.end());
    return result;
}

/// Reads the values of an XML property list; any element it does not understand makes the whole list
/// malformed.
class PropertyListReader {
  public:
    // Accepts the value with or without a <plist> around it. On failure out may be partly filled,
    // so its content counts only when this returns true.
    bool read(const char* data, size_t size, Value& out) {
        tinyxml2::XMLDocument document;
        if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
            _error = document.ErrorStr() ? document.ErrorStr() : "XML error";
            return false;
        }
        const tinyxml2::XMLElement* root = document.RootElement();
        if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
        if (!root) return fail("no value in the property list");
        return readValue(*root, out);
    }

    const std::string& error() const { return _error; }

  private:
    bool fail(std::string message) {
        _error = std::move(message);
        return false;
    }

    // Calls itself through readDict and readArray for nested containers, which fill out in place;
    // callers pass a fresh Value.
    bool readValue(const tinyxml2::XMLElement& element, Value& out) {
        const std::string name = element.Name();
        if (name == "dict") return readDict(element, out.asValueMap());
        if (name == "array") return readArray(element, out.asValueVector());
        if (name == "string" || name == "date") {
            // GetText is null for an empty element, which stands for an empty string here. A date
            // stays as its text.
            out = Value(element.GetText() ? element.GetText() : "");
        } else if (name == "data") {
            // Base64 text is often wrapped over several lines; keep the characters alone.
            std::string text = element.GetText() ? element.GetText() : "";
            // The text stays Base64 and is not decoded here. The unsigned char parameter is needed
            // because isspace is undefined for negative values.
            text.erase(std::remove_if(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isspace(c) != 0; }),
                       text.end());
            out = Value(std::move(text));
        } else if (name == "true" || name == "false") {
            out = Value(name == "true");
        } else if (name == "integer") {
            return readInteger(element, out);
        } else if (name == "real") {
            const std::string text = trimmed(element.GetText());
            double number = 0.0;
            // from_chars ignores the locale, so the decimal sign is a point everywhere. It does
            // not skip blanks, hence the trimming, and it stops quietly at the first odd
            // character, hence the test that end reached the end of the text.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
                return fail("bad real \"" + text + "\"");
            }
            out = Value(number);
        } else {
            return fail("unknown element <" + name + ">");
        }
        return true;
    }

    // 3000000000 does not fit an int and becomes the double 3000000000.0. A number too large for
    // long long as well is an error.
    bool readInteger(const tinyxml2::XMLElement& element, Value& out) {
        const std::string text = trimmed(element.GetText());
        long long number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
            return fail("bad integer \"" + text + "\"");
        }
        // Value integers are 32-bit; larger ones keep their magnitude as a double.
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            out = Value(static_cast<double>(number));
        } else {
            out = Value(static_cast<int>(number));
        }
        return true;
    }

    // Reads children in pairs, a <key> followed by its value. A repeated key keeps the later
    // value.
    bool readDict(const tinyxml2::XMLElement& element, ValueMap& map) {
        for (const tinyxml2::XMLElement* key = element.FirstChildElement(); key;
             key = key->NextSiblingElement()) {
            if (std::strcmp(key->Name(), "key") != 0) {
                return fail(std::string("<") + key->Name() + "> where a <key> belongs");
            }
            const tinyxml2::XMLElement* value = key->NextSiblingElement();
            const std::string keyText = key->GetText() ? key->GetText() : "";
            if (!value) return fail("key \"" + keyText + "\" has no value");
            Value read;
            if (!readValue(*value, read)) return false;
            map[keyText] = std::move(read);
            // Moves onto the value, so the loop's own step then lands on the next key.
            key = value;
        }
        return true;
    }

    // Keeps the items in document order; the first bad item fails the whole array.
    bool readArray(const tinyxml2::XMLElement& element, ValueVector& vector) {
        for (const tinyxml2::XMLElement* item = element.FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            Value read;
            if (!readValue(*item, read)) return false;
            vector.push_back(std::move(read));
        }
        return true;
    }

    std::string _error;
};

/// Parses a property list whose top value must have the expected type; logs and fails otherwise.
bool parsePropertyList(const char* data, size_t size, const std::string& source, Value::Type expected,
                       Value& root) {
    PropertyListReader reader;
    // Null or empty data never reaches the reader, so its error is still empty and the log says
    // "no content".
    if (!data || size == 0 || !reader.read(data, size, root)) {
        log("FileUtils: malformed property list %s: %s", source.c_str(),
            reader.error().empty() ? "no content" : reader.error().c_str());
        return false;
    }
    // Lets the callers take the map or the vector out of root without testing the type again.
    if (root.getType() != expected) {
        log("FileUtils: property list %s holds no %s", source.c_str(),
            expected == Value::Type::MAP ? "dict" : "array");
        return false;
    }
    return true;
}

// Declared ahead because the map writer and the value writer call each other.
void writePropertyListValue(tinyxml2::XMLElement& parent, const Value& value);

// Sorts by key so that equal maps give equal files, whatever order the map iterates in. Null
// values are dropped together with their key: a key alone would make readDict take the next <key>
// as its value.
void writePropertyListMap(tinyxml2::XMLElement& parent, const ValueMap& map) {
    tinyxml2::XMLElement* dict = parent.InsertNewChildElement("dict");
    // Pointers are sorted instead of entries, which avoids copying nested values. They stay valid
    // because the map is not changed meanwhile.
    std::vector<const ValueMap::value_type*> entries;
    for (const auto& entry : map) {
        if (!entry.second.isNull()) entries.push_back(&entry);
    }
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        dict->InsertNewChildElement("key")->SetText(entry->first.c_str());
        writePropertyListValue(*dict, entry->second);
    }
}

// Appends one element for the value, or none for NONE. FLOAT and DOUBLE share <real>, so the file
// does not record which of the two it was.
void writePropertyListValue(tinyxml2::XMLElement& parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::NONE:
            break;
        case Value::Type::BOOLEAN:
            parent.InsertNewChildElement(value.asBool() ? "true" : "false");
            break;
        case Value::Type::INTEGER:
            parent.InsertNewChildElement("integer")->SetText(value.asString().c_str());
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            parent.InsertNewChildElement("real")->SetText(value.asString().c_str());
            break;
        case Value::Type::STRING:
            parent.InsertNewChildElement("string")->SetText(value.asString().c_str());
            break;
        case Value::Type::VECTOR: {
            tinyxml2::XMLElement* array = parent.InsertNewChildElement("array");
            for (const Value& item : value.asValueVector()) {
                // Dropping a null shifts what follows: an array of 1, null, 3 is written with two
                // items.
                if (!item.isNull()) writePropertyListValue(*array, item);
            }
            break;
        }
        case Value::Type::MAP:
            writePropertyListMap(parent, value.asValueMap());
            break;
    }
}

}  // namespace

// Built on the first call, which C++ makes thread-safe for a local static. The default resource
// root is therefore settled at that moment.
FileUtils& FileUtils::instance() {
    static FileUtils fileUtils;
    return fileUtils;
}

FileUtils::FileUtils() : _resourceRoot(defaultResourceRoot()) {}

// An empty path restores the default. Cached paths were found under the old root, so they have to
// go.
void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = path.empty() ? defaultResourceRoot() : absoluteFolder(path);
    _fullPathCache.clear();
    // Raised after the change, with release order: a thread that reads the new number with acquire
    // order also sees the writes made before it.
    _lookupGeneration.fetch_add(1, std::memory_order_release);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

// The order given is the order of search. The paths are stored as they came, apart from the slash,
// and relative ones are joined to the root at lookup.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const std::string& path : paths) _searchPaths.push_back(withTrailingSlash(path));
    _fullPathCache.clear();
    _lookupGeneration.fetch_add(1, std::memory_order_release);
}

// A path already in the list is moved instead of added twice. The slash is added first so that
// "ui" and "ui/" count as the same path.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    const std::string normalized = withTrailingSlash(path);
    _searchPaths.erase(std::remove(_searchPaths.begin(), _searchPaths.end(), normalized), _searchPaths.end());
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), normalized);
    _fullPathCache.clear();
    _lookupGeneration.fetch_add(1, std::memory_order_release);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _searchPaths;
}

// Joining at lookup means a relative search path follows a later change of the root. It reads
// _resourceRoot without locking, so the caller must hold _mutex.
std::string FileUtils::resolveSearchPath(const std::string& searchPath) const {
    return !searchPath.empty() && searchPath.front() == '/' ? searchPath : _resourceRoot + searchPath;
}

// The caller holds _mutex, which is not recursive, so locking again here would deadlock. The
// resource root comes last, as the fallback.
std::vector<std::string> FileUtils::searchFoldersLocked() const {
    std::vector<std::string> folders;
    folders.reserve(_searchPaths.size() + 1);
    for (const std::string& searchPath : _searchPaths) folders.push_back(resolveSearchPath(searchPath));
    folders.push_back(_resourceRoot);
    return folders;
}

// Returns the first match in search order, or an empty string. With search path "hd/" and root
// "/game/", "a.png" is tried as "/game/hd/a.png" and then "/game/a.png". Absolute names skip both
// the search and the cache.
std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return std::string();
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    std::lock_guard<std::mutex> lock(_mutex);
    const auto cached = _fullPathCache.find(name);
    // A hit is returned without looking at the disk again.
    if (cached != _fullPathCache.end()) return cached->second;
    for (const std::string& folder : searchFoldersLocked()) {
        std::string candidate = folder + name;
        if (isRegularFile(candidate)) {
            _fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    // Misses are not remembered, so a file that appears later is found by the next call.
    return std::string();
}

// Needed when files change behind the cache, for example when a new file in an earlier search
// folder should win over one already found.
void FileUtils::purgeCachedEntries() {
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
    _lookupGeneration.fetch_add(1, std::memory_order_release);
}

bool FileUtils::isFileExist(const std::string& name) {
    return !fullPathForFilename(name).empty();
}

// Copies the folder list under the lock and examines the disk after releasing it, so slow disk
// access does not block other threads. Results are not cached.
bool FileUtils::isDirectoryExist(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/') return isDirectory(name);
    std::vector<std::string> folders;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        folders = searchFoldersLocked();
    }
    return std::any_of(folders.begin(), folders.end(),
                       [&name](const std::string& folder) { return isDirectory(folder + name); });
}

// Replaces contents with the whole file. When the name is not found contents stays untouched, and
// when reading fails it is cleared.
bool FileUtils::readFile(const std::string& name, std::string& contents) {
    const std::string fullPath = fullPathForFilename(name);
    if (fullPath.empty()) {
        log("FileUtils: cannot find \"%s\"", name.c_str());
        return false;
    }
    // Binary mode keeps the bytes exactly as stored.
    std::ifstream file(fullPath, std::ios::binary);
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad() || !file.is_open()) {
        log("FileUtils: cannot read \"%s\"", fullPath.c_str());
        contents.clear();
        return false;
    }
    return true;
}

// An empty result can mean either an empty file or a failed read; only the log tells them apart.
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string contents;
    if (!readFile(name, contents)) return {};
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string contents;
    // On failure contents stays empty, so the result needs no test.
    readFile(name, contents);
    return contents;
}

// Writes a temporary file next to the target and renames it over the target. Being in the same
// folder, the rename stays within one file system and swaps the file in one step, so a reader sees
// the old content or the new, not half of it. The folder must already exist.
bool FileUtils::writeFile(const char* data, size_t size, const std::string& fullPath) {
    // The process id keeps the temporary names of two processes apart, and the atomic counter
    // those of two threads, as in "save.plist.tmp-4711-0".
    static std::atomic<unsigned> writeCounter{0};
    const std::string temporary =
        fullPath + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(writeCounter++);
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    // fclose flushes the last buffered bytes, so a full disk may show up only here. It is a
    // separate statement so that the file is closed after a short write too.
    const bool closed = std::fclose(file) == 0;
    // The rename runs only if both steps succeeded, so a failed write leaves the old target in
    // place.
    if (!written || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        log("FileUtils: cannot write \"%s\": %s", fullPath.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) {
    return writeFile(content.data(), content.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    return writeFile(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

// Takes a path as it stands, without searching, and refuses anything that is not a regular file,
// such as a folder.
bool FileUtils::removeFile(const std::string& fullPath) {
    if (!isRegularFile(fullPath)) return false;
    std::error_code error;
    if (!fs::remove(fullPath, error)) {
        log("FileUtils: cannot remove \"%s\": %s", fullPath.c_str(), error.message().c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // The cache is keyed by the name asked for, and several names can lead to one path, so all
    // entries are compared. erase returns the next entry, which keeps the loop valid.
    for (auto entry = _fullPathCache.begin(); entry != _fullPathCache.end();) {
        entry = entry->second == fullPath ? _fullPathCache.erase(entry) : std::next(entry);
    }
    _lookupGeneration.fetch_add(1, std::memory_order_release);
    return true;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories also returns false when the folder already exists, so success is judged
    // by whether the folder is there afterwards.
    if (!isDirectory(path)) {
        log("FileUtils: cannot create directory \"%s\": %s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

// The lock covers only the choice of path and is released before the folder is created. The path
// is returned even if creating it failed.
std::string FileUtils::getWritablePath() {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    }
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Empty brings back the default at the next getWritablePath, which is also where the folder
    // gets created.
    _writablePath = path.empty() ? std::string() : absoluteFolder(path);
}

// The result includes the dot and is in lower case: "ui/Hero.PNG" gives ".png". A name without an
// extension gives an empty string.
std::string FileUtils::getFileExtension(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) {
    Value root;
    if (!parsePropertyList(data, size, "(data)", Value::Type::MAP, root)) return {};
    // asValueMap gives a reference, so without the move the whole tree would be copied.
    return std::move(root.asValueMap());
}

// A missing file and a malformed list both give an empty map, the same as a list with an empty
// <dict>.
ValueMap FileUtils::getValueMapFromFile(const std::string& name) {
    std::string contents;
    Value root;
    if (!readFile(name, contents) ||
        !parsePropertyList(contents.data(), contents.size(), "\"" + name + "\"", Value::Type::MAP, root)) {
        return {};
    }
    return std::move(root.asValueMap());
}

// Works as getValueMapFromFile does, but the top value has to be an <array>.
ValueVector FileUtils::getValueVectorFromFile(const std::string& name) {
    std::string contents;
    Value root;
    if (!readFile(name, contents) ||
        !parsePropertyList(contents.data(), contents.size(), "\"" + name + "\"", Value::Type::VECTOR, root)) {
        return {};
    }
    return std::move(root.asValueVector());
}

// Builds the declaration, the document type and the <plist> in the order they appear in the file,
// then prints to memory so that writeFile can replace the target in one step.
bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    document.InsertEndChild(
        document.NewUnknown("DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    tinyxml2::XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    writePropertyListMap(*plist, map);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating zero, which must not end up in the file.
    return writeFile(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1), fullPath);
}

}  // namespace engine

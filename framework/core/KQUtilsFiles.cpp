// File and folder helpers of KQUtils: existence, copies, writable folders, listings, file names.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"

namespace {

// Gives a null path the meaning of an empty one before it reaches std::string, which must not be
// built from null. The helpers beneath fall into two groups: some touch the disk (copying, making
// folders, listing), the others only cut and join names as text. Listings from the disk and from
// the platform side come in the same bar-terminated form, so getFolderFiles splits both with one
// loop. createFileList builds on createFileName, and addFileSuffix on removeFileSuffix.
const char* orEmpty(const char* s) {
    return s ? s : "";
}

constexpr const char* kLogTag = "KQUtils";

std::string zeroPadded(int n, int width) {
    return KQUtils::stringAddInt("", n, width);
}

/// The file names of a folder on disk that end with suffix, as "name|name|...".
std::string listFolder(const std::filesystem::path& folder, const std::string& suffix) {
    std::string answer;
    // The error-code forms do not throw: a folder that is missing or unreadable ends the loop at
    // once and gives an empty list.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        // An error left here does not stop the listing, because increment sets the code anew
        // before the loop tests it.
        if (std::filesystem::is_directory(folder / name, error)) continue;
        if (!KQUtils::endWith(name, suffix.c_str())) continue;
        answer += name;
        answer += '|';
    }
    return answer;
}

}  // namespace

bool KQUtils::fileExists(const char* path) {
    return engine::FileUtils::instance().isFileExist(orEmpty(path));
}

bool KQUtils::copyFile(const char* from, const char* to) {
    std::ifstream in(orEmpty(from), std::ios::binary);
    std::ofstream out;
    // The target is opened only once the source is open, because opening truncates it: a missing
    // source leaves an existing target untouched.
    if (in) out.open(orEmpty(to), std::ios::binary | std::ios::trunc);
    // The flush brings out write errors, such as a full disk, while they can still be reported.
    if (!in || !out || !(out << in.rdbuf()) || !out.flush()) {
        engine::logPrint(engine::LogPriority::Debug, kLogTag, "%s: %s", "copyFile", orEmpty(from));
        return false;
    }
    return true;
}

// Returns 0 on success and another value on failure, the reverse of the bool helpers around it.
int KQUtils::deleteFile(const char* path) {
    return std::remove(orEmpty(path));
}

// Makes the folders as needed and returns the path with a closing slash. For "a/b" it makes "a",
// then "a/b"; for "a/b/" the loop already makes both. Results of mkdir are ignored, since a folder
// that exists already also reports an error.
std::string KQUtils::getWritableFolderPath(const char* sub) {
    std::string path = engine::FileUtils::instance().getWritablePath();
    const std::string folders = orEmpty(sub);
    if (folders.empty()) return path;
    // Each folder along sub is made in turn, so that every one gets mode 0755.
    for (size_t slash = folders.find('/'); slash != std::string::npos; slash = folders.find('/', slash + 1))
        if (slash > 0) mkdir((path + folders.substr(0, slash)).c_str(), 0755);
    path += folders;
    if (path.back() != '/') {
        mkdir(path.c_str(), 0755);
        path += '/';
    }
    return path;
}

std::string KQUtils::getCachesFolderPath(const char* sub) {
    return getWritableFolderPath(sub);
}

std::string KQUtils::platformFolderFiles(const std::string& folder, const char* suffix) {
    return callaction_retstr(28, (folder + "|" + orEmpty(suffix)).c_str());
}

// Appends full paths to out. Order 1 sorts and order 2 reverses the whole vector, including what
// the caller had in it; other values keep the listing order. Reversing is not a descending sort.
void KQUtils::getFolderFiles(const char* folder, std::vector<std::string>& out, const char* suffix,
                             int order) {
    const std::string base = orEmpty(folder);
    // The app's own folders are read here, the platform side lists the others (its assets); off
    // Android the engine's writable folder stands for "/data/data/".
    const bool ownFolder = startWith(base, "/data/data/") ||
                           startWith(base + "/", engine::FileUtils::instance().getWritablePath().c_str());
    const std::string names =
        ownFolder ? listFolder(base, orEmpty(suffix)) : platformFolderFiles(base, suffix);
    // Each name is followed by "|"; text after the last one is ignored.
    size_t start = 0;
    for (size_t bar = names.find('|'); bar != std::string::npos; bar = names.find('|', start)) {
        out.push_back(base + "/" + names.substr(start, bar - start));
        start = bar + 1;
    }
    // Plain text order: "10.png" comes before "2.png".
    if (order == 1) std::sort(out.begin(), out.end());
    if (order == 2) std::reverse(out.begin(), out.end());
}

// Keeps the slash, so this and getFileName together give back the path: "a/b.png" splits into "a/"
// and "b.png". Without a slash the result is empty.
std::string KQUtils::getFilePath(const char* path) {
    const std::string text = orEmpty(path);
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

std::string KQUtils::getFileName(const char* path) {
    const std::string text = orEmpty(path);
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// "levels/12.png" gives 12. A path without a slash or without a dot gives -1, and a name that does
// not begin with a number gives 0.
int KQUtils::getFileNameNo(const char* path) {
    const std::string text = orEmpty(path);
    if (text.find('/') == std::string::npos || text.find('.') == std::string::npos) return -1;
    return std::atoi(getFileName(path).c_str());
}

// Cuts from the last occurrence of suffix up to the last dot, including what stands between: with
// "-hd", both "hero-hd.png" and "hero-hd2.png" become "hero.png".
std::string KQUtils::removeFileSuffix(const char* file, const char* suffix) {
    const std::string text = orEmpty(file);
    const std::string cut = orEmpty(suffix);
    const size_t at = text.rfind(cut);
    const size_t slash = text.rfind('/');
    const size_t dot = text.rfind('.');
    if (cut.empty() || at == std::string::npos || dot == std::string::npos || at > dot) return text;
    // A match in the folder part is not a suffix of the name and stays.
    if (slash != std::string::npos && at < slash) return text;
    return text.substr(0, at) + text.substr(dot);
}

// The old suffix goes first, so the call replaces rather than stacks: "hero-hd2.png" with "-hd"
// and 3 becomes "hero-hd3.png". A name without a dot gets the suffix at its end.
std::string KQUtils::addFileSuffix(const char* file, const char* suffix, const char* extra) {
    std::string text = removeFileSuffix(file, suffix);
    const std::string insert = std::string(orEmpty(suffix)) + orEmpty(extra);
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos) return text + insert;
    return text.insert(dot, insert);
}

std::string KQUtils::addFileSuffix(const char* file, const char* suffix, int n) {
    return addFileSuffix(file, suffix, std::to_string(n).c_str());
}

std::string KQUtils::createFileName(const char* prefix, int n, int width, const char* ending) {
    // Only null selects ".png"; an empty ending gives a name without one.
    return orEmpty(prefix) + zeroPadded(n, width) + (ending ? ending : ".png");
}

std::string KQUtils::createFileNameSuffix(const char* prefix, int a, int b, int width) {
    return orEmpty(prefix) + zeroPadded(a, width) + "-" + zeroPadded(b, width) + ".png";
}

std::vector<std::string> KQUtils::createFileList(const char* prefix, int count, int first, int width) {
    std::vector<std::string> names;
    // Numbers run from first upwards: first 3 and count 2 give 3 and 4. A count of zero or less
    // gives an empty list.
    for (int i = 0; i < count; ++i) names.push_back(createFileName(prefix, first + i, width));
    return names;
}

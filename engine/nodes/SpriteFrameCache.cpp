/*
 * Turns sprite-sheet files into named frames and keeps three maps in step: frames by name, aliases
 * to frame names, and the frame names a sheet added. The adding calls resolve the sheet's path to
 * a key, return early if that key is loaded, then obtain the sheet data and the texture, and reach
 * addSheet only when both succeeded, so a failed load leaves the maps as they were. Lookups try
 * frame names before aliases. Selective removals gather names and pass them to removeNames, which
 * updates all three maps.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include "engine/image/SpriteSheetData.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// An empty key means that the path lookup gave no file. plist is passed along only so that the log
// shows the name the caller used.
bool readSheet(const std::string& plist, const std::string& key, SpriteSheetData& sheet) {
    if (key.empty()) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache: no sprite sheet \"%s\"", plist.c_str());
        return false;
    }
    ValueMap dictionary = FileUtils::instance().getValueMapFromFile(key);
    if (!sheet.initWithDictionary(dictionary, key)) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache: \"%s\" is not a sprite sheet",
                 plist.c_str());
        return false;
    }
    return true;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return Director::getInstance()->getSpriteFrameCache();
}

std::string SpriteFrameCache::sheetKey(const std::string& plist) {
    return FileUtils::instance().fullPathForFilename(plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const std::string key = sheetKey(plist);
    // A sheet whose path did not resolve skips this test and goes on to readSheet, which logs it
    // and fails.
    if (!key.empty() && isSpriteFramesWithFileLoaded(key)) return true;
    SpriteSheetData sheet;
    if (!readSheet(plist, key, sheet)) return false;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(sheet.texturePath);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache: cannot load the texture \"%s\" of \"%s\"",
                 sheet.texturePath.c_str(), plist.c_str());
        return false;
    }
    addSheet(sheet, texture, key);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    const std::string key = sheetKey(plist);
    if (!key.empty() && isSpriteFramesWithFileLoaded(key)) return true;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache: cannot load the texture \"%s\"",
                 textureFile.c_str());
        return false;
    }
    // The texture overload works out the key again and does the reading, so an unreadable sheet is
    // noticed only after the image has loaded.
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    const std::string key = sheetKey(plist);
    if (!key.empty() && isSpriteFramesWithFileLoaded(key)) return true;
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "SpriteFrameCache: no texture for \"%s\"", plist.c_str());
        return false;
    }
    SpriteSheetData sheet;
    if (!readSheet(plist, key, sheet)) return false;
    addSheet(sheet, texture, key);
    return true;
}

void SpriteFrameCache::addSheet(const SpriteSheetData& sheet, Texture2D* texture, const std::string& key) {
    // The entry is made even for a sheet with no frames, which then counts as loaded too. The
    // reference stays valid through the loop, as addSpriteFrame does not touch _sheets.
    std::set<std::string>& names = _sheets[key];
    for (const SpriteFrameRecord& record : sheet.frames) {
        addSpriteFrame(SpriteFrame::createWithTexture(texture, record.rect, record.rotated, record.offset,
                                                      record.originalSize),
                       record.name);
        names.insert(record.name);
        // An alias stores the frame's name, not the frame, so replacing the frame under that name
        // later also changes what the alias finds.
        for (const std::string& alias : record.aliases) _aliases[alias] = record.name;
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    _frames[name] = frame;
    _aliases.erase(name);  // a frame's own name wins over an alias of another frame
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Accepts the resolved key, as the adding calls pass it, or a name that still has to be
    // resolved.
    return _sheets.count(plist) > 0 || _sheets.count(sheetKey(plist)) > 0;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    if (found == _frames.end()) {
        auto alias = _aliases.find(name);
        // The alias is followed once, straight into _frames; a target that is not there ends like
        // an unknown name.
        if (alias != _aliases.end()) found = _frames.find(alias->second);
    }
    if (found == _frames.end()) {
        logPrint(LogPriority::Warn, "engine", "SpriteFrameCache: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto alias = _aliases.find(name);
    // The list holds its own copy of the name, which stays valid when removeNames erases the alias
    // entry it came from.
    removeNames({alias != _aliases.end() ? alias->second : name});
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _sheets.find(sheetKey(plist));
    if (sheet == _sheets.end()) return;
    removeNames(std::vector<std::string>(sheet->second.begin(), sheet->second.end()));
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    std::vector<std::string> names;
    // Names are collected first because erasing from _frames inside this loop would invalidate its
    // iterator.
    for (const auto& [name, frame] : _frames)
        if (frame->getTexture() == texture) names.push_back(name);
    removeNames(names);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> names;
    // A count of 1 is the reference held by _frames itself.
    for (const auto& [name, frame] : _frames)
        if (frame->getReferenceCount() == 1) names.push_back(name);
    removeNames(names);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _aliases.clear();
    _sheets.clear();
}

void SpriteFrameCache::removeNames(const std::vector<std::string>& names) {
    if (names.empty()) return;
    // Example: a sheet added a, b and c. Removing b erases b, the aliases that lead to it and the
    // sheet's entry, while a and c stay in _frames; adding the sheet again replaces a and c and
    // brings b back.
    const std::set<std::string> gone(names.begin(), names.end());
    for (const std::string& name : names) _frames.erase(name);
    for (auto it = _aliases.begin(); it != _aliases.end();)
        it = gone.count(it->second) ? _aliases.erase(it) : std::next(it);
    // A sheet that lost frames loads again in full when it is asked for next time.
    for (auto it = _sheets.begin(); it != _sheets.end();) {
        bool touched = false;
        for (const std::string& name : it->second) touched = touched || gone.count(name) > 0;
        it = touched ? _sheets.erase(it) : std::next(it);
    }
}

}  // namespace engine

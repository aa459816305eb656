#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

struct SpriteSheetData;

/// Sprite frames by name, added from sprite-sheet property lists (the common texture-packer
/// format) or by hand. The director owns the one cache; its frames hold their textures.
class SpriteFrameCache {
public:
    /// The director's cache.
    static SpriteFrameCache* getInstance();

    /// Adds the frames of a sheet found through the search paths, cutting the texture the sheet
    /// names (in the sheet's folder; the sheet's own name with ".png" when it names none). Loading
    /// a sheet again does nothing. False (logged) when the sheet or its texture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same, cutting the given image file instead.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    /// The same, cutting texture.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    /// Adds or replaces the frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    /// The frame of that name or alias; null (logged) when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    /// Removes the frame and the aliases that lead to it.
    void removeSpriteFrameByName(const std::string& name);
    /// Removes the frames that a sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    /// Removes the frames that nobody but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    void addSheet(const SpriteSheetData& sheet, Texture2D* texture, const std::string& sheetKey);
    /// Removes frames (and their aliases); the sheets they came from count as not loaded any more.
    void removeNames(const std::vector<std::string>& names);
    static std::string sheetKey(const std::string& plist);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::string> _aliases;           // alias -> frame name
    std::map<std::string, std::set<std::string>> _sheets;  // sheet path -> frame names it added
};

}  // namespace engine

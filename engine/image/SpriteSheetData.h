#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

/// One frame of a sprite sheet, in texture pixels.
struct SpriteFrameRecord {
    std::string name;
    /// Where the frame is in the texture. The size is the upright trimmed size: a rotated frame
    /// covers size.height x size.width texture pixels, turned a quarter clockwise.
    Rect rect;
    bool rotated = false;
    /// Offset of the trimmed rectangle's centre from the centre of the original image.
    Vec2 offset;
    /// The image's size before trimming.
    Size originalSize;
    /// Other names for the same frame.
    std::vector<std::string> aliases;
};

/// The frames of a texture-packer property list (formats 0 to 3) and the texture they cut.
struct SpriteSheetData {
    int format = 0;
    /// As the metadata names it ("realTextureFileName" before "textureFileName"); empty when absent.
    std::string textureFileName;
    /// The texture next to the list: the metadata's name in the list's folder, or the list's own
    /// path with ".png" for its extension when the metadata names none.
    std::string texturePath;
    /// Sorted by name.
    std::vector<SpriteFrameRecord> frames;

    /// Reads a sheet's dictionary; plistFile (may be empty) is where it came from, for texturePath.
    /// False (and a log line) without a "frames" dictionary or with an unknown format; frames that
    /// cannot be read are skipped with a log line.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& plistFile = "");
};

}  // namespace engine

/*
 * Reads a sprite sheet's property-list dictionary into a uniform list of frame records, whichever
 * of the supported layouts the list uses. The metadata is read first, because its format number
 * decides which keys readFrame looks for and its texture name decides the texture path. Each frame
 * is then parsed on its own, so one bad entry costs only that frame, and the records are sorted at
 * the end. The small lookup helpers treat an absent key as zero, empty or false, while geometry
 * stored as text must parse when it is present.
 */
#include "engine/image/SpriteSheetData.h"

#include <algorithm>
#include <cmath>

#include "engine/image/PlistGeometry.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The pointer refers into the map, so it is usable only while the map lives and the entry stays in
// it.
const Value* find(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

float number(const ValueMap& map, const char* key) {
    const Value* value = find(map, key);
    return value ? value->asFloat() : 0.0f;
}

std::string text(const ValueMap& map, const char* key) {
    const Value* value = find(map, key);
    return value ? value->asString() : std::string();
}

bool flag(const ValueMap& map, const char* key) {
    const Value* value = find(map, key);
    return value && value->asBool();
}

// Optional geometry: absent keys keep the default, present ones must parse.
bool optionalPoint(const ValueMap& map, const char* key, Vec2& out) {
    const Value* value = find(map, key);
    return !value || pointFromString(value->asString(), out);
}

bool optionalSize(const ValueMap& map, const char* key, Size& out) {
    const Value* value = find(map, key);
    return !value || sizeFromString(value->asString(), out);
}

bool requiredRect(const ValueMap& map, const char* key, Rect& out) {
    const Value* value = find(map, key);
    return value && rectFromString(value->asString(), out);
}

bool readFrame(int format, const ValueMap& frame, SpriteFrameRecord& record) {
    switch (format) {
        case 0:
            // number() gives 0 for an absent key, which would pass for a real value, so the four
            // rectangle keys are checked by presence. Offsets and original sizes may be absent and
            // then become 0.
            if (!find(frame, "x") || !find(frame, "y") || !find(frame, "width") || !find(frame, "height")) {
                return false;
            }
            record.rect =
                Rect(number(frame, "x"), number(frame, "y"), number(frame, "width"), number(frame, "height"));
            record.offset = Vec2(number(frame, "offsetX"), number(frame, "offsetY"));
            // Original sizes may be stored negative in this format; only their magnitude is kept.
            record.originalSize =
                Size(std::fabs(number(frame, "originalWidth")), std::fabs(number(frame, "originalHeight")));
            return true;
        case 1:
        case 2:
            if (!requiredRect(frame, "frame", record.rect)) return false;
            // Format 1 has no rotation, so a "rotated" key there is ignored.
            record.rotated = format == 2 && flag(frame, "rotated");
            // Set before the optional read below, so that a frame without "sourceSize" counts as
            // untrimmed.
            record.originalSize = record.rect.size;
            return optionalPoint(frame, "offset", record.offset) &&
                   optionalSize(frame, "sourceSize", record.originalSize);
        case 3: {
            if (!requiredRect(frame, "textureRect", record.rect)) return false;
            record.rotated = flag(frame, "textureRotated");
            // "spriteSize" replaces the size that came with "textureRect"; without it the
            // rectangle's own size stays. The original size is taken from the result, so this
            // order matters.
            if (!optionalSize(frame, "spriteSize", record.rect.size)) return false;
            record.originalSize = record.rect.size;
            if (!optionalPoint(frame, "spriteOffset", record.offset) ||
                !optionalSize(frame, "spriteSourceSize", record.originalSize)) {
                return false;
            }
            if (const Value* aliases = find(frame, "aliases")) {
                for (const Value& alias : aliases->asValueVector()) {
                    if (!alias.asString().empty()) record.aliases.push_back(alias.asString());
                }
            }
            return true;
        }
        default:
            return false;
    }
}

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and "a.plist" gives an empty text.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot counts as an extension only after the last slash: "ui/a.plist" becomes "ui/a.png", but
    // "ui.v2/a" becomes "ui.v2/a.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

}  // namespace

bool SpriteSheetData::initWithDictionary(const ValueMap& dictionary, const std::string& plistFile) {
    *this = SpriteSheetData();
    const Value* framesValue = find(dictionary, "frames");
    if (!framesValue || framesValue->getType() != Value::Type::MAP) {
        log("SpriteSheetData: \"%s\" has no \"frames\" dictionary", plistFile.c_str());
        return false;
    }
    if (const Value* metadata = find(dictionary, "metadata")) {
        const ValueMap& meta = metadata->asValueMap();
        // A list without metadata, or without a format in it, is read as format 0.
        format = find(meta, "format") ? find(meta, "format")->asInt() : 0;
        textureFileName = text(meta, "realTextureFileName");
        if (textureFileName.empty()) textureFileName = text(meta, "textureFileName");
    }
    if (format < 0 || format > 3) {
        log("SpriteSheetData: \"%s\" has unsupported format %d", plistFile.c_str(), format);
        return false;
    }
    // A name starting with '/' is used as it stands. With neither a texture name nor a list path,
    // texturePath stays empty.
    if (!textureFileName.empty()) {
        texturePath =
            textureFileName.front() == '/' ? textureFileName : folderOf(plistFile) + textureFileName;
    } else if (!plistFile.empty()) {
        texturePath = withPngExtension(plistFile);
    }

    for (const auto& [name, value] : framesValue->asValueMap()) {
        // A fresh record for each frame means that whatever a failed read had already filled in is
        // dropped with it.
        SpriteFrameRecord record;
        record.name = name;
        if (value.getType() != Value::Type::MAP || !readFrame(format, value.asValueMap(), record)) {
            log("SpriteSheetData: \"%s\": frame \"%s\" cannot be read, skipped", plistFile.c_str(),
                name.c_str());
            continue;
        }
        frames.push_back(std::move(record));
    }
    // Names are map keys and therefore unique, so the order is fully determined and does not
    // depend on how the map iterates.
    std::sort(frames.begin(), frames.end(),
              [](const SpriteFrameRecord& a, const SpriteFrameRecord& b) { return a.name < b.name; });
    return true;
}

}  // namespace engine

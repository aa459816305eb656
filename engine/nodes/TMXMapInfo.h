#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace engine {

/// Flip bits a tile GID carries in its top three bits.
enum TMXTileFlags : uint32_t {
    TMX_TILE_HORIZONTAL_FLAG = 0x80000000u,
    TMX_TILE_VERTICAL_FLAG = 0x40000000u,
    TMX_TILE_DIAGONAL_FLAG = 0x20000000u,
    TMX_TILE_FLIPPED_ALL = 0xE0000000u,
    TMX_TILE_FLIPPED_MASK = 0x1FFFFFFFu,
};

enum class TMXOrientation { Orthogonal, Isometric, Staggered, Hexagonal };

/// A tileset: tiles cut from one image, numbered from firstGid.
struct TMXTilesetInfo {
    std::string name;
    uint32_t firstGid = 1;
    Size tileSize;
    float spacing = 0;
    float margin = 0;
    /// The image's path, relative to the folder of the file that named it.
    std::string imageSource;
    /// As the file gives it; zero when it does not.
    Size imageSize;

    /// The pixels of tile gid (flags ignored) in an image of imageSize, origin top-left.
    Rect getRectForGID(uint32_t gid, const Size& imagePixels) const;
};

/// A tile layer: width x height GIDs (flip flags kept), row by row from the top-left.
struct TMXLayerInfo {
    std::string name;
    Size layerSize;
    std::vector<uint32_t> tiles;
    bool visible = true;
    /// 0..255.
    uint8_t opacity = 255;
    /// Pixels right and down, as the file gives them.
    Vec2 offset;
    ValueMap properties;
    /// Whole numbers of tiles, each side from 1 to 65,536 and at most 2^24 cells in all.
    bool hasUsableSize() const;
};

/// What a TMX map file holds, read with tinyxml2: orientation, map and tile size, tilesets
/// (inline or from ".tsx" files), tile layers (CSV, base64 with optional zlib or gzip, or one
/// element per tile) and properties of the map, layers and tiles. Object groups and image layers
/// are skipped.
class TMXMapInfo {
public:
    /// Reads a map file found through the search paths; false (logged) when it is missing or malformed.
    bool initWithTMXFile(const std::string& tmxFile);
    /// Reads map XML; file names inside are relative to resourcePath's folder.
    bool initWithXML(const std::string& xml, const std::string& resourcePath);

    TMXOrientation getOrientation() const { return _orientation; }
    /// In tiles.
    const Size& getMapSize() const { return _mapSize; }
    /// In pixels.
    const Size& getTileSize() const { return _tileSize; }
    /// In order of firstGid.
    const std::vector<TMXTilesetInfo>& getTilesets() const { return _tilesets; }
    /// The tileset that holds gid (flags ignored), or null.
    const TMXTilesetInfo* getTilesetForGID(uint32_t gid) const;
    /// In file order, bottom layer first.
    const std::vector<TMXLayerInfo>& getLayers() const { return _layers; }
    const ValueMap& getProperties() const { return _properties; }
    /// Properties of tiles by GID.
    const std::map<uint32_t, ValueMap>& getTileProperties() const { return _tileProperties; }
    const std::string& getFileName() const { return _fileName; }

private:
    std::string _fileName;
    TMXOrientation _orientation = TMXOrientation::Orthogonal;
    Size _mapSize;
    Size _tileSize;
    std::vector<TMXTilesetInfo> _tilesets;
    std::vector<TMXLayerInfo> _layers;
    ValueMap _properties;
    std::map<uint32_t, ValueMap> _tileProperties;
};

}  // namespace engine

/*
 * Turns the XML of a tile map into plain records of tilesets, layers and properties. initWithXML
 * reads and checks the <map> attributes first, then hands each tileset and layer element to a
 * Reader, whose methods log the reason and return false on the first thing they cannot use. Sizes
 * are checked before anything is counted, divided or converted with them. The tilesets are sorted
 * at the end, an order that getTilesetForGID needs. Tile GIDs keep their flip bits in the layers,
 * and the two GID lookups mask them off.
 */
#include "engine/nodes/TMXMapInfo.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/image/Base64.h"
#include "engine/image/Inflate.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

using tinyxml2::XMLElement;

// Keeps the final slash so that resolve can simply join the parts: "maps/town.tmx" gives "maps/",
// and "town.tmx" gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name starting with a slash ignores the folder. An empty name gives the folder itself, so
// callers test for an empty source first.
std::string resolve(const std::string& folder, const std::string& name) {
    return !name.empty() && name.front() == '/' ? name : folder + name;
}

// A missing attribute and an empty one look the same to the caller. The null test matters because
// a std::string must not be built from a null pointer.
std::string text(const XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// The fallback is used both when the attribute is missing and when its text is not a number.
float number(const XMLElement* element, const char* name, float fallback = 0) {
    return element->FloatAttribute(name, fallback);
}

// Bounds on what a file may ask for: a layer's side and cell count, a tile's side in pixels, and a
// tileset's margin and spacing. They keep every cell index and pixel position exact in int and float.
constexpr float kMaxLayerSide = 65536;
constexpr double kMaxLayerCells = 1 << 24;
constexpr float kMaxTileSide = 65536;

/// A count of tiles: a whole number from 1 to kMaxLayerSide.
bool isTileCount(float value) {
    // NaN fails the first comparison, infinity the second, and a fraction such as 2.5 differs from
    // its floor.
    return value >= 1 && value <= kMaxLayerSide && std::floor(value) == value;
}

/// A size in pixels: above 0 and at most kMaxTileSide (NaN fails).
bool isTileSide(float value) {
    return value > 0 && value <= kMaxTileSide;
}

/// A margin or spacing in pixels: from 0 to kMaxTileSide (NaN fails).
bool isGap(float value) {
    return value >= 0 && value <= kMaxTileSide;
}

// Gives an empty map when the element has no <properties>. A property without a name is skipped,
// and of two with the same name the later one wins.
ValueMap readProperties(const XMLElement* owner) {
    ValueMap properties;
    const XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return properties;
    for (const XMLElement* p = list->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
        const std::string name = text(p, "name");
        if (name.empty()) continue;
        const std::string type = text(p, "type");
        // Multi-line strings are the element's text rather than a value attribute.
        std::string value = p->Attribute("value") ? text(p, "value") : (p->GetText() ? p->GetText() : "");
        // Numbers are taken from the value attribute and become 0 when it is missing or does not
        // parse. A type not listed here is kept as a string.
        if (type == "int")
            properties[name] = Value(p->IntAttribute("value"));
        else if (type == "float")
            properties[name] = Value(p->FloatAttribute("value"));
        else if (type == "bool")
            properties[name] = Value(value == "true" || value == "1");
        else
            properties[name] = Value(std::move(value));
    }
    return properties;
}

// Holds what the element readers share: the file name for log messages and the map size that a
// layer falls back on. It keeps no state between elements, so one reader serves the whole map.
class Reader {
public:
    Reader(std::string fileName, Size mapSize) : _fileName(std::move(fileName)), _mapSize(mapSize) {}

    // Returns false so that a caller can log and give up in a single return statement.
    bool fail(const char* what, const std::string& detail = std::string()) const {
        log("TMXMapInfo: \"%s\": %s%s%s", _fileName.c_str(), what, detail.empty() ? "" : " ", detail.c_str());
        return false;
    }

    /// A <tileset> element, inline or pointing at a ".tsx" file; tile properties go into tileProperties.
    bool readTileset(const XMLElement* element, const std::string& folder, TMXTilesetInfo& tileset,
                     std::map<uint32_t, ValueMap>& tileProperties) const {
        // Must be read before element is pointed at the external file's root: the first GID
        // belongs to the map's own reference to the tileset.
        tileset.firstGid = element->UnsignedAttribute("firstgid", 1);
        const std::string source = text(element, "source");
        // Declared at function level because element points into this document once a ".tsx" file
        // is loaded, and it has to outlive the last use of element.
        tinyxml2::XMLDocument external;
        std::string imageFolder = folder;
        if (!source.empty()) {
            const std::string path = resolve(folder, source);
            const std::string xml = FileUtils::instance().getStringFromFile(path);
            if (xml.empty() || external.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
                return fail("cannot read the tileset", path);
            element = external.FirstChildElement("tileset");
            if (!element) return fail("no <tileset> in", path);
            // Image names in a ".tsx" file are relative to that file. With folder "maps/" and
            // source "sets/a.tsx", an image "a.png" resolves to "maps/sets/a.png".
            imageFolder = folderOf(path);
        }
        tileset.name = text(element, "name");
        tileset.tileSize = Size(number(element, "tilewidth"), number(element, "tileheight"));
        tileset.spacing = number(element, "spacing");
        tileset.margin = number(element, "margin");
        // A tile side above 0 together with a spacing of at least 0 also keeps the divisor in
        // getRectForGID above 0.
        if (!isTileSide(tileset.tileSize.width) || !isTileSide(tileset.tileSize.height))
            return fail("a tileset has no usable tile size", tileset.name);
        if (!isGap(tileset.spacing) || !isGap(tileset.margin))
            return fail("a tileset has a negative or huge spacing or margin", tileset.name);
        const XMLElement* image = element->FirstChildElement("image");
        // The empty source is caught here because resolve would turn it into the bare folder name.
        if (!image || text(image, "source").empty()) return fail("a tileset has no image", tileset.name);
        tileset.imageSource = resolve(imageFolder, text(image, "source"));
        tileset.imageSize = Size(number(image, "width"), number(image, "height"));
        if (!FileUtils::instance().isFileExist(tileset.imageSource))
            return fail("missing tileset image", tileset.imageSource);
        for (const XMLElement* tile = element->FirstChildElement("tile"); tile;
             tile = tile->NextSiblingElement("tile")) {
            ValueMap properties = readProperties(tile);
            // Keys are GIDs of the whole map, not ids within the tileset: firstGid 101 and id 4
            // are stored under 105. Tiles without properties get no entry.
            if (!properties.empty())
                tileProperties[tileset.firstGid + tile->UnsignedAttribute("id")] = std::move(properties);
        }
        return true;
    }

    bool readLayer(const XMLElement* element, TMXLayerInfo& layer) const {
        layer.name = text(element, "name");
        // A layer that leaves out its width or height takes the map's.
        layer.layerSize =
            Size(number(element, "width", _mapSize.width), number(element, "height", _mapSize.height));
        // Has to come before the conversion to size_t below, which is undefined for a negative or
        // NaN float.
        if (!layer.hasUsableSize()) return fail("unusable layer size in layer", layer.name);
        layer.visible = element->IntAttribute("visible", 1) != 0;
        float opacity = number(element, "opacity", 1);
        // std::clamp lets NaN through, and converting NaN to an integer is undefined.
        if (std::isnan(opacity)) opacity = 1;
        // Adding 0.5 rounds to the nearest step: an opacity of 0.5 becomes 127.5 + 0.5 = 128.
        layer.opacity = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f);
        layer.offset = Vec2(number(element, "offsetx"), number(element, "offsety"));
        layer.properties = readProperties(element);
        const XMLElement* data = element->FirstChildElement("data");
        if (!data) return fail("layer without <data>", layer.name);
        if (data->FirstChildElement("chunk"))
            return fail("infinite maps are not supported, layer", layer.name);
        const size_t count =
            static_cast<size_t>(layer.layerSize.width) * static_cast<size_t>(layer.layerSize.height);
        const std::string encoding = text(data, "encoding");
        bool ok = false;
        if (encoding == "csv")
            ok = readCsv(data->GetText() ? data->GetText() : "", layer.tiles);
        else if (encoding == "base64")
            ok = readBase64(data->GetText() ? data->GetText() : "", text(data, "compression"), layer.tiles);
        else if (encoding.empty())
            ok = readTileElements(data, layer.tiles);
        else
            return fail("unknown layer encoding", encoding);
        // The decoder may already have logged a detail; this message adds which layer it was.
        if (!ok) return fail("unreadable tiles in layer", layer.name);
        // The decoders accept any number of tiles, so the count is checked here for all encodings.
        // Afterwards row * width + column is a valid index for each cell.
        if (layer.tiles.size() != count) {
            return fail("wrong tile count in layer", layer.name + " (" + std::to_string(layer.tiles.size()) +
                                                         " for " + std::to_string(count) + ")");
        }
        return true;
    }

private:
    // Reads decimal GIDs separated by commas, with blanks allowed around them. A comma after the
    // last number is accepted, "1 2" is refused, and empty text succeeds with no tiles, which
    // leaves the verdict to the count check in readLayer.
    static bool readCsv(const char* csv, std::vector<uint32_t>& tiles) {
        const char* p = csv;
        while (true) {
            while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
            if (!*p) return true;
            // strtoul would itself accept a sign and wrap "-1" to a huge value, so only a digit
            // may start a number.
            if (*p < '0' || *p > '9') return false;
            char* end = nullptr;
            // strtoul reports overflow through errno but does not clear it on success, so an old
            // error would look like a new one.
            errno = 0;
            const unsigned long gid = std::strtoul(p, &end, 10);
            // unsigned long can be wider than 32 bits, so errno alone does not catch a value above
            // 0xFFFFFFFF. Values up to that limit are legal because of the flip bits.
            if (errno || gid > 0xFFFFFFFFul) return false;
            tiles.push_back(static_cast<uint32_t>(gid));
            p = end;
            while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
            if (*p == ',')
                ++p;
            else if (*p)
                return false;
        }
    }

    // Decodes the text, inflates it when a compression is named, and reads the result as 32-bit
    // GIDs.
    bool readBase64(const char* base64, const std::string& compression, std::vector<uint32_t>& tiles) const {
        std::vector<uint8_t> bytes;
        if (!base64Decode(base64, bytes)) return fail("layer data is not base64");
        if (compression == "zlib" || compression == "gzip") {
            std::vector<uint8_t> inflated;
            std::string error;
            if (!inflateData(bytes.data(), bytes.size(), inflated, error))
                return fail("layer data cannot be inflated:", error);
            bytes = std::move(inflated);
        } else if (!compression.empty()) {
            return fail("unsupported layer compression", compression);
        }
        // A GID takes four bytes; this also keeps the i + 3 below inside the buffer.
        if (bytes.size() % 4 != 0) return false;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            // The lowest byte comes first: 05 00 00 80 gives 0x80000005, tile 5 with the
            // horizontal flip bit. Widening to uint32_t first keeps the shift by 24 out of a
            // signed int's top bit.
            tiles.push_back(uint32_t{bytes[i]} | uint32_t{bytes[i + 1]} << 8 | uint32_t{bytes[i + 2]} << 16 |
                            uint32_t{bytes[i + 3]} << 24);
        }
        return true;
    }

    // A <tile> without a gid counts as 0, an empty cell, so it still holds its place in the row.
    static bool readTileElements(const XMLElement* data, std::vector<uint32_t>& tiles) {
        for (const XMLElement* tile = data->FirstChildElement("tile"); tile;
             tile = tile->NextSiblingElement("tile"))
            tiles.push_back(tile->UnsignedAttribute("gid"));
        return true;
    }

    std::string _fileName;
    Size _mapSize;
};

}  // namespace

// The product is taken in double, where it is exact for sides up to 65,536. 65,536 x 256 is just
// within the cell limit and 65,536 x 257 is not.
bool TMXLayerInfo::hasUsableSize() const {
    return isTileCount(layerSize.width) && isTileCount(layerSize.height) &&
           static_cast<double>(layerSize.width) * layerSize.height <= kMaxLayerCells;
}

// Finds the tile's column and row from its place in the tileset. With 32-pixel tiles, spacing 2,
// margin 1 and an image 136 wide, there are (136 - 2 + 2) / 34 = 4 columns; GID 7 with firstGid 1
// has index 6, so column 2, row 1, at x = 69, y = 35.
Rect TMXTilesetInfo::getRectForGID(uint32_t gid, const Size& imagePixels) const {
    const float stepX = tileSize.width + spacing, stepY = tileSize.height + spacing;
    // Held to a count an int keeps, whatever sizes the image and the tileset give.
    const float fit = (imagePixels.width - 2 * margin + spacing) / stepX;
    // At least one column, since the count is a divisor below. NaN fails both tests and gives 1 as
    // well.
    const int columns = fit >= 1 && fit < 1e9f ? static_cast<int>(fit) : 1;
    // The GID must belong to this tileset: a masked value below firstGid would wrap around in
    // unsigned arithmetic.
    const uint32_t local = (gid & TMX_TILE_FLIPPED_MASK) - firstGid;
    const auto column = static_cast<float>(local % static_cast<uint32_t>(columns));
    const auto row = static_cast<float>(local / static_cast<uint32_t>(columns));
    return {margin + column * stepX, margin + row * stepY, tileSize.width, tileSize.height};
}

// An empty file counts as unreadable. This failure leaves the object as it was, since the reset
// happens in initWithXML.
bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    const std::string xml = FileUtils::instance().getStringFromFile(tmxFile);
    if (xml.empty()) {
        log("TMXMapInfo: cannot read the map \"%s\"", tmxFile.c_str());
        return false;
    }
    return initWithXML(xml, tmxFile);
}

// Starts from a fresh object, so a second call does not add to the first one's layers and
// tilesets. After a failure the object holds whatever was read up to that point.
bool TMXMapInfo::initWithXML(const std::string& xml, const std::string& resourcePath) {
    *this = TMXMapInfo();
    _fileName = resourcePath;
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("TMXMapInfo: \"%s\" is not well-formed XML: %s", resourcePath.c_str(), document.ErrorStr());
        return false;
    }
    const XMLElement* map = document.FirstChildElement("map");
    if (!map) {
        log("TMXMapInfo: \"%s\" has no <map>", resourcePath.c_str());
        return false;
    }
    const std::string orientation = text(map, "orientation");
    // A missing or unknown orientation is taken as orthogonal.
    _orientation = orientation == "isometric"   ? TMXOrientation::Isometric
                   : orientation == "staggered" ? TMXOrientation::Staggered
                   : orientation == "hexagonal" ? TMXOrientation::Hexagonal
                                                : TMXOrientation::Orthogonal;
    _mapSize = Size(number(map, "width"), number(map, "height"));
    _tileSize = Size(number(map, "tilewidth"), number(map, "tileheight"));
    // Checked before the Reader is built, because the map size becomes the default size of layers.
    if (!isTileCount(_mapSize.width) || !isTileCount(_mapSize.height) || !isTileSide(_tileSize.width) ||
        !isTileSide(_tileSize.height)) {
        log("TMXMapInfo: \"%s\" has no usable map or tile size", resourcePath.c_str());
        return false;
    }
    _properties = readProperties(map);

    const Reader reader(resourcePath, _mapSize);
    const std::string folder = folderOf(resourcePath);
    for (const XMLElement* element = map->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* name = element->Name();
        if (std::strcmp(name, "tileset") == 0) {
            TMXTilesetInfo tileset;
            // One unusable tileset or layer fails the whole map.
            if (!reader.readTileset(element, folder, tileset, _tileProperties)) return false;
            _tilesets.push_back(std::move(tileset));
        } else if (std::strcmp(name, "layer") == 0) {
            TMXLayerInfo layer;
            if (!reader.readLayer(element, layer)) return false;
            _layers.push_back(std::move(layer));
        }
    }
    // getTilesetForGID takes the last match and so needs ascending order. Being stable, the sort
    // keeps file order among tilesets with equal firstGid.
    std::stable_sort(
        _tilesets.begin(), _tilesets.end(),
        [](const TMXTilesetInfo& a, const TMXTilesetInfo& b) { return a.firstGid < b.firstGid; });
    return true;
}

// Picks the last tileset that starts at or before the GID: with starts 1 and 101, GID 100 gives
// the first and 101 the second. No upper end is checked. The pointer refers into _tilesets and
// ends with the next init.
const TMXTilesetInfo* TMXMapInfo::getTilesetForGID(uint32_t gid) const {
    gid &= TMX_TILE_FLIPPED_MASK;
    const TMXTilesetInfo* found = nullptr;
    for (const TMXTilesetInfo& tileset : _tilesets)
        if (tileset.firstGid <= gid) found = &tileset;
    // GID 0 marks an empty cell and has no tileset, even if one claims to start at 0.
    return gid == 0 ? nullptr : found;
}

}  // namespace engine

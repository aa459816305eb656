#pragma once

#include <cstdint>
#include <string>

#include "engine/nodes/TMXMapInfo.h"
#include "engine/scene/Node.h"

namespace engine {

class TMXLayer;

/// An orthogonal TMX map: one TMXLayer child per tile layer, in file order (z = its index), named
/// after the layer. Its content is the whole map, its origin at the bottom-left corner.
class TMXTiledMap : public Node {
public:
    /// Null (logged) when the file is missing or malformed, is not orthogonal, or names a missing
    /// tileset image.
    static TMXTiledMap* create(const std::string& tmxFile);
    /// From map XML; file names inside are relative to resourcePath's folder.
    static TMXTiledMap* createWithXML(const std::string& xml, const std::string& resourcePath);
    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& xml, const std::string& resourcePath);

    /// The layer of that name, or null.
    TMXLayer* getLayer(const std::string& layerName) const;
    /// In tiles.
    const Size& getMapSize() const { return _info.getMapSize(); }
    /// In pixels.
    const Size& getTileSize() const { return _info.getTileSize(); }
    TMXOrientation getMapOrientation() const { return _info.getOrientation(); }
    const ValueMap& getProperties() const { return _info.getProperties(); }
    /// A NONE value when the map has no such property.
    Value getProperty(const std::string& name) const;
    /// The properties of tile gid (flip bits ignored); null when it has none.
    const ValueMap* getPropertiesForGID(uint32_t gid) const;
    const TMXMapInfo& getMapInfo() const { return _info; }

private:
    bool buildLayers();

    TMXMapInfo _info;
};

}  // namespace engine

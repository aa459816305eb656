/*
 * Builds a node tree from a parsed map. Both create functions go through makeMap, and both init
 * functions run the same chain: set up the node, parse into _info, then build one child per layer.
 * Lookups afterwards read either the children or _info.
 */
#include "engine/nodes/TMXTiledMap.h"

#include "engine/nodes/TMXLayer.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Shared by both create functions: a map whose init fails is deleted and null returned, while a
// good one is autoreleased, so the caller must retain it or add it to a parent to keep it.
template <typename Init>
TMXTiledMap* makeMap(Init init) {
    auto* map = new TMXTiledMap();
    if (!init(*map)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    return makeMap([&](TMXTiledMap& map) { return map.initWithTMXFile(tmxFile); });
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& xml, const std::string& resourcePath) {
    return makeMap([&](TMXTiledMap& map) { return map.initWithXML(xml, resourcePath); });
}

bool TMXTiledMap::initWithTMXFile(const std::string& tmxFile) {
    return Node::init() && _info.initWithTMXFile(tmxFile) && buildLayers();
}

bool TMXTiledMap::initWithXML(const std::string& xml, const std::string& resourcePath) {
    return Node::init() && _info.initWithXML(xml, resourcePath) && buildLayers();
}

// Needs _info filled. A failing layer stops the build, leaving earlier children attached.
bool TMXTiledMap::buildLayers() {
    if (_info.getOrientation() != TMXOrientation::Orthogonal) {
        log("TMXTiledMap: \"%s\" is not an orthogonal map", _info.getFileName().c_str());
        return false;
    }
    const Size tiles = _info.getMapSize(), tile = _info.getTileSize();
    setContentSize(Size(tiles.width * tile.width, tiles.height * tile.height));
    int z = 0;
    for (const TMXLayerInfo& layerInfo : _info.getLayers()) {
        TMXLayer* layer = TMXLayer::create(layerInfo, _info);
        if (!layer) return false;
        // z rises with file order, so later layers draw over earlier ones.
        addChild(layer, z++, layerInfo.name);
    }
    return true;
}

// With duplicate names, the first match among the children wins.
TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    for (Node* child : getChildren()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == layerName) return layer;
    }
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
    const auto found = getProperties().find(name);
    return found == getProperties().end() ? Value() : found->second;
}

const ValueMap* TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    const auto& tiles = _info.getTileProperties();
    // Stored keys carry no flip bits.
    const auto found = tiles.find(gid & TMX_TILE_FLIPPED_MASK);
    return found == tiles.end() ? nullptr : &found->second;
}

}  // namespace engine

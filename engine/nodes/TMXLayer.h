#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/nodes/TMXMapInfo.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// One tile layer of an orthogonal map, drawn as textured quads, one batch per tileset. Tile
/// coordinates count columns from the left and rows from the top, as the map file does; the
/// layer's content spans the whole map, its origin at the bottom-left corner. A tile image larger
/// than the map's tiles stands on the bottom-left corner of its cell.
class TMXLayer : public Node {
public:
    /// Null when the layer's size does not match its tiles.
    static TMXLayer* create(const TMXLayerInfo& layer, const TMXMapInfo& map);
    bool initWithInfo(const TMXLayerInfo& layer, const TMXMapInfo& map);

    const std::string& getLayerName() const { return _layerName; }
    /// In tiles.
    const Size& getLayerSize() const { return _layerSize; }
    /// In pixels.
    const Size& getMapTileSize() const { return _mapTileSize; }
    /// The GID of the tile at tileCoordinate without its flip bits (which go to flags when given);
    /// 0 for an empty cell or a coordinate outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    /// Puts gid (with any flip bits) at tileCoordinate; 0 empties the cell. Ignored outside the layer.
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    void removeTileAt(const Vec2& tileCoordinate) { setTileGID(0, tileCoordinate); }
    /// The bottom-left corner of the cell at tileCoordinate, in the layer's space.
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;

    const ValueMap& getProperties() const { return _properties; }
    /// A NONE value when the layer has no such property.
    Value getProperty(const std::string& name) const;

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    struct TilesetBatch {
        TMXTilesetInfo tileset;
        RefPtr<Texture2D> texture;
        bool textureLoaded = false;
        std::vector<V3F_C4B_T2F_Quad> quads;
        /// One per Renderer::MAX_VERTICES / 4 quads.
        std::deque<QuadCommand> commands;
    };

    /// The cell index of tileCoordinate, or -1 outside the layer.
    long cellIndex(const Vec2& tileCoordinate) const;
    TilesetBatch* batchForGID(uint32_t gid);
    void loadTextures();
    void rebuildQuads();

    std::string _layerName;
    Size _layerSize;
    Size _mapTileSize;
    std::vector<uint32_t> _tiles;
    ValueMap _properties;
    std::deque<TilesetBatch> _batches;
    bool _quadsDirty = true;
    Color4B _builtColor;
};

}  // namespace engine

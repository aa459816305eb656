/*
 * Keeps a layer's raw tile numbers and turns them into textured quads, grouped by tileset.
 * initWithInfo checks and copies the map data; after that, draw() calls rebuildQuads when a tile
 * changed or the displayed colour or opacity differs from the last build, then queues the quads of
 * each batch in chunks. Textures load during a rebuild, in batchForGID, so a tileset that no tile
 * has needed is not loaded. The raw numbers carry flip bits, which are masked off to find the
 * tileset and applied to the texture corners.
 */
#include "engine/nodes/TMXLayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

TMXLayer* TMXLayer::create(const TMXLayerInfo& layer, const TMXMapInfo& map) {
    auto* node = new TMXLayer();
    if (!node->initWithInfo(layer, map)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TMXLayer::initWithInfo(const TMXLayerInfo& layer, const TMXMapInfo& map) {
    // This check comes before the casts below, because converting a float that size_t cannot
    // represent is undefined behaviour.
    if (!layer.hasUsableSize()) {
        log("TMXLayer: layer \"%s\" has an unusable size", layer.name.c_str());
        return false;
    }
    const size_t cells =
        static_cast<size_t>(layer.layerSize.width) * static_cast<size_t>(layer.layerSize.height);
    // One entry per cell is what lets the code that reads and writes _tiles use a cell index
    // without checking it against the vector's size.
    if (layer.tiles.size() != cells) {
        log("TMXLayer: layer \"%s\" has %zu tiles for %zu cells", layer.name.c_str(), layer.tiles.size(),
            cells);
        return false;
    }
    if (!Node::init()) return false;
    _layerName = layer.name;
    _layerSize = layer.layerSize;
    _mapTileSize = map.getTileSize();
    _tiles = layer.tiles;
    _properties = layer.properties;
    // The batches keep the map's tileset order, which batchForGID relies on.
    for (const TMXTilesetInfo& tileset : map.getTilesets()) _batches.emplace_back().tileset = tileset;
    setName(layer.name);
    setVisible(layer.visible);
    setOpacity(layer.opacity);
    setContentSize(Size(_layerSize.width * _mapTileSize.width, _layerSize.height * _mapTileSize.height));
    // The file's offset points right and down.
    setPosition(layer.offset.x, -layer.offset.y);
    _quadsDirty = true;
    return true;
}

long TMXLayer::cellIndex(const Vec2& tileCoordinate) const {
    // Rounding down rather than towards zero turns -0.5 into -1, so it is rejected instead of
    // landing in column 0. With 10 columns, (3.7, 2.2) becomes column 3, row 2 and gives 2 * 10 +
    // 3 = 23.
    const float x = std::floor(tileCoordinate.x), y = std::floor(tileCoordinate.y);
    if (x < 0 || y < 0 || x >= _layerSize.width || y >= _layerSize.height) return -1;
    return static_cast<long>(y) * static_cast<long>(_layerSize.width) + static_cast<long>(x);
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    const long index = cellIndex(tileCoordinate);
    // Outside the layer raw is 0, so the flags come out as 0 as well.
    const uint32_t raw = index < 0 ? 0 : _tiles[static_cast<size_t>(index)];
    if (flags) *flags = raw & TMX_TILE_FLIPPED_ALL;
    return raw & TMX_TILE_FLIPPED_MASK;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoordinate) {
    const long index = cellIndex(tileCoordinate);
    if (index < 0) return;
    // The number is stored with its flip bits; the quads follow at the next draw().
    _tiles[static_cast<size_t>(index)] = gid;
    _quadsDirty = true;
}

Vec2 TMXLayer::getPositionAt(const Vec2& tileCoordinate) const {
    // Rows count downwards but node space points up. With 5 rows of 32-pixel tiles, row 0 starts
    // at (5 - 1 - 0) * 32 = 128 and row 4 at 0. Coordinates outside the layer are not rejected
    // here.
    return {std::floor(tileCoordinate.x) * _mapTileSize.width,
            (_layerSize.height - 1 - std::floor(tileCoordinate.y)) * _mapTileSize.height};
}

Value TMXLayer::getProperty(const std::string& name) const {
    const auto found = _properties.find(name);
    return found == _properties.end() ? Value() : found->second;
}

TMXLayer::TilesetBatch* TMXLayer::batchForGID(uint32_t gid) {
    gid &= TMX_TILE_FLIPPED_MASK;
    TilesetBatch* found = nullptr;
    // The last batch whose first GID is not above gid wins, which needs the tilesets in ascending
    // order. With first GIDs 1 and 101, GID 100 falls to the first and 101 to the second.
    for (TilesetBatch& batch : _batches)
        if (batch.tileset.firstGid <= gid) found = &batch;
    if (!found) return nullptr;
    if (!found->textureLoaded) {
        // Loaded once, when a tile first needs it; a failed load is not retried every frame.
        found->textureLoaded = true;
        found->texture = Director::getInstance()->getTextureCache()->addImage(found->tileset.imageSource);
        // Tiles sit edge to edge: filtering would blend in the neighbouring tiles of the image.
        if (found->texture)
            found->texture->setAliasTexParameters();
        else
            log("TMXLayer: layer \"%s\" cannot load \"%s\"", _layerName.c_str(),
                found->tileset.imageSource.c_str());
    }
    // A tileset without a texture gives null, and rebuildQuads then leaves its tiles out.
    return found->texture ? found : nullptr;
}

void TMXLayer::rebuildQuads() {
    // Only the quads are dropped; textures and commands stay for reuse.
    for (TilesetBatch& batch : _batches) batch.quads.clear();
    const size_t columns = static_cast<size_t>(_layerSize.width),
                 rows = static_cast<size_t>(_layerSize.height);
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B& tint = getDisplayedColor();
    // Rows run from the top down, so within a batch a tall tile's quad comes before those of the
    // rows below it.
    for (size_t y = 0; y < rows; ++y) {
        for (size_t x = 0; x < columns; ++x) {
            const uint32_t raw = _tiles[y * columns + x];
            if ((raw & TMX_TILE_FLIPPED_MASK) == 0) continue;
            TilesetBatch* batch = batchForGID(raw);
            if (!batch) continue;
            const Texture2D& texture = *batch->texture;
            const float width = static_cast<float>(texture.getPixelsWide());
            const float height = static_cast<float>(texture.getPixelsHigh());
            const Rect source = batch->tileset.getRectForGID(raw, Size(width, height));
            const Rect dest(getPositionAt(Vec2(static_cast<float>(x), static_cast<float>(y))),
                            batch->tileset.tileSize);

            // Texture corners in the order tl, tr, bl, br; flips permute them.
            Tex2F uv[4] = {{source.getMinX() / width, source.getMinY() / height},
                           {source.getMaxX() / width, source.getMinY() / height},
                           {source.getMinX() / width, source.getMaxY() / height},
                           {source.getMaxX() / width, source.getMaxY() / height}};
            // The diagonal swap must come before the other two. Diagonal plus horizontal turns tl,
            // tr, bl, br into tl, bl, tr, br and then bl, tl, br, tr: the image's top-left corner
            // ends up at the top right, a quarter turn clockwise.
            if (raw & TMX_TILE_DIAGONAL_FLAG) std::swap(uv[1], uv[2]);
            if (raw & TMX_TILE_HORIZONTAL_FLAG) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
            if (raw & TMX_TILE_VERTICAL_FLAG) std::swap(uv[0], uv[2]), std::swap(uv[1], uv[3]);

            // Premultiplied textures need the colour scaled by the opacity too: a white tint at
            // opacity 128 gives 128, 128, 128, 128, otherwise 255, 255, 255, 128.
            const float scale = texture.hasPremultipliedAlpha() ? opacity : 1;
            const Color4B color(static_cast<uint8_t>(std::lround(tint.r * scale)),
                                static_cast<uint8_t>(std::lround(tint.g * scale)),
                                static_cast<uint8_t>(std::lround(tint.b * scale)),
                                static_cast<uint8_t>(std::lround(255 * opacity)));
            V3F_C4B_T2F_Quad quad;
            quad.tl = {Vec3(dest.getMinX(), dest.getMaxY(), 0), color, uv[0]};
            quad.tr = {Vec3(dest.getMaxX(), dest.getMaxY(), 0), color, uv[1]};
            quad.bl = {Vec3(dest.getMinX(), dest.getMinY(), 0), color, uv[2]};
            quad.br = {Vec3(dest.getMaxX(), dest.getMinY(), 0), color, uv[3]};
            batch->quads.push_back(quad);
        }
    }
    _quadsDirty = false;
}

void TMXLayer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer) return;
    const Color4B tint(getDisplayedColor(), getDisplayedOpacity());
    // Moving the layer needs no rebuild, because the quads are in the layer's own space and
    // transform goes to the commands. The first draw() builds because _quadsDirty starts out true.
    if (_quadsDirty || tint != _builtColor) {
        rebuildQuads();
        _builtColor = tint;
    }
    for (TilesetBatch& batch : _batches) {
        if (batch.quads.empty()) continue;
        // The texture cannot be null here, since rebuildQuads adds quads only to batches that have
        // one.
        const BlendFunc blend = batch.texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
        const size_t perCommand = Renderer::MAX_VERTICES / 4;
        size_t used = 0;
        // If perCommand were 1000, 2500 quads would take three commands of 1000, 1000 and 500.
        for (size_t first = 0; first < batch.quads.size(); first += perCommand, ++used) {
            // Commands are reused from draw to draw and added only when short. The renderer gets
            // their addresses, and growing a deque at its end leaves existing elements in place,
            // which a vector would not guarantee.
            if (used == batch.commands.size()) batch.commands.emplace_back();
            QuadCommand& command = batch.commands[used];
            command.init(_globalZOrder, batch.texture->getName(), nullptr, blend, batch.quads.data() + first,
                         std::min(perCommand, batch.quads.size() - first), transform);
            renderer->addCommand(&command);
        }
    }
}

}  // namespace engine

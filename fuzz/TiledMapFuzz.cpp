// Reads any text as a tiled map, reads and sets tiles at its corners and shows it for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/nodes/TMXLayer.h"
#include "engine/nodes/TMXTiledMap.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::TMXTiledMap* map = engine::TMXTiledMap::createWithXML(xml, "fuzz.tmx");
    if (!map) return 0;
    for (engine::Node* child : map->getChildren()) {
        auto* layer = dynamic_cast<engine::TMXLayer*>(child);
        // A map may have children that are not tile layers; these have no cells to read.
        if (!layer) continue;
        const engine::Size cells = layer->getLayerSize();
        // The four corner cells, then one position past the far corner and one before the origin.
        // In a 10 x 8 layer the last cell is (9, 7), while (10, 8) and (-1, -1) lie outside.
        const engine::Vec2 corners[] = {{0, 0},
                                        {cells.width - 1, 0},
                                        {0, cells.height - 1},
                                        {cells.width - 1, cells.height - 1},
                                        {cells.width, cells.height},
                                        {-1, -1}};
        for (const engine::Vec2& at : corners) {
            uint32_t flags = 0;
            const uint32_t gid = layer->getTileGIDAt(at, &flags);
            // Puts back the tile just read, with the flags that came apart from its number joined
            // on again.
            layer->setTileGID(gid | flags, at);
            layer->getPositionAt(at);
        }
        map->getPropertiesForGID(layer->getTileGIDAt(engine::Vec2(0, 0)));
    }
    // Comes after the edits, so the frames draw the layers with their rewritten tiles.
    fuzz::show(map);
    return 0;
}

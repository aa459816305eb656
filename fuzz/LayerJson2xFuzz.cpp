// Builds a 2.x scene-file layer from any text, shows it and plays its timeline for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/scene/Json.h"
#include "framework/scene/KQLayerJson2x.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::unique_ptr<JsonDocument> document =
        JsonDocument::parse(reinterpret_cast<const char*>(data), size, "game/json/fuzz.json");
    if (!document) return 0;
    auto* layer = new KQLayerJson2x();
    if (!layer->initFromJson(document->root(), "game/json/fuzz.json")) {
        delete layer;
        return 0;
    }
    layer->autorelease();
    fuzz::exercise(layer);
    return 0;
}

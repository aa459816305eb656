// Builds a 1.x scene-file layer from any text, shows it and plays its animations for a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/scene/Json.h"
#include "framework/scene/KQLayerJson1x.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::unique_ptr<JsonDocument> document =
        JsonDocument::parse(reinterpret_cast<const char*>(data), size, "game/json/fuzz.json");
    if (document) fuzz::exercise(KQLayerJson1x::createWithJson(document->root(), "game/json/fuzz.json"));
    return 0;
}

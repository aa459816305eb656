// Reads any text as a skeleton atlas and looks up each of its regions by name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/skeleton/Atlas.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const engine::RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::createFromText(
        std::string_view(reinterpret_cast<const char*>(data), size), "game/skeleton/");
    if (atlas)
        for (const auto& region : atlas->getRegions()) atlas->findRegion(region->name);
    // The preloader's scan of the same text for page pictures.
    const std::string path = fuzz::writeScratchFile("fuzz.atlas", data, size);
    PreloadJsonResourceInfo pages;
    KQLayerJsonPreload::parseAtlasFile(path.c_str(), &pages);
    return 0;
}

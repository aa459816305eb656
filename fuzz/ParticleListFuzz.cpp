// Reads any bytes as a particle property list, starts the particle system and runs it for a few
// frames.
#include <cstddef>
#include <cstdint>

#include "engine/image/ParticleConfig.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const engine::ValueMap dictionary =
        engine::FileUtils::instance().getValueMapFromData(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    if (config.initWithDictionary(dictionary, "particles/fuzz.plist"))
        fuzz::show(engine::ParticleSystemQuad::create(config));
    return 0;
}

// Reads any bytes as a sprite-sheet property list and cuts its frames from a texture.
#include <cstddef>
#include <cstdint>

#include "engine/image/SpriteSheetData.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const engine::ValueMap dictionary =
        engine::FileUtils::instance().getValueMapFromData(reinterpret_cast<const char*>(data), size);
    engine::SpriteSheetData sheet;
    sheet.initWithDictionary(dictionary, "sheets/fuzz.plist");
    // Through the frame cache too, on a file of the sample pack's picture.
    const std::string path = fuzz::writeScratchFile("fuzz_sheet.plist", data, size);
    engine::SpriteFrameCache* frames = engine::Director::getInstance()->getSpriteFrameCache();
    frames->addSpriteFramesWithFile(path, "demo/demo_sheet.png");
    frames->removeSpriteFrames();
    return 0;
}

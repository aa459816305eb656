// Decodes any bytes as a picture (PNG or JPEG), with and without premultiplied alpha.
#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setEchoToStderr(false);
    for (const bool premultiply : {true, false}) {
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();
        if (image->initWithImageData(data, size, premultiply)) image->hasAlpha();
    }
    return 0;
}

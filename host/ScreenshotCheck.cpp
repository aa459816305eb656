// Checks a screenshot for the host's smoke test: the file decodes and is not one flat colour.
#include <cstdio>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s screenshot.png\n", argv[0]);
        return 2;
    }
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the handle holds the only reference
    if (!image->initWithImageFile(argv[1], false)) {
        std::fprintf(stderr, "%s: not a readable picture\n", argv[1]);
        return 1;
    }
    const uint8_t* data = image->getData();
    const size_t pixels = static_cast<size_t>(image->getWidth()) * image->getHeight();
    size_t differing = 0;
    for (size_t i = 1; i < pixels; ++i)
        if (std::memcmp(data + i * 4, data, 4) != 0) ++differing;
    std::printf("%s: %d x %d, %zu of %zu pixels differ from the first\n", argv[1], image->getWidth(),
                image->getHeight(), differing, pixels);
    // A drawn scene has plenty of colours; a blank (or cleared-only) frame has one.
    return differing * 10 >= pixels ? 0 : 1;
}

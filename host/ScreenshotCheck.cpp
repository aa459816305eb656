// Checks a screenshot for the host's smoke tests: the file decodes and, unless --readable is given, is
// not one flat colour.
#include <cstdio>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

int main(int argc, char** argv) {
    const bool readableOnly = argc == 3 && std::strcmp(argv[1], "--readable") == 0;
    if (argc != 2 && !readableOnly) {
        std::fprintf(stderr, "usage: %s [--readable] screenshot.png\n", argv[0]);
        return 2;
    }
    const char* file = argv[argc - 1];
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the handle holds the only reference
    if (!image->initWithImageFile(file, false)) {
        std::fprintf(stderr, "%s: not a readable picture\n", file);
        return 1;
    }
    if (readableOnly) return 0;
    const uint8_t* data = image->getData();
    const size_t pixels = static_cast<size_t>(image->getWidth()) * image->getHeight();
    size_t differing = 0;
    for (size_t i = 1; i < pixels; ++i)
        if (std::memcmp(data + i * 4, data, 4) != 0) ++differing;
    std::printf("%s: %d x %d, %zu of %zu pixels differ from the first\n", file, image->getWidth(),
                image->getHeight(), differing, pixels);
    // A drawn scene has plenty of colours; a blank (or cleared-only) frame has one.
    return differing * 10 >= pixels ? 0 : 1;
}

/*
 * Reads single pixels back from a frame or an image, and writes small PNGs for tests to load. A
 * read out of range records a non-fatal failure and returns a colour, so the test carries on.
 */
#include "tests/support/FramePixels.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"
#include "engine/render/GLView.h"

namespace enginetest {

engine::Color4B framePixel(const engine::GLView& view, int x, int y) {
    std::vector<uint8_t> pixel = view.readPixels(x, y, 1, 1);
    if (pixel.size() != 4) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the frame";
        return engine::Color4B(0, 0, 0, 0);
    }
    return engine::Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

engine::Color4B imagePixel(const engine::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") outside the " << image.getWidth() << " x "
                      << image.getHeight() << " image";
        return engine::Color4B(0, 0, 0, 0);
    }
    // Four bytes per pixel, rows without padding: in an image 4 wide, pixel (1, 2) starts at byte
    // (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

bool writeTestPng(const std::string& path, int width, int height,
                  const std::vector<engine::Color4B>& pixelsTopFirst) {
    std::vector<uint8_t> bytes;
    // Flattened to RGBA bytes in the given order; a 2 x 2 image needs 4 colours, giving 16 bytes.
    for (engine::Color4B c : pixelsTopFirst) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();  // the handle holds the only reference
    return image->initWithRawData(bytes.data(), bytes.size(), width, height) &&
           image->saveToFile(path, false);
}

bool runningUnderCI() {
    const char* ci = std::getenv("CI");
    // Only the exact text "true" counts; unset, "1" or "TRUE" means no CI.
    return ci && std::strcmp(ci, "true") == 0;
}

}  // namespace enginetest

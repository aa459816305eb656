/*
 * Works on RGBA pixels in place: alpha premultiplication, single pixel access and a flood fill
 * bounded by border colours. fillColor() keeps its pending seeds in a vector used as a stack, so a
 * large area needs no recursion. For each seed it fills the run to both sides, then lets
 * searchNewSeed() look for unfilled runs in the rows above and below.
 */
#include "framework/scene/KQGraphics.h"

#include <algorithm>
#include <cstdlib>

#include "engine/image/Image.h"

namespace {

using engine::Color4B;

// The row offset is computed in size_t so that a large image does not overflow int. At width 100,
// pixel (3, 2) starts at byte (200 + 3) * 4 = 812.
uint8_t* pixelAt(engine::Image* image, int x, int y) {
    return image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
}

// The sum runs from 0 to 1020. (10, 20, 30, 255) against (12, 17, 30, 250) gives 2 + 3 + 0 + 5 =
// 10, a border at tolerance 10 but not at 9.
int colourDifference(const uint8_t* pixel, const Color4B& colour) {
    return std::abs(pixel[0] - colour.r) + std::abs(pixel[1] - colour.g) + std::abs(pixel[2] - colour.b) +
           std::abs(pixel[3] - colour.a);
}

bool matchesBorder(const uint8_t* pixel, const std::vector<Color4B>& borders, int tolerance) {
    return std::any_of(borders.begin(), borders.end(),
                       [&](const Color4B& border) { return colourDifference(pixel, border) <= tolerance; });
}

void setPixel(uint8_t* pixel, const Color4B& colour) {
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
    pixel[3] = colour.a;
}

size_t pixelCount(const engine::Image* image) {
    return static_cast<size_t>(image->getWidth()) * image->getHeight();
}

}  // namespace

void KQGraphics::blendAlpha(engine::Image* image) {
    uint8_t* pixel = image->getData();
    for (size_t i = 0, count = pixelCount(image); i < count; ++i, pixel += 4) {
        const float f = pixel[3] / 255.0f;
        // Truncation loses detail: 200 at alpha 128 becomes 100, and unblendAlpha() brings back
        // 199.
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(pixel[c] * f);
    }
}

void KQGraphics::unblendAlpha(engine::Image* image) {
    uint8_t* pixel = image->getData();
    for (size_t i = 0, count = pixelCount(image); i < count; ++i, pixel += 4) {
        if (pixel[3] == 0) continue;  // nothing to divide by: the pixel carries no colour
        const float f = pixel[3] / 255.0f;
        // The cap matters for a channel above its alpha: 200 at alpha 100 gives 510, which does
        // not fit a byte.
        for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(std::min(pixel[c] / f, 255.0f));
    }
}

Color4B KQGraphics::getImagePointColor(const engine::Image* image, int x, int y) {
    Color4B colour;
    getImagePointColor(image, x, y, colour);
    return colour;
}

void KQGraphics::getImagePointColor(const engine::Image* image, int x, int y, Color4B& colour) {
    const uint8_t* pixel = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4;
    colour = Color4B(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void KQGraphics::setImagePointColor(engine::Image* image, int x, int y, const Color4B& colour) {
    setPixel(pixelAt(image, x, y), colour);
}

void KQGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const Color4B& fillColour,
                           const std::vector<Color4B>& borderColours, int tolerance) {
    const int width = image->getWidth();
    const int height = image->getHeight();
    // Also keeps std::clamp valid, which needs a lower bound no greater than the upper one.
    if (width <= 0 || height <= 0) return;
    std::vector<engine::Vec2> seeds{engine::Vec2(std::clamp(seed.x, 0.0f, static_cast<float>(width - 1)),
                                                 std::clamp(seed.y, 0.0f, static_cast<float>(height - 1)))};
    while (!seeds.empty()) {
        const engine::Vec2 next = seeds.back();
        seeds.pop_back();
        const int x = static_cast<int>(next.x);
        const int y = static_cast<int>(next.y);
        // The runs test only against the borders: pixels that already have the fill colour are set again.
        int left = 0;
        for (int n = x - 1; n >= 1; --n, ++left) {
            uint8_t* pixel = pixelAt(image, n, y);
            if (matchesBorder(pixel, borderColours, tolerance)) break;
            setPixel(pixel, fillColour);
        }
        int right = 0;
        for (int n = x; n <= width - 2; ++n, ++right) {
            uint8_t* pixel = pixelAt(image, n, y);
            if (matchesBorder(pixel, borderColours, tolerance)) break;
            setPixel(pixel, fillColour);
        }
        // Example: a seed at x = 4 with borders at 2 and 7 gives left = 1 and right = 3, so the
        // run is 3 to 6. right counts the seed's own pixel, hence the - 1.
        const int xLeft = std::max(x - left, 0);
        const int xRight = std::min(x + right - 1, width - 1);
        searchNewSeed(image, seeds, xLeft, xRight, y - 1, fillColour, borderColours, tolerance);
        searchNewSeed(image, seeds, xLeft, xRight, y + 1, fillColour, borderColours, tolerance);
    }
}

void KQGraphics::fillColor(engine::Image* image, const engine::Vec2& seed, const Color4B& fillColour,
                           const Color4B& borderColour, int tolerance) {
    fillColor(image, seed, fillColour, std::vector<Color4B>{borderColour}, tolerance);
}

void KQGraphics::searchNewSeed(engine::Image* image, std::vector<engine::Vec2>& seeds, int xLeft, int xRight,
                               int y, const Color4B& fillColour, const std::vector<Color4B>& borderColours,
                               int tolerance) {
    if (y <= 0 || y >= image->getHeight() - 1) return;
    bool inRun = false;
    for (int x = xLeft; x <= xRight; ++x) {
        const uint8_t* pixel = pixelAt(image, x, y);
        // Leaving out the fill colour is what ends the fill: the image itself records what is
        // done, and a finished run is not pushed again.
        const bool fillable =
            colourDifference(pixel, fillColour) != 0 && !matchesBorder(pixel, borderColours, tolerance);
        // One seed per run is enough, as fillColor() spreads from it both ways. With 3, 4, 7 and 8
        // fillable between 3 and 8, x = 5 pushes 4 and the check after the loop pushes 8.
        if (inRun && !fillable) seeds.emplace_back(static_cast<float>(x - 1), static_cast<float>(y));
        inRun = fillable;
    }
    if (inRun) seeds.emplace_back(static_cast<float>(xRight), static_cast<float>(y));
}

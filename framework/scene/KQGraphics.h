#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Image;
}

/// Direct work on the pixels of an RGBA8888 image in memory (4 bytes per pixel, rows without padding,
/// row 0 first): premultiplying alpha and undoing it, single pixels, and a scan-line seed flood fill.
/// The pixel functions do not check coordinates: callers keep x in [0, width) and y in [0, height).
class KQGraphics {
public:
    KQGraphics() = delete;

    /// Multiplies red, green and blue of every pixel by alpha / 255 (truncated); alpha stays.
    static void blendAlpha(engine::Image* image);
    /// Divides red, green and blue of every pixel by alpha / 255 (truncated, at most 255); a pixel of
    /// alpha 0 stays as it is.
    static void unblendAlpha(engine::Image* image);

    static engine::Color4B getImagePointColor(const engine::Image* image, int x, int y);
    static void getImagePointColor(const engine::Image* image, int x, int y, engine::Color4B& colour);
    static void setImagePointColor(engine::Image* image, int x, int y, const engine::Color4B& colour);

    /// Flood fills from seed (clamped into the image) with fillColour, stopping at pixels whose summed
    /// channel difference to any border colour is at most tolerance. Column 0, the last column, and the
    /// first and last row are reached only from a seed that lies in them.
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fillColour,
                          const std::vector<engine::Color4B>& borderColours, int tolerance);
    static void fillColor(engine::Image* image, const engine::Vec2& seed, const engine::Color4B& fillColour,
                          const engine::Color4B& borderColour, int tolerance);

    /// The fill's step for one row: pushes onto seeds the rightmost pixel of every run of fillable pixels
    /// (not yet the fill colour, matching no border colour) between xLeft and xRight. The first and the
    /// last row are never searched.
    static void searchNewSeed(engine::Image* image, std::vector<engine::Vec2>& seeds, int xLeft, int xRight,
                              int y, const engine::Color4B& fillColour,
                              const std::vector<engine::Color4B>& borderColours, int tolerance);
};

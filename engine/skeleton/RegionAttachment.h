#pragma once

#include <array>
#include <string>

#include "engine/base/Color.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Attachment.h"

namespace engine::skeleton {

class Bone;

/// A textured rectangle placed in its bone's space. Corners are kept in the order bottom-left,
/// upper-left, upper-right, bottom-right, as (x, y) pairs.
class RegionAttachment : public Attachment {
public:
    static constexpr int kCornerCount = 4;

    RegionAttachment(std::string name, std::string path);

    const std::string& getPath() const { return _path; }

    // Placement in the bone's space; call updateOffset after changing it.
    float getX() const { return _x; }
    void setX(float x) { _x = x; }
    float getY() const { return _y; }
    void setY(float y) { _y = y; }
    float getRotation() const { return _rotation; }
    void setRotation(float degrees) { _rotation = degrees; }
    float getScaleX() const { return _scaleX; }
    void setScaleX(float scale) { _scaleX = scale; }
    float getScaleY() const { return _scaleY; }
    void setScaleY(float scale) { _scaleY = scale; }
    float getWidth() const { return _width; }
    void setWidth(float width) { _width = width; }
    float getHeight() const { return _height; }
    void setHeight(float height) { _height = height; }

    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

    /// Shows region of atlas (retained): takes its texture coordinates, sizes and trim offsets.
    void setRegion(RefPtr<Atlas> atlas, const AtlasRegion& region);
    /// Null until setRegion.
    const AtlasRegion* getRegion() const { return _region; }
    const AtlasPage* getPage() const { return _region ? _region->page : nullptr; }

    float getRegionOffsetX() const { return _regionOffsetX; }
    float getRegionOffsetY() const { return _regionOffsetY; }
    float getRegionWidth() const { return _regionWidth; }
    float getRegionHeight() const { return _regionHeight; }
    float getRegionOriginalWidth() const { return _regionOriginalWidth; }
    float getRegionOriginalHeight() const { return _regionOriginalHeight; }

    /// Recomputes the corners from the placement and the region's trim: the kept part of the picture
    /// is laid over the untrimmed width x height rectangle, scaled, rotated and moved to (x, y).
    void updateOffset();
    /// Corners in the bone's space.
    const std::array<float, 2 * kCornerCount>& getOffset() const { return _offset; }
    /// Texture coordinates of the corners.
    const std::array<float, 2 * kCornerCount>& getUVs() const { return _uvs; }
    /// Corners in skeleton space through bone's world transform.
    void computeWorldVertices(const Bone& bone, float* worldVertices) const;

private:
    std::string _path;
    float _x = 0, _y = 0, _rotation = 0;
    float _scaleX = 1, _scaleY = 1;
    float _width = 0, _height = 0;
    Color4F _color;

    RefPtr<Atlas> _atlas;
    const AtlasRegion* _region = nullptr;
    float _regionOffsetX = 0, _regionOffsetY = 0;
    float _regionWidth = 0, _regionHeight = 0;
    float _regionOriginalWidth = 0, _regionOriginalHeight = 0;

    std::array<float, 2 * kCornerCount> _offset{};
    std::array<float, 2 * kCornerCount> _uvs{};
};

}  // namespace engine::skeleton

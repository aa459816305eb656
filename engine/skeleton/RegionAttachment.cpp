/*
 * Turns a placement and an atlas region into four corners and four texture coordinate pairs, in
 * matching corner order. setRegion and the setters only store the values the corners depend on, so
 * updateOffset has to follow them, and computeWorldVertices then carries the stored corners
 * through the bone.
 */
#include "engine/skeleton/RegionAttachment.h"

#include <cmath>

#include "engine/skeleton/Bone.h"

namespace engine::skeleton {

RegionAttachment::RegionAttachment(std::string name, std::string path)
    : Attachment(std::move(name), AttachmentType::Region), _path(std::move(path)) {}

void RegionAttachment::setRegion(RefPtr<Atlas> atlas, const AtlasRegion& region) {
    _atlas = std::move(atlas);
    _region = &region;
    _regionOffsetX = static_cast<float>(region.offsetX);
    _regionOffsetY = static_cast<float>(region.offsetY);
    _regionWidth = static_cast<float>(region.width);
    _regionHeight = static_cast<float>(region.height);
    _regionOriginalWidth = static_cast<float>(region.originalWidth);
    _regionOriginalHeight = static_cast<float>(region.originalHeight);

    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (region.rotate) {
        // Stored turned counter-clockwise: the picture's bottom-left corner lies at the page's bottom-right.
        _uvs = {u2, v2, u, v2, u, v, u2, v};
    } else {
        _uvs = {u, v2, u, v, u2, v, u2, v2};
    }
}

// Example: a picture 100 wide, trimmed to 60 at offset 20 and shown 50 wide at scale 1, has
// scaleWidth 0.5, so localX = -25 + 10 = -15 and localX2 = -15 + 30 = 15. An original size of 0
// gives scale 0 instead of a division by zero.
void RegionAttachment::updateOffset() {
    const float scaleWidth = _regionOriginalWidth != 0 ? _width / _regionOriginalWidth * _scaleX : 0;
    const float scaleHeight = _regionOriginalHeight != 0 ? _height / _regionOriginalHeight * _scaleY : 0;
    const float localX = -_width / 2 * _scaleX + _regionOffsetX * scaleWidth;
    const float localY = -_height / 2 * _scaleY + _regionOffsetY * scaleHeight;
    const float localX2 = localX + _regionWidth * scaleWidth;
    const float localY2 = localY + _regionHeight * scaleHeight;

    const float radians = _rotation * 3.14159265358979f / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float corners[2 * kCornerCount] = {localX,  localY,  localX,  localY2,
                                             localX2, localY2, localX2, localY};
    for (int i = 0; i < kCornerCount; ++i) {
        const float cx = corners[2 * i], cy = corners[2 * i + 1];
        // The move comes after the turn, so the rectangle rotates about its untrimmed centre,
        // which ends up at (x, y).
        _offset[2 * i] = cx * cosine - cy * sine + _x;
        _offset[2 * i + 1] = cx * sine + cy * cosine + _y;
    }
}

// worldVertices must have room for 8 floats.
void RegionAttachment::computeWorldVertices(const Bone& bone, float* worldVertices) const {
    for (int i = 0; i < kCornerCount; ++i) {
        Vec2 world = bone.localToWorld(Vec2(_offset[2 * i], _offset[2 * i + 1]));
        worldVertices[2 * i] = world.x;
        worldVertices[2 * i + 1] = world.y;
    }
}

}  // namespace engine::skeleton

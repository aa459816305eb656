/*
 * Maps a mesh's texture coordinates from its picture to the atlas page. Both setters end in
 * updateUVs, so the region and the coordinates may be set in either order.
 */
#include "engine/skeleton/MeshAttachment.h"

namespace engine::skeleton {

MeshAttachment::MeshAttachment(std::string name, std::string path)
    : VertexAttachment(std::move(name), AttachmentType::Mesh), _path(std::move(path)) {}

void MeshAttachment::setRegionUVs(std::vector<float> uvs) {
    _regionUVs = std::move(uvs);
    updateUVs();
}

void MeshAttachment::setRegion(RefPtr<Atlas> atlas, const AtlasRegion& region) {
    _atlas = std::move(atlas);
    _region = &region;
    updateUVs();
}

void MeshAttachment::updateUVs() {
    _uvs.assign(_regionUVs.size(), 0.0f);
    if (!_region) return;
    const AtlasRegion& region = *_region;
    const float spanU = region.u2 - region.u, spanV = region.v2 - region.v;
    for (size_t i = 0; i + 1 < _regionUVs.size(); i += 2) {
        const float ru = _regionUVs[i], rv = _regionUVs[i + 1];
        if (region.rotate) {
            // Stored turned counter-clockwise: the picture's right runs up the page, its bottom to the right.
            _uvs[i] = region.u + rv * spanU;
            // With u = 0.5, u2 = 0.7, v = 0.2 and v2 = 0.6, the point ru = 0.25, rv = 0.5 lands at
            // (0.6, 0.5).
            _uvs[i + 1] = region.v2 - ru * spanV;
        } else {
            _uvs[i] = region.u + ru * spanU;
            _uvs[i + 1] = region.v + rv * spanV;
        }
    }
}

}  // namespace engine::skeleton

/*
 * Places an attachment's points in skeleton space through a bone.
 */
#include "engine/skeleton/VertexAttachment.h"

#include "engine/skeleton/Bone.h"

namespace engine::skeleton {

void VertexAttachment::computeWorldVertices(const Bone& bone, float* worldVertices) const {
    // An odd float at the end is passed over, so whole pairs alone are written.
    for (size_t i = 0; i + 1 < _vertices.size(); i += 2) {
        Vec2 world = bone.localToWorld(Vec2(_vertices[i], _vertices[i + 1]));
        worldVertices[i] = world.x;
        worldVertices[i + 1] = world.y;
    }
}

}  // namespace engine::skeleton

/*
 * Takes ownership of one parsed mesh, measures its box once at init, and derives the posed box
 * from that stored box on request.
 */
#include "engine/3d/Mesh.h"

#include <utility>

namespace engine {

Mesh* Mesh::create(MeshData data) {
    return createAutoreleased<Mesh>(std::move(data));
}

bool Mesh::init(MeshData data) {
    if (data.indices.size() < 3 || data.vertices.empty()) return false;
    // Moved in only after the check, so a rejected init leaves the members untouched.
    _data = std::move(data);
    _localBox.reset();
    for (const MeshVertex& vertex : _data.vertices) _localBox.updateMinMax(vertex.position);
    return true;
}

AABB Mesh::getAABB() const {
    AABB box = _localBox;
    if (!_transform.isIdentity()) box.transform(_transform);
    return box;
}

}  // namespace engine

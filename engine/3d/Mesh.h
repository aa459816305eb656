#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/3d/AABB.h"
#include "engine/3d/ObjLoader.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One named part of a 3D sprite's model: its triangles in model space, an optional texture, a
/// visibility flag and a pose (a model-space transform that animations set).
class Mesh : public Ref {
public:
    /// An autoreleased mesh; null when data holds no triangle.
    static Mesh* create(MeshData data);
    bool init(MeshData data);

    const std::string& getName() const { return _data.name; }
    /// The material the model file gave the mesh; empty when none.
    const std::string& getMaterial() const { return _data.material; }
    const std::vector<MeshVertex>& getVertices() const { return _data.vertices; }
    const std::vector<uint16_t>& getIndices() const { return _data.indices; }

    /// A hidden mesh is neither drawn nor counted in its sprite's box.
    void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    /// Null draws the mesh in its sprite's colour alone.
    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }

    /// The pose, applied to the vertices before the sprite's own transform; identity at start.
    void setTransform(const Mat4& transform) { _transform = transform; }
    const Mat4& getTransform() const { return _transform; }

    /// The box of the vertices as they were read.
    const AABB& getLocalAABB() const { return _localBox; }
    /// The box of the posed vertices' box corners, in model space.
    AABB getAABB() const;

private:
    MeshData _data;
    AABB _localBox;
    RefPtr<Texture2D> _texture;
    Mat4 _transform;
    bool _visible = true;
};

}  // namespace engine

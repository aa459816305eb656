#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/3d/AABB.h"
#include "engine/3d/Mesh.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/render/CustomCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// A node that draws a model's meshes with depth testing.
///
/// Transform: the sprite keeps the node's 2D transform and adds a z position, rotations about x
/// and y and a z scale. Its node-to-parent matrix is
///     T(x, y, positionZ) * R2D * Ry * Rx * S(scaleX, scaleY, scaleZ) * K * T(-anchor)
/// where R2D is the node's rotation (and rotation skews) about z, K its skew and the anchor the
/// node's anchor in points; with no x/y rotation and z position 0 its x/y part is exactly the
/// node's 2D transform. The 2D parent chain stays affine; the sprite's draw (and its children)
/// get parent model-view * this matrix, so a 3D sprite inside 2D layers moves with them and
/// children of a 3D sprite draw in its 3D space. The anchor is (0, 0) unless set, which puts the
/// model's origin at the node's position; rotations and scales pivot about that origin.
///
/// Each visible mesh draws with model-view * its pose, the renderer's projection and depth
/// testing on, in one custom command at the node's global z order. The depth buffer is shared by
/// the 3D sprites of a frame (2D drawing neither tests nor writes it), so 3D sprites hide each
/// other by depth whatever their draw order.
class Sprite3D : public Node {
public:
    /// An autoreleased sprite with the model's meshes; null when the model does not load.
    static Sprite3D* create(const std::string& modelPath);
    /// The same, then every mesh gets the texture (a texture that does not load leaves the
    /// model's own, with a log line).
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);

    /// Loads a Wavefront OBJ model (see ObjLoader) found through the search paths, giving each
    /// mesh its material's texture (a texture that does not load leaves the mesh untextured, with a
    /// log line). False (logged) when the model does not load; the sprite then keeps what it had.
    virtual bool initWithFile(const std::string& modelPath);
    /// The path given to the last successful initWithFile.
    const std::string& getModelPath() const { return _modelPath; }

    /// Gives every mesh the texture of this file; false (logged) when it does not load, leaving
    /// the meshes' textures alone.
    bool setTexture(const std::string& texturePath);
    /// Gives every mesh this texture (null removes the textures).
    void setTexture(Texture2D* texture);

    const std::vector<RefPtr<Mesh>>& getMeshes() const { return _meshes; }
    size_t getMeshCount() const { return _meshes.size(); }
    /// Null when index is out of range.
    Mesh* getMeshByIndex(size_t index) const;
    /// The first mesh of that name, or null.
    Mesh* getMeshByName(const std::string& name) const;

    /// The box of the visible meshes as posed, in model space; empty when none is visible.
    AABB getAABB() const;
    /// The parent-space x/y extent of getAABB() through the node-to-parent matrix; a zero-sized
    /// rectangle at the node's origin when no mesh is visible.
    Rect getBoundingBox() const override;

    void setPositionZ(float z) { _positionZ = z; }
    float getPositionZ() const { return _positionZ; }
    void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }
    /// Euler angles in degrees, counter-clockwise about x, y and z; z is the node's rotation with
    /// the sign turned (node rotations run clockwise).
    void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return Vec3(_rotation3DX, _rotation3DY, -_rotationX); }
    using Node::setScale;
    /// A uniform scale sets z as well.
    void setScale(float scale) override;
    void setScaleZ(float scaleZ) { _scaleZ = scaleZ; }
    float getScaleZ() const { return _scaleZ; }

    /// The node-to-parent matrix described above.
    Mat4 getNodeToParentTransform3D() const;
    /// Through every ancestor to the root (ancestors that are 3D sprites with their 3D matrix); the
    /// matrix for hit tests, where Node::getNodeToWorldTransform() knows only the 2D parts.
    Mat4 getNodeToWorldTransform3D() const;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    void drawMeshes(Renderer& renderer, const Mat4& modelView) const;

    std::string _modelPath;
    std::vector<RefPtr<Mesh>> _meshes;
    float _positionZ = 0;
    float _rotation3DX = 0, _rotation3DY = 0;
    float _scaleZ = 1;
    CustomCommand _command;
};

}  // namespace engine

#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"

namespace engine {

/// A view (where the eye is and where it looks) and a projection, for turning window points into
/// world rays and back. Window points are in the units of the view size given to project and
/// unproject, with the origin at the bottom-left (as touch locations are) and a depth from 0 at the
/// near plane to 1 at the far plane.
///
/// To draw through a camera, load its view-projection into the renderer's projection stack; 3D
/// sprites draw with the renderer's projection like every other node.
class Camera : public Ref {
public:
    enum class Type { Perspective, Orthographic };

    /// fieldOfView is vertical, in degrees. The eye starts at the origin looking down -z.
    static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    /// A box from (0, 0) to (width, height) in x and y, seen along -z, between z = -nearPlane and
    /// z = -farPlane (the renderer's own 2D projection is this with near -1024 and far 1024).
    static Camera* createOrthographic(float width, float height, float nearPlane, float farPlane);

    /// The running scene's default camera: orthographic over the design size with near -1024 and
    /// far 1024 and an identity view, exactly the projection the renderer draws the scene with, so
    /// rays through it meet what is seen. Made for each new running scene and following the design
    /// size; null when no scene runs.
    static Camera* getDefaultCamera();

    bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
    bool initOrthographic(float width, float height, float nearPlane, float farPlane);

    Type getType() const { return _type; }
    /// Places the eye at eye looking at center, with up pointing up in the window.
    void lookAt(const Vec3& eye, const Vec3& center, const Vec3& up = Vec3(0, 1, 0));
    const Vec3& getEyePosition() const { return _eye; }

    const Mat4& getProjectionMatrix() const { return _projection; }
    const Mat4& getViewMatrix() const { return _view; }
    /// Projection after view: world points to clip space.
    Mat4 getViewProjectionMatrix() const { return _projection * _view; }

    /// The world point seen at windowPoint (x, y and depth 0..1) in a window of viewSize.
    Vec3 unproject(const Size& viewSize, const Vec3& windowPoint) const;
    /// The window point (x, y and depth 0..1) at which worldPoint is seen in a window of viewSize.
    Vec3 project(const Size& viewSize, const Vec3& worldPoint) const;

private:
    Type _type = Type::Perspective;
    Mat4 _projection;
    Mat4 _view;
    Vec3 _eye;
};

}  // namespace engine

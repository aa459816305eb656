/*
 * Builds projection and view matrices and uses them to convert points between window and world.
 * The create functions run an init method on a new object through createWith, which deletes the
 * object when the values are refused. project and unproject use the same view-projection matrix in
 * opposite directions. getDefaultCamera keeps one shared camera and brings it up to date at each
 * call.
 */
#include "engine/3d/Camera.h"

#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// With near -1024 and far 1024 the visible box runs from z = 1024 down to z = -1024, so z = 0 lies
// in the middle.
constexpr float kDefaultNear = -1024;
constexpr float kDefaultFar = 1024;

// The default camera belongs to the scene that was running when it was made.
struct DefaultCamera {
    // Weak, so that the stored camera does not keep an ended scene alive.
    WeakPtr<Scene> scene;
    RefPtr<Camera> camera;
};

DefaultCamera& defaultCameraSlot() {
    static DefaultCamera slot;
    return slot;
}

template <typename Init>
Camera* createWith(Init init) {
    auto* camera = new Camera();
    if (!init(*camera)) {
        delete camera;
        return nullptr;
    }
    camera->autorelease();
    return camera;
}

}  // namespace

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    return createWith([&](Camera& camera) {
        return camera.initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    });
}

Camera* Camera::createOrthographic(float width, float height, float nearPlane, float farPlane) {
    return createWith(
        [&](Camera& camera) { return camera.initOrthographic(width, height, nearPlane, farPlane); });
}

Camera* Camera::getDefaultCamera() {
    Director* director = Director::getInstanceIfAlive();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    DefaultCamera& slot = defaultCameraSlot();
    if (!scene) {
        // Drops the slot's reference to the camera of a scene that no longer runs.
        slot = DefaultCamera();
        return nullptr;
    }
    Size design = director->getWinSize();
    // initOrthographic refuses a width or height of 0, which would leave no camera to return.
    if (design.width <= 0 || design.height <= 0) design = Size(1, 1);
    if (slot.scene.get() != scene || !slot.camera) {
        slot.scene = scene;
        slot.camera = createOrthographic(design.width, design.height, kDefaultNear, kDefaultFar);
    } else {
        // The same object is updated, so pointers from earlier calls follow the new size. Only
        // type and projection are rewritten; a view set with lookAt stays.
        slot.camera->initOrthographic(design.width, design.height, kDefaultNear, kDefaultFar);
    }
    return slot.camera.get();
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane) {
    // The comparisons are negated so that NaN, which makes each of them false, is refused as well.
    if (!(fieldOfView > 0 && fieldOfView < 180) || !(aspectRatio > 0) || !(nearPlane > 0) ||
        !(farPlane > nearPlane)) {
        log("Camera: no perspective with field of view %g, aspect ratio %g, near %g and far %g", fieldOfView,
            aspectRatio, nearPlane, farPlane);
        return false;
    }
    // Set only after the checks, so a refused call leaves the camera as it was.
    _type = Type::Perspective;
    _projection = Mat4::perspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    return true;
}

bool Camera::initOrthographic(float width, float height, float nearPlane, float farPlane) {
    if (!(width > 0) || !(height > 0) || !(farPlane != nearPlane)) {
        log("Camera: no orthographic projection of %g x %g with near %g and far %g", width, height, nearPlane,
            farPlane);
        return false;
    }
    _type = Type::Orthographic;
    _projection = Mat4::orthographic(0, width, 0, height, nearPlane, farPlane);
    return true;
}

void Camera::lookAt(const Vec3& eye, const Vec3& center, const Vec3& up) {
    _eye = eye;
    _view = Mat4::lookAt(eye, center, up);
}

Vec3 Camera::unproject(const Size& viewSize, const Vec3& windowPoint) const {
    if (viewSize.width <= 0 || viewSize.height <= 0) return Vec3();
    // Maps the window to the range -1 to 1: in an 800 x 600 view, (400, 300) at depth 0.5 becomes
    // (0, 0, 0).
    Vec4 ndc(2 * windowPoint.x / viewSize.width - 1, 2 * windowPoint.y / viewSize.height - 1,
             2 * windowPoint.z - 1, 1);
    Vec4 world = getViewProjectionMatrix().inverse().transformVector(ndc);
    // With w = 0 there is no finite point to divide out, so the undivided x, y and z are returned.
    if (world.w == 0) return Vec3(world.x, world.y, world.z);
    return Vec3(world.x, world.y, world.z) * (1.0f / world.w);
}

Vec3 Camera::project(const Size& viewSize, const Vec3& worldPoint) const {
    Vec4 clip = getViewProjectionMatrix().transformVector(Vec4(worldPoint.x, worldPoint.y, worldPoint.z, 1));
    // In a perspective view a point level with the eye has w = 0 and no place in the window; the
    // result is then the zero vector.
    if (clip.w == 0) return Vec3();
    float inv = 1.0f / clip.w;
    // The reverse of the mapping in unproject: 0 lands at half the width, 400 of 800.
    return Vec3((clip.x * inv + 1) * 0.5f * viewSize.width, (clip.y * inv + 1) * 0.5f * viewSize.height,
                (clip.z * inv + 1) * 0.5f);
}

}  // namespace engine

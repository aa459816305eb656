/*
 * Moves a sprite's meshes along an Animation3D: init checks and stores the span, startWithTarget
 * finds the sprite, and update turns the action's progress into an animation time and sets the
 * mesh transforms.
 */
#include "engine/3d/Animate3D.h"

#include "engine/3d/Sprite3D.h"
#include "engine/platform/Log.h"

namespace engine {

Animate3D* Animate3D::create(Animation3D* animation) {
    // The null test only avoids reading the duration; init then refuses the null animation.
    return create(animation, 0, animation ? animation->getDuration() : 0);
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration) {
    return createAutoreleased<Animate3D>(animation, fromTime, duration);
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration) {
    if (!animation || fromTime < 0 || duration < 0) {
        log("Animate3D: needs an animation and a start time and duration of 0 or more (got %g and %g)",
            fromTime, duration);
        return false;
    }
    _animation = animation;
    _fromTime = fromTime;
    return initWithDuration(duration);
}

void Animate3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _sprite = dynamic_cast<Sprite3D*>(target);
    if (!_sprite) log("Animate3D: the target is not a 3D sprite");
}

void Animate3D::update(float t) {
    // The sprite is held weakly and may be gone since the last update, so it is fetched and tested
    // again.
    Sprite3D* sprite = _sprite.get();
    if (!sprite) return;
    // With a start time of 0.5 and a duration of 2, t = 0.25 gives 1 second.
    float time = _fromTime + t * _duration;
    // One pose serves all meshes: getPose sets all three parts whenever it returns true, so
    // nothing carries over from the mesh before.
    Animation3D::Pose pose;
    for (const RefPtr<Mesh>& mesh : sprite->getMeshes())
        if (_animation->getPose(mesh->getName(), time, pose)) mesh->setTransform(pose.toMatrix());
}

Animate3D* Animate3D::clone() const {
    return create(_animation.get(), _fromTime, _duration);
}

}  // namespace engine

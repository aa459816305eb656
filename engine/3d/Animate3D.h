#pragma once

#include "engine/3d/Animation3D.h"
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Sprite3D;

/// Plays a span of a model animation on a 3D sprite: over the action's duration the animation
/// time runs from the start time to start + duration, at the speed it was keyed, and every mesh
/// the animation moves gets its pose (meshes it does not name keep theirs). Runs under Repeat and
/// RepeatForever like any interval action; on a target that is not a 3D sprite it only waits.
class Animate3D : public ActionInterval {
public:
    /// The whole animation, from 0 for its duration; null (logged) when animation is null.
    static Animate3D* create(Animation3D* animation);
    /// Null (logged) when animation is null or fromTime or duration is negative.
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);
    bool init(Animation3D* animation, float fromTime, float duration);

    Animation3D* getAnimation() const { return _animation.get(); }
    float getFromTime() const { return _fromTime; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate3D* clone() const override;

private:
    RefPtr<Animation3D> _animation;
    float _fromTime = 0;
    WeakPtr<Sprite3D> _sprite;
};

}  // namespace engine

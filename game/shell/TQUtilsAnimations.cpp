// The canned animations, the star-won animation and one-shot particle effects.
#include "engine/actions/Actions.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/TQUtils.h"

namespace {

/// Runs the action tagged on the node.
void runTagged(engine::Node* node, engine::Action* action, int tag) {
    action->setTag(tag);
    node->runAction(action);
}

/// The sequence for ever when forever, else once.
engine::Action* onceOrForever(engine::ActionInterval* sequence, bool forever) {
    // The cast gives both branches the type Action*, so callers can run or tag the result without
    // knowing which one they got.
    return forever ? static_cast<engine::Action*>(engine::RepeatForever::create(sequence)) : sequence;
}

// Lets callers hand on an optional key unchecked: a null key plays nothing.
void playSound(const char* soundKey) {
    if (soundKey) Common::sound.play(soundKey);
}

}  // namespace

// The pulse starts from whatever scale the node has now and ends each round at backScale, not at
// the scale it began with. With backScale 1, toScale 1.2, time 0.5 and count 3 it runs for 3 s and
// leaves the node at 1.
void TQUtils::playAniWithBigSmallScale(engine::Node* node, float backScale, float toScale, float time,
                                       int count) {
    if (!node) return;
    auto* pulse =
        engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(time, toScale), 1),
                                 engine::EaseOut::create(engine::ScaleTo::create(time, backScale), 1));
    // Repeat would have nothing to do for a count of 0 or less, so those values select the endless
    // form.
    engine::Action* action = count > 0 ? static_cast<engine::Action*>(engine::Repeat::create(pulse, count))
                                       : engine::RepeatForever::create(pulse);
    runTagged(node, action, kPulseActionTag);
}

// The node keeps the scale it had when the pulse was cut off; a caller that needs the resting size
// has to set it afterwards.
void TQUtils::stopAniWithAllBigSmallScale(engine::Node* node) {
    if (node) node->stopActionByTag(kPulseActionTag);
}

// The node must not be null. The callback comes about 2.6 s after the call: 0.3 s in, 2 s shown,
// 0.3 s out. The node is then transparent but still set visible.
void TQUtils::playBannerTipsAni(engine::Node* node, const std::function<void()>& callback) {
    node->setOpacity(0);
    node->setVisible(true);
    // A second call while the banner is up starts it over. The first run's callback is dropped
    // with its sequence, so only the last call reports back.
    node->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::FadeIn::create(0.3f), engine::DelayTime::create(2.0f), engine::FadeOut::create(0.3f)};
    if (callback) steps.push_back(engine::CallFunc::create(callback));
    node->runAction(engine::Sequence::create(steps));
}

// Both moves are relative and cancel out, so the node returns to its start after every round and
// an endless run does not drift. The action carries no tag, so stopActionByTag with this class's
// tags does not reach it.
void TQUtils::playAniWithFloating(engine::Node* node, bool repeat, float time, float distance) {
    auto* floating = engine::Sequence::create(
        engine::EaseInOut::create(engine::MoveBy::create(time, engine::Vec2(0, distance)), 1),
        engine::EaseInOut::create(engine::MoveBy::create(time, engine::Vec2(0, -distance)), 1));
    node->runAction(onceOrForever(floating, repeat));
}

void TQUtils::playAniWithLeftAndRightMove(engine::Node* node, int direction, bool repeat, float time,
                                          float distance) {
    // direction acts as a plain factor: 1 goes right first, -1 left first, and 0 gives no movement
    // although the action still runs.
    const float dx = static_cast<float>(direction) * distance;
    auto* sway = engine::Sequence::create(engine::MoveBy::create(time, engine::Vec2(dx, 0)),
                                          engine::MoveBy::create(time, engine::Vec2(-dx, 0)));
    node->runAction(onceOrForever(sway, repeat));
}

void TQUtils::playAniWithLeftAndRightMove(engine::Node* node, int count, float time, float distance,
                                          bool fadeOut) {
    // The three moves add up to zero and take twice time per round. With distance 20 and time 0.1
    // the node goes 10 left, 20 right and 10 left again in 0.2 s.
    auto* shake = engine::Sequence::create(engine::MoveBy::create(time / 2, engine::Vec2(-distance / 2, 0)),
                                           engine::MoveBy::create(time, engine::Vec2(distance, 0)),
                                           engine::MoveBy::create(time / 2, engine::Vec2(-distance / 2, 0)));
    // Makes the node opaque again, since an earlier run with fadeOut leaves it transparent and the
    // new shake would not be seen.
    if (fadeOut) node->setOpacity(255);
    // An endless shake has no end to fade after, so fadeOut does no more here than set the opacity
    // above.
    if (count < 1) {
        node->runAction(engine::RepeatForever::create(shake));
        return;
    }
    engine::FiniteTimeAction* shakes = engine::Repeat::create(shake, count);
    if (fadeOut) shakes = engine::Sequence::create(shakes, engine::FadeOut::create(0.2f));
    node->runAction(shakes);
}

// With stopFirst false the node's running actions go on beside the jump. A repeating jump takes
// 1.3 s per round, 0.8 s of jumping and 0.5 s of rest.
void TQUtils::playAniWithJump(engine::Node* node, engine::Vec2 position, bool stopFirst, bool repeat) {
    if (!node) return;
    if (stopFirst) node->stopAllActions();
    // The jump's target is this same position, so placing the node first makes the jump purely
    // vertical; from elsewhere it would travel sideways.
    node->setPosition(position);
    engine::ActionInterval* jump = engine::JumpTo::create(0.8f, position, 30, 2);
    if (repeat) jump = engine::Sequence::create(jump, engine::DelayTime::create(0.5f));
    runTagged(node, onceOrForever(jump, repeat), kJumpActionTag);
}

void TQUtils::playAniWithJump(engine::Node* node, engine::Vec2 position,
                              const std::function<void()>& callback, bool repeat, float delay, float time,
                              float height, int jumps) {
    if (!node) return;
    node->stopAllActions();
    node->setPosition(position);
    std::vector<engine::FiniteTimeAction*> steps = {engine::JumpTo::create(time, position, height, jumps)};
    // The callback is part of the sequence that repeats, so with repeat it runs after every jump,
    // before the delay, and not just once.
    if (callback) steps.push_back(engine::CallFunc::create(callback));
    if (repeat) steps.push_back(engine::DelayTime::create(delay));
    runTagged(node, onceOrForever(engine::Sequence::create(steps), repeat), kJumpActionTag);
}

// Unlike the jumps on the spot, this one neither stops other actions nor places the node first: it
// leaves from where the node is. Stopping it by tag in mid-air leaves the node there, and the
// callback does not run.
void TQUtils::playAniWithJumpToPostion(engine::Node* node, engine::Vec2 target,
                                       const std::function<void()>& callback, float time, float height,
                                       int jumps) {
    if (!node) return;
    std::vector<engine::FiniteTimeAction*> steps = {engine::JumpTo::create(time, target, height, jumps)};
    if (callback) steps.push_back(engine::CallFunc::create(callback));
    runTagged(node, engine::Sequence::create(steps), kJumpActionTag);
}

void TQUtils::stopAniWithAllJump(engine::Node* node) {
    if (node) node->stopActionByTag(kJumpActionTag);
}

// The star grows from its current scale, so the caller sets it small beforehand if growth is to be
// seen. Scale and spin both last 0.3 s and end together.
void TQUtils::playGetStarAniWithProgress(engine::Node* star) {
    if (!star) return;
    star->runAction(engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                          engine::RotateBy::create(0.3f, 720.0f)));
    Common::sound.play("Common:015");
    // The particles go on the star's parent, one z order above it, so the star's own scaling and
    // spinning do not distort them. A star without a parent still animates and sounds, but gets no
    // particles.
    playPartilce("particles/star.plist", star->getParent(), star->getPosition(), star->getLocalZOrder() + 1,
                 nullptr);
}

engine::ParticleSystemQuad* TQUtils::playPartilce(const char* plist, engine::Node* parent,
                                                  engine::Vec2 position, int zOrder, const char* soundKey) {
    // An empty or null plist counts as "no effect wanted" and returns without a log line; the
    // failures below are logged.
    if (!plist || !*plist) return nullptr;
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(plist);
    if (!particles || !parent) {
        engine::log("TQ : playPartilce: %s cannot be played%s", plist, parent ? "" : " without a parent");
        return nullptr;
    }
    // position is in the parent's coordinates. The system removes itself when it finishes, so the
    // returned pointer should not be kept beyond the effect.
    particles->setPosition(position);
    parent->addChild(particles, zOrder);
    particles->setPositionType(engine::ParticlePositionType::Relative);
    particles->setAutoRemoveOnFinish(true);
    playSound(soundKey);
    return particles;
}

// Told apart from the other overload by its third argument, a sound key instead of a position. The
// sound plays only once the system exists, so a failed effect is silent as well.
engine::ParticleSystemQuad* TQUtils::playPartilce(const char* plist, engine::Node* parent,
                                                  const char* soundKey, int zOrder, bool autoRemove,
                                                  bool centreOnParent, engine::Vec2 position, float scale,
                                                  float rotation) {
    engine::ParticleSystemQuad* particles =
        KQUtils::playParticle(plist, parent, zOrder, autoRemove, centreOnParent, position, scale, rotation);
    if (particles) playSound(soundKey);
    return particles;
}

void TQUtils::playParticleWithScene(KQLayerJson* layout, const char* name) {
    if (engine::ParticleSystemQuad* particles = layout ? layout->getSubParticle(name) : nullptr)
        particles->resetSystem();
}

void TQUtils::stopParticleWithScene(KQLayerJson* layout, const char* name) {
    if (engine::ParticleSystemQuad* particles = layout ? layout->getSubParticle(name) : nullptr)
        particles->stopSystem();
}

// The choice rests on the particle system's own isActive, not on a flag kept here, so starts and
// stops made elsewhere are taken into account.
void TQUtils::autoPlayOrStopParticleWithScene(KQLayerJson* layout, const char* name) {
    engine::ParticleSystemQuad* particles = layout ? layout->getSubParticle(name) : nullptr;
    if (!particles) return;
    if (particles->isActive())
        particles->stopSystem();
    else
        particles->resetSystem();
}

// The play operations of 2.x scene files: each plays a fresh copy of the master timeline.
#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson2x.h"

// The caller must have checked _master, which is used here without a test. Stopping belongs before
// the new copy runs: the stop goes by tag, and a copy already running on the layer carries that
// same tag and would be stopped too.
engine::RefPtr<KQActionTimeline> KQLayerJson2x::newCopy(bool stopOthers) {
    if (stopOthers) {
        stopAllAnimation();
        // stopAllAnimation reaches only actions run on the layer itself, so the animated nodes
        // need this second stop.
        _master->stopAllNodeAction(this);
    }
    engine::RefPtr<KQActionTimeline> copy(_master->clone());
    copy->setTag(kTimelineActionTag);
    return copy;
}

void KQLayerJson2x::startCopy(KQActionTimeline* copy, engine::Node* target,
                              const AnimationStartedCallback& onStarted) {
    // The animation target is set before runAction, so it is already in place when the action
    // starts.
    if (target) {
        copy->setAnimationTarget(target);
        target->runAction(copy);
    } else {
        runAction(copy);
    }
    // The callback comes after the copy has started but before the caller picks its frames, so it
    // can prepare the copy but must not expect playback to be under way.
    if (onStarted) onStarted(copy);
}

KQActionTimeline* KQLayerJson2x::playAllAnimation(bool stopOthers, bool loop, engine::Node* target,
                                                  const AnimationStartedCallback& onStarted) {
    if (!_master) return nullptr;
    engine::RefPtr<KQActionTimeline> copy = newCopy(stopOthers);
    startCopy(copy.get(), target, onStarted);
    copy->gotoFrameAndPlay(0, copy->getDuration(), loop);
    // The local reference ends here and the pointer returned owns nothing; a caller that keeps it
    // beyond the running action must hold its own reference.
    return copy.get();
}

KQActionTimeline* KQLayerJson2x::playAnimation(const char* name, bool stopOthers, bool loop,
                                               engine::Node* target,
                                               const AnimationStartedCallback& onStarted) {
    if (!_master) return nullptr;
    if (!name || !*name) return playAllAnimation(stopOthers, loop, target, nullptr);
    engine::RefPtr<KQActionTimeline> copy = newCopy(stopOthers);
    startCopy(copy.get(), target, onStarted);
    copy->play(name, loop);
    return copy.get();
}

KQActionTimeline* KQLayerJson2x::playAnimationOnly(const char* name, bool stopOthers, bool loop,
                                                   engine::Node* target,
                                                   const AnimationStartedCallback& onStarted) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, onStarted, false);
}

KQActionTimeline* KQLayerJson2x::playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                         engine::Node* target,
                                                         const AnimationStartedCallback& onStarted) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, onStarted, true);
}

KQActionTimeline* KQLayerJson2x::playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                         engine::Node* target,
                                                         const AnimationStartedCallback& onStarted,
                                                         bool framesOnly) {
    if (!_master) return nullptr;
    engine::RefPtr<KQActionTimeline> copy = newCopy(stopOthers);
    // Only the copy is trimmed, before it runs; the master keeps its timelines for later plays.
    copy->removeOtherAnimationTimeline(name, framesOnly);
    startCopy(copy.get(), target, onStarted);
    copy->play(name ? name : "", loop);
    return copy.get();
}

KQActionTimeline* KQLayerJson2x::playAnimationRelative(engine::Node* target, const char* name,
                                                       bool stopOthers, bool loop,
                                                       const AnimationStartedCallback& onStarted) {
    if (!_master || !target) return nullptr;
    // This bypasses newCopy(true), which would also stop the layer's copies and the other animated
    // nodes.
    if (stopOthers) target->stopAllActions();
    engine::RefPtr<KQActionTimeline> copy(_master->clone());
    copy->setTag(kTimelineActionTag);
    if (name) copy->removeOtherAnimationTimeline(name, true);
    // Keyframes outside the range are already gone, so only the remaining ones move. With target
    // at (100, 50), a keyframe at (10, 0) becomes (110, 50). Shifting a fresh copy keeps offsets
    // from adding up over repeated plays.
    copy->setPositionFrameRelative(target);
    startCopy(copy.get(), target, onStarted);
    if (name)
        copy->play(name, loop);
    else
        copy->gotoFrameAndPlay(0, copy->getDuration(), loop);
    return copy.get();
}

void KQLayerJson2x::stopAllAnimation() {
    stopAllActionsByTag(kTimelineActionTag);
}

float KQLayerJson2x::getAnimationDuration(const char* name) {
    return _master ? _master->getAnimationDuration(name) : 0;
}

// Null when there is no master. The pointer is the master itself, so a change made through it
// carries into copies cloned later.
KQActionTimeline* KQLayerJson2x::getActionTimeline() const {
    return _master.get();
}

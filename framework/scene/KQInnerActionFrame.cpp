/*
 * Starts a nested scene's animation when the outer timeline reaches this keyframe. onEnter() takes
 * the layer's master timeline from getInnerTimeline(), runs a clone of it on the layer and poses
 * or plays that clone, so the master itself is not played here. The clone is remembered weakly,
 * which lets the next entry stop it if it still exists.
 */
#include "framework/scene/KQInnerActionFrame.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/scene/KQActionTimeline.h"
#include "framework/scene/KQLayerJson.h"

KQInnerActionFrame* KQInnerActionFrame::create() {
    return engine::createAutoreleased<KQInnerActionFrame>();
}

engine::ActionTimeline* KQInnerActionFrame::getInnerTimeline() const {
    auto* layer = dynamic_cast<KQLayerJson*>(getNode());
    return layer ? layer->getActionTimeline() : nullptr;
}

void KQInnerActionFrame::onEnter(int currentFrameIndex) {
    // Entered at another frame, the keyframe starts nothing.
    if (currentFrameIndex != getFrameIndex()) return;
    auto* master = dynamic_cast<KQActionTimeline*>(getInnerTimeline());
    engine::RefPtr<engine::Node> layer(getNode());
    if (!master || !layer) return;

    // A looping outer timeline enters this keyframe on every pass: without this, copies would pile up.
    if (KQActionTimeline* previous = _startedCopy.get()) layer->stopAction(previous);
    engine::RefPtr<KQActionTimeline> copy(master->clone());
    _startedCopy = copy.get();
    layer->runAction(copy.get());

    if (getInnerActionType() == InnerActionType::SingleFrame) {
        copy->gotoFrameAndPause(getSingleFrameIndex());
        return;
    }
    // The keyframe's own range; it also stands when the name is not found in the timeline.
    int start = getStartFrameIndex();
    int end = getEndFrameIndex();
    if (isEnterWithName()) {
        if (getAnimationName() == ALL_ANIMATION_NAME) {
            start = 0;
            end = copy->getDuration();
        } else if (auto info = copy->getAnimationInfo(getAnimationName())) {
            start = info->startIndex;
            end = info->endIndex;
        }
    }
    // The nested animation does not outlast the outer timeline.
    if (engine::ActionTimeline* outer = getActionTimeline()) {
        // In 64 bits: the indices of a file may lie the whole int range apart.
        const int64_t limit = int64_t{start} + outer->getDuration() - getFrameIndex();
        // Example: start 10, end 100, outer duration 60 and own frame 20 give a limit of 10 + 60 -
        // 20 = 50, so end becomes 50. Only the low side needs a bound, as limit is already below
        // an int.
        if (limit < end) end = static_cast<int>(std::max<int64_t>(limit, std::numeric_limits<int>::min()));
    }
    copy->gotoFrameAndPlay(start, end, getInnerActionType() == InnerActionType::LoopAction);
}

KQInnerActionFrame* KQInnerActionFrame::clone() const {
    KQInnerActionFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->setInnerActionType(getInnerActionType());
    copy->setStartFrameIndex(getStartFrameIndex());
    copy->setEndFrameIndex(getEndFrameIndex());
    copy->setSingleFrameIndex(getSingleFrameIndex());
    copy->setAnimationName(getAnimationName());
    copy->setEnterWithName(isEnterWithName());
    return copy;
}

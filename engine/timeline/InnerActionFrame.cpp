#include "engine/timeline/InnerActionFrame.h"

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

namespace engine {

InnerActionFrame* InnerActionFrame::create() {
    return createAutoreleased<InnerActionFrame>();
}

void InnerActionFrame::setAnimationName(std::string name) {
    _animationName = std::move(name);
    _enterWithName = true;
}

ActionTimeline* InnerActionFrame::getInnerTimeline() const {
    Node* node = getNode();
    return node ? dynamic_cast<ActionTimeline*>(node->getUserObject()) : nullptr;
}

void InnerActionFrame::onEnter(int currentFrameIndex) {
    if (currentFrameIndex != getFrameIndex()) return;
    RefPtr<ActionTimeline> inner(getInnerTimeline());
    Node* node = getNode();
    if (!inner || !node) return;
    node->runAction(inner.get());  // restarts it when it runs already, and binds its node timelines
    if (_innerActionType == InnerActionType::SingleFrame) {
        inner->gotoFrameAndPause(_singleFrameIndex);
        return;
    }
    int start = _startFrameIndex;
    int end = _endFrameIndex;
    if (_enterWithName) {
        if (_animationName == ALL_ANIMATION_NAME) {
            start = 0;
            end = inner->getDuration();
        } else if (auto info = inner->getAnimationInfo(_animationName)) {
            start = info->startIndex;
            end = info->endIndex;
        }
    }
    inner->gotoFrameAndPlay(start, end, _innerActionType == InnerActionType::LoopAction);
}

InnerActionFrame* InnerActionFrame::clone() const {
    InnerActionFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_innerActionType = _innerActionType;
    copy->_startFrameIndex = _startFrameIndex;
    copy->_endFrameIndex = _endFrameIndex;
    copy->_singleFrameIndex = _singleFrameIndex;
    copy->_animationName = _animationName;
    copy->_enterWithName = _enterWithName;
    return copy;
}

}  // namespace engine

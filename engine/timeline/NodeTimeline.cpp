#include "engine/timeline/NodeTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

namespace engine {

NodeTimeline* NodeTimeline::create() {
    return createAutoreleased<NodeTimeline>();
}

void NodeTimeline::setNode(Node* node) {
    _node = node;
}

void NodeTimeline::addFrame(Frame* frame) {
    if (!frame) return;
    RefPtr<Frame> keep(frame);
    if (NodeTimeline* holder = frame->_nodeTimeline.get()) holder->removeFrame(frame);
    auto at = std::upper_bound(_frames.begin(), _frames.end(), frame->getFrameIndex(),
                               [](int index, const RefPtr<Frame>& f) { return index < f->getFrameIndex(); });
    _frames.insert(at, keep);
    frame->_nodeTimeline = this;
}

void NodeTimeline::removeFrame(Frame* frame) {
    auto it = std::find_if(_frames.begin(), _frames.end(),
                           [frame](const RefPtr<Frame>& f) { return f.get() == frame; });
    if (it == _frames.end()) return;
    RefPtr<Frame> keep = *it;
    _frames.erase(it);
    frame->_nodeTimeline.reset();
}

NodeTimeline* NodeTimeline::clone() const {
    NodeTimeline* copy = create();
    copy->_actionTag = _actionTag;
    for (const RefPtr<Frame>& frame : _frames) copy->addFrame(frame->clone());
    return copy;
}

bool NodeTimeline::interrupted(uint64_t generation) const {
    ActionTimeline* owner = _actionTimeline.get();
    return !owner || owner->_generation != generation;
}

void NodeTimeline::jumpTo(double position, uint64_t generation) {
    const std::vector<RefPtr<Frame>> frames = _frames;  // keyframe callbacks may edit the list
    auto end = std::upper_bound(frames.begin(), frames.end(), position,
                                [](double p, const RefPtr<Frame>& f) { return p < f->getFrameIndex(); });
    if (end == frames.begin()) return;
    const int activeIndex = (end - 1)->get()->getFrameIndex();
    const int currentFrame = static_cast<int>(std::floor(position));
    auto first = end;
    while (first != frames.begin() && (first - 1)->get()->getFrameIndex() == activeIndex) --first;
    for (auto it = first; it != end; ++it) {
        (*it)->onEnter(currentFrame);
        if (interrupted(generation)) return;
    }
    ease(frames, position);
}

void NodeTimeline::advance(double from, double to, uint64_t generation) {
    const std::vector<RefPtr<Frame>> frames = _frames;
    for (const RefPtr<Frame>& frame : frames) {
        const int index = frame->getFrameIndex();
        if (index <= from) continue;
        if (index > to) break;
        frame->onEnter(index);
        if (interrupted(generation)) return;
    }
    ease(frames, to);
}

void NodeTimeline::ease(const std::vector<RefPtr<Frame>>& frames, double position) const {
    auto next = std::upper_bound(frames.begin(), frames.end(), position,
                                 [](double p, const RefPtr<Frame>& f) { return p < f->getFrameIndex(); });
    if (next == frames.begin() || next == frames.end()) return;
    const Frame& active = **(next - 1);
    const int start = active.getFrameIndex();
    // At a keyframe's own index its entered value stands exactly as it is.
    if (!active.isTween() || position == start) return;
    const double percent = (position - start) / ((*next)->getFrameIndex() - start);
    active.apply(active.tweenPercent(static_cast<float>(percent)), **next);
}

}  // namespace engine

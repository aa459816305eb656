#include "engine/timeline/NodeTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"

namespace engine {

namespace {

// The first keyframe after a playhead position, in a list in index order.
std::vector<RefPtr<Frame>>::const_iterator firstAfter(std::vector<RefPtr<Frame>>::const_iterator begin,
                                                      std::vector<RefPtr<Frame>>::const_iterator end,
                                                      double position) {
    return std::upper_bound(begin, end, position,
                            [](double p, const RefPtr<Frame>& f) { return p < f->getFrameIndex(); });
}

}  // namespace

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
    _frames.insert(firstAfter(_frames.begin(), _frames.end(), frame->getFrameIndex()), keep);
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
    auto end = firstAfter(frames.begin(), frames.end(), position);
    if (end == frames.begin()) return;
    const int activeIndex = (end - 1)->get()->getFrameIndex();
    const int currentFrame = static_cast<int>(std::floor(position));
    auto first = end;
    while (first != frames.begin() && (first - 1)->get()->getFrameIndex() == activeIndex) --first;
    for (auto it = first; it != end; ++it) {
        (*it)->onEnter(currentFrame);
        if (interrupted(generation)) return;
    }
    ease(position);
}

void NodeTimeline::advance(double from, double to, uint64_t generation) {
    auto first = firstAfter(_frames.begin(), _frames.end(), from);
    auto last = firstAfter(first, _frames.end(), to);
    if (first == last) {  // no keyframe passed: the common step
        ease(to);
        return;
    }
    const std::vector<RefPtr<Frame>> entered(first, last);  // keyframe callbacks may edit the list
    for (const RefPtr<Frame>& frame : entered) {
        frame->onEnter(frame->getFrameIndex());
        if (interrupted(generation)) return;
    }
    ease(to);
}

void NodeTimeline::ease(double position) const {
    auto next = firstAfter(_frames.begin(), _frames.end(), position);
    if (next == _frames.begin() || next == _frames.end()) return;
    const Frame& active = **(next - 1);
    const int start = active.getFrameIndex();
    // At a keyframe's own index its entered value stands exactly as it is.
    if (!active.isTween() || position == start) return;
    // In double: keyframe indices may lie the whole int range apart.
    const double percent = (position - start) / (static_cast<double>((*next)->getFrameIndex()) - start);
    active.apply(active.tweenPercent(static_cast<float>(percent)), **next);
}

}  // namespace engine

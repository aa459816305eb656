#include "engine/timeline/EventFrame.h"

#include "engine/timeline/ActionTimeline.h"

namespace engine {

EventFrame* EventFrame::create() {
    return createAutoreleased<EventFrame>();
}

void EventFrame::onEnter(int currentFrameIndex) {
    // A jump that lands past the event's frame does not replay it.
    if (currentFrameIndex != getFrameIndex()) return;
    if (ActionTimeline* timeline = getActionTimeline()) timeline->emitFrameEvent(this);
}

EventFrame* EventFrame::clone() const {
    EventFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_event = _event;
    return copy;
}

}  // namespace engine

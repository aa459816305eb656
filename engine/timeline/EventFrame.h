#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace engine {

/// A named event: when playback enters it at its own frame, the action timeline's frame-event
/// callback receives it (once per pass of a loop).
class EventFrame : public Frame {
public:
    static EventFrame* create();
    bool init() { return true; }

    const std::string& getEvent() const { return _event; }
    void setEvent(std::string event) { _event = std::move(event); }

    void onEnter(int currentFrameIndex) override;
    EventFrame* clone() const override;

private:
    std::string _event;
};

}  // namespace engine

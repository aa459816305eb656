#pragma once

#include <SDL.h>

#include "engine/render/InputSink.h"

namespace engine {

/// Turns SDL events into the engine's input: the left mouse button is touch 0 (began, moved while
/// held, ended), Escape is the back key, F1 the menu key, minimising and restoring the window hide and
/// show it. Window points are scaled to frame pixels.
class SdlInputTranslator {
public:
    /// Frame pixels per window unit (above 1 on high-density displays).
    void setPixelRatio(float x, float y) { _ratioX = x, _ratioY = y; }

    /// Forwards the event to sink (when not null); false when the event asks the window to close.
    bool handle(const SDL_Event& event, InputSink* sink);

private:
    Vec2 toFramePixels(int x, int y) const { return Vec2(x * _ratioX, y * _ratioY); }

    float _ratioX = 1, _ratioY = 1;
    bool _mouseDown = false;
    bool _minimised = false;
};

}  // namespace engine

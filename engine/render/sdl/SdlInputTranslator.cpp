/*
 * Turns SDL events into calls on the input sink, with two flags as memory: one for a held left
 * button, one for a minimised window. An event that does not change its flag is dropped, so
 * repeats never reach the sink. The flags follow the events even while the sink is null.
 */
#include "engine/render/sdl/SdlInputTranslator.h"

namespace engine {

bool SdlInputTranslator::handle(const SDL_Event& event, InputSink* sink) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !_minimised) {
                _minimised = true;
                if (sink) sink->windowHidden();
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && _minimised) {
                _minimised = false;
                if (sink) sink->windowShown();
            }
            // Only a close request gives false here; other window events keep the program running.
            return event.window.event != SDL_WINDOWEVENT_CLOSE;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
            _mouseDown = true;
            // With a pixel ratio of 2, a press at (100, 50) is reported as (200, 100).
            if (sink) sink->touchBegan(0, toFramePixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && sink) sink->touchMoved(0, toFramePixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was not seen here is ignored, so no touch ends without having
            // begun.
            if (event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
            _mouseDown = false;
            if (sink) sink->touchEnded(0, toFramePixels(event.button.x, event.button.y));
            break;
        // Acting on release gives one call per press, since SDL repeats only key-down events while
        // a key is held.
        case SDL_KEYUP:
            if (!sink) break;
            if (event.key.keysym.sym == SDLK_ESCAPE) sink->keyReleased(static_cast<int>(InputKey::Back));
            if (event.key.keysym.sym == SDLK_F1) sink->keyReleased(static_cast<int>(InputKey::Menu));
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine

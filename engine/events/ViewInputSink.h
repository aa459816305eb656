#pragma once

#include "engine/base/Geometry.h"
#include "engine/events/InputInjector.h"
#include "engine/render/InputSink.h"

namespace engine {

/// The input sink a windowed host gives its GL view: converts frame pixels (origin top-left)
/// into world points through the director's view and injects them as touches and keys.
class ViewInputSink : public InputSink {
public:
    void touchBegan(int id, Vec2 windowPoint) override { _injector.touchBegan(id, toWorld(windowPoint)); }
    void touchMoved(int id, Vec2 windowPoint) override { _injector.touchMoved(id, toWorld(windowPoint)); }
    void touchEnded(int id, Vec2 windowPoint) override { _injector.touchEnded(id, toWorld(windowPoint)); }
    void keyReleased(int keyCode) override { _injector.keyReleased(keyCode); }

    /// Frame pixels to world points (origin bottom-left, y up); unchanged when there is no view.
    static Vec2 toWorld(Vec2 windowPoint);

    const InputInjector& getInjector() const { return _injector; }

private:
    InputInjector _injector;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/base/Geometry.h"

namespace engine {

/// Key codes the window backends deliver.
enum class InputKey : int { Back = 6, Menu = 18 };

/// Receives the raw input a GL view reads from its window. Points are frame-buffer pixels with the
/// origin at the top-left corner, as window systems report them.
class InputSink {
public:
    InputSink() = default;
    InputSink(const InputSink&) = delete;
    InputSink& operator=(const InputSink&) = delete;
    virtual ~InputSink() = default;

    virtual void touchBegan(int id, Vec2 windowPoint) = 0;
    virtual void touchMoved(int id, Vec2 windowPoint) = 0;
    virtual void touchEnded(int id, Vec2 windowPoint) = 0;
    virtual void keyReleased(int keyCode) = 0;
    /// The window was minimised (the program left the screen) and restored; nothing by default.
    virtual void windowHidden() {}
    virtual void windowShown() {}

    /// A token that expires when this sink is destroyed, so a view never calls a dead sink.
    std::weak_ptr<const bool> aliveToken() const { return _alive; }

private:
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace engine

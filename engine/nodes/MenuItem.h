#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// A node a Menu can select and activate: the menu selects it while a touch rests on it and
/// activates it when the touch ends there. Anchored at its middle.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const Callback& callback);

    /// Called with this item on activation.
    void setCallback(const Callback& callback) { _callback = callback; }
    /// Runs the callback when the item is enabled.
    virtual void activate();
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    /// A disabled item is not selected by touches and does not activate.
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// Whether a world point lies on the item's content.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine

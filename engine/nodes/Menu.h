#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

/// Holds menu items and routes touches to them: a touch that begins on an enabled, visible item
/// selects it (the menu claims and swallows the touch), moving selects the item under the touch
/// (or none), and ending activates the selected item. The menu fills the window, positioned at its
/// centre; items are placed relative to that centre.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <typename... Items>
    static Menu* create(MenuItem* item, Items*... items) {
        return createWithArray({item, items...});
    }

    Menu();
    ~Menu() override;
    bool init() override { return initWithArray({}); }
    bool initWithArray(const std::vector<MenuItem*>& items);

    /// A disabled menu takes no touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// The item selected by the touch in progress, or null.
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }

    /// Stacks the children in a column centred on the menu's origin, padding apart.
    void alignItemsVertically(float padding = 5);
    /// Lines the children up in a row centred on the menu's origin, padding apart.
    void alignItemsHorizontally(float padding = 5);

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded();
    void onTouchCancelled();
    /// The front-most enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(const Touch* touch);
    void select(MenuItem* item);

    bool _enabled = true;
    bool _tracking = false;
    WeakPtr<MenuItem> _selectedItem;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
};

}  // namespace engine

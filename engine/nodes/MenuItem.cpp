/*
 * Creates items, runs their callback on activation and tests whether a world point falls on them.
 */
#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = new MenuItem();
    if (!item->initWithCallback(callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _selected = false;
    _enabled = true;
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may remove this item or replace its own callback.
    RefPtr<MenuItem> keep(this);
    // Running a copy keeps the function object alive if the callback calls setCallback on this
    // item.
    const Callback callback = _callback;
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Converting the point to node space first accounts for the item's own transform.
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace engine

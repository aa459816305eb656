/*
 * Tracks one touch at a time over a set of items: began picks an item and claims the touch, moved
 * shifts the selection to the item under the finger, and ended activates the selected one.
 * _tracking marks a touch under way and _selectedItem the highlighted item; leaving the scene
 * resets both. The align methods centre the children in a column or row around the menu's origin.
 */
#include "engine/nodes/Menu.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

Size scaledSize(const Node* node) {
    const Size size = node->getContentSize();
    return {size.width * node->getScaleX(), size.height * node->getScaleY()};
}

}  // namespace

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

Menu::Menu() = default;
Menu::~Menu() = default;

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(window);
    // As the anchor is ignored for position, the menu's origin itself lands here, and a child at
    // (0, 0) sits at that point.
    setPosition(window.width / 2, window.height / 2);
    for (MenuItem* item : items) addChild(item);

    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->setSwallowTouches(true);
    // The callbacks hold the menu weakly, so the listener does not keep it alive; once it is gone
    // they do nothing.
    WeakPtr<Menu> self(this);
    _touchListener->onTouchBegan = [self](Touch* touch, Event*) {
        Menu* menu = self.get();
        return menu && menu->onTouchBegan(touch);
    };
    _touchListener->onTouchMoved = [self](Touch* touch, Event*) {
        if (Menu* menu = self.get()) menu->onTouchMoved(touch);
    };
    _touchListener->onTouchEnded = [self](Touch*, Event*) {
        if (Menu* menu = self.get()) menu->onTouchEnded();
    };
    _touchListener->onTouchCancelled = [self](Touch*, Event*) {
        if (Menu* menu = self.get()) menu->onTouchCancelled();
    };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Registered on entering rather than once: a cleanup (removal from the tree) drops the listener.
    if (!_touchListener->isRegistered())
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

MenuItem* Menu::itemForTouch(const Touch* touch) {
    // Sorting first makes the reverse walk below meet later children first, so the last in order
    // wins where items overlap.
    sortAllChildren();
    const Vec2 location = touch->getLocation();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

// Keeps at most one item selected; null just clears the selection.
void Menu::select(MenuItem* item) {
    MenuItem* current = _selectedItem.get();
    if (item == current) return;
    if (current) current->unselected();
    _selectedItem = item;
    if (item) item->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked.
    if (_tracking || !_enabled || !isVisible() || !isRunning()) return false;
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (!ancestor->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (_tracking) select(itemForTouch(touch));
}

void Menu::onTouchEnded() {
    if (!_tracking) return;
    _tracking = false;
    // Both are held until the end because activate() may lead to their removal. The state is
    // cleared before that call, so an onExit during it finds nothing to cancel.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item(_selectedItem.get());
    _selectedItem = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled() {
    if (!_tracking) return;
    _tracking = false;
    select(nullptr);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Deselects while the child is still certain to exist. _tracking stays set, so the same finger
    // can still slide onto another item.
    if (child && child == _selectedItem.get()) {
        _selectedItem.get()->unselected();
        _selectedItem = nullptr;
    }
    Node::removeChild(child, cleanup);
}

void Menu::onExit() {
    // Without this, _tracking could stay set and block touches after re-entry.
    onTouchCancelled();
    Node::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one gap too many. Three items 20 high with padding 5 total
    // 70, giving centres at 25, 0 and -25.
    float height = -padding;
    for (Node* child : _children) height += scaledSize(child).height + padding;
    float y = height / 2;
    for (Node* child : _children) {
        const float h = scaledSize(child).height;
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : _children) width += scaledSize(child).width + padding;
    float x = -width / 2;
    for (Node* child : _children) {
        const float w = scaledSize(child).width;
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine

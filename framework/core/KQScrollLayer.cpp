// KQScrollLayer: initialisation, bounds, dragging, settling, pausing, items and backgrounds.
#include "framework/core/KQScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace {

// Shared by resumeScroll(), which schedules under this key, and pauseScroll(), which cancels under
// it.
constexpr const char* kResumeKey = "scrollResumeKey";
constexpr const char* kLockBackgroundKey = "scrollLockBackgroundKey";
/// Drag travel (points) beyond which a page-mode drag turns the page.
constexpr float kPageTurnTravel = 100;
/// How far a fling's bounce goes past the bound.
constexpr float kOvershoot = 50;

/// The touch in the node's parent's space (its world location without a parent).
engine::Vec2 touchInParent(const engine::Node* node, const engine::Touch* touch) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertTouchToNodeSpace(touch) : touch->getLocation();
}

}  // namespace

int KQScrollLayer::s_scheduleNo = 0;

bool KQScrollLayer::compareNodeByPositionX(const engine::Node* a, const engine::Node* b) {
    return a->getPositionX() < b->getPositionX();
}

bool KQScrollLayer::compareNodeByPositionY(const engine::Node* a, const engine::Node* b) {
    return a->getPositionY() < b->getPositionY();
}

KQScrollLayer::KQScrollLayer() {
    // isHScrollbox() is pure virtual and cannot be asked during construction, so the axis flags
    // set below are simply the horizontal ones.
    setMoveAble(true);
    setClickAble(false);
    setTouchSwallowsTouches(true);
    setRelativeMove(false);
    setMoveEffect(false);
    setHorizontalMove(true);
    setVerticalMove(false);
}

KQScrollLayer::~KQScrollLayer() = default;

// ---- initialisation

void KQScrollLayer::initWithItems(const std::vector<engine::RefPtr<KQScrollItem>>& items,
                                  const engine::Rect& scrollRect, const engine::Rect* touchRect,
                                  bool lazyLoad, uint8_t effectOpacity, const engine::Color3B& effectColor,
                                  bool clickable, bool rowLimitedTouch, bool clip, float itemSpacing,
                                  float firstOffset) {
    _builtFromChildren = false;
    _scrollRect = scrollRect;
    _touchRect = touchRect ? *touchRect : scrollRect;
    // Both values lie outside the items but differ from each other: after an initialisation the
    // first setSelectedItem(0) moves the pre-selected index from -2 to -1.
    _preSelectedItem = -2;
    _selectedItem = -1;
    _lazyLoad = lazyLoad;
    // containsTouchLocation() tests a rectangle set with this flag in the parent's space, so the
    // hit area stays put while the layer scrolls.
    setCustomizeTouchRect(_touchRect, true);
    _itemSpacing = std::fmax(itemSpacing, 0.0f);
    const bool noEffect = effectOpacity == 255 && effectColor == engine::Color3B::WHITE;

    // The new contents may be children already: keep them alive while the children go.
    std::vector<engine::RefPtr<engine::Node>> contents;
    for (const auto& item : items)
        if (item) contents.emplace_back(item->getContentNode());
    _items.clear();
    // Null entries are dropped, so tags and indexes count the items that remain, not the places in
    // the argument.
    for (const auto& item : items)
        if (item) _items.push_back(item);
    // Items hold their content weakly. Without the references in contents, a node owned only by
    // this layer would be destroyed here and its item would read as null.
    removeAllChildrenWithCleanup(true);
    // The background was one of the children just removed, so it has to be set again after each
    // run of this method.
    _background.reset();
    if (_items.empty()) return;

    if (clip) setClipArea(_scrollRect, true);
    const bool horizontal = isHScrollbox();
    // The leading edge of the next item, in the layer's own coordinates. It runs right from the
    // rectangle's left side, or down from its top because y grows upwards.
    float edge;
    if (horizontal) {
        _contentHeight = _scrollRect.size.height;
        _contentWidth = 0;
        edge = _scrollRect.origin.x + firstOffset;
    } else {
        _contentWidth = _scrollRect.size.width;
        _contentHeight = 0;
        edge = _scrollRect.getMaxY() - firstOffset;
    }
    const int priority = getTouchPriority();
    // The click callbacks stored in the items may outlive the layer. A weak reference lets them do
    // nothing then, and does not keep the layer alive.
    engine::WeakPtr<KQScrollLayer> weakSelf(this);
    const std::vector<engine::RefPtr<KQScrollItem>> list = _items;  // entering children runs their code
    for (size_t i = 0; i < list.size(); ++i) {
        const KQScrollItem& item = *list[i];
        const float width = item.getWidth(), height = item.getHeight();
        engine::Node* node = item.getContentNode();
        // Distance from the item's leading edge to its anchor point. With spacing the anchor
        // itself moves to that edge and this stays 0; without spacing the anchor is kept, so an
        // item 80 wide with anchor 0.5 is placed 40 past the edge.
        float offset = 0;
        if (node) {
            node->setTag(static_cast<int>(i));
            const engine::Vec2 anchor = node->getAnchorPoint();
            if (horizontal && _itemSpacing > 0) {
                node->setAnchorPoint(engine::Vec2(0, anchor.y));
                node->setPositionX(edge);
            } else if (horizontal) {
                offset = width * anchor.x;
                node->setPositionX(edge + offset);
            } else if (_itemSpacing > 0) {
                node->setAnchorPoint(engine::Vec2(anchor.x, 1));
                node->setPositionY(edge);
            } else {
                // Measured from the top: in a rectangle from y 0 to 300, items 100 high with
                // anchor 0.5 and no first offset land at 250, 150 and 50.
                offset = height * (1 - anchor.y);
                node->setPositionY(edge - offset);
            }
        }
        // The room is counted even when the content node is gone, so the items after it keep their
        // places.
        if (horizontal) {
            edge += width + _itemSpacing;
            _contentWidth += width + _itemSpacing;
        } else {
            edge -= height + _itemSpacing;
            _contentHeight += height + _itemSpacing;
        }
        KQBase* base = item.getContentBase();
        // An item without a live framework node keeps its room in the row but is neither set up
        // nor added to the layer.
        if (!base) continue;

        base->saveCurrentProperties();
        // The item must let the touch through, or a drag that starts on it would not reach the
        // layer.
        base->setTouchSwallowsTouches(false);
        // A layer priority of 0 leaves the item's own priority as it is.
        if (priority != 0) base->setTouchPriority(priority - 1);
        base->setClickAble(clickable);
        if (noEffect) {
            base->noClickMoveEffect();
        } else {
            base->setEffectOpacity(effectOpacity);
            base->setEffectColor(effectColor);
        }
        if (_itemSelectedSuffix)
            base->setSelectedSpriteSuffix(_itemSelectedSuffix->c_str(),
                                          _itemSelectedFile ? _itemSelectedFile->c_str() : nullptr, false);
        if (rowLimitedTouch && base->getKQInstanceType() == KQBase::kLayer) {
            const engine::Rect& t = _touchRect;
            base->setCustomizeTouchRect(
                horizontal ? engine::Rect(-offset, t.origin.y - node->getPositionY(), width, t.size.height)
                           : engine::Rect(t.origin.x - node->getPositionX(), -offset, t.size.width, height),
                true);
        }
        if (clickable)
            base->setOnClick([weakSelf](engine::Node* clicked, KQTouchEvent* event) {
                if (KQScrollLayer* layer = weakSelf.get()) layer->onItemClick(clicked, event);
            });
        addChild(node);
    }
    // Item sizes are in the layer's units while the bounds are in the parent's space, hence the
    // scale. The spacing after the last item counts too: three items of 100 with spacing 10 at
    // scale 2 give 660.
    _contentWidth *= getScaleX();
    _contentHeight *= getScaleY();

    // Needs the final, scaled extent and the scroll rectangle, so it comes after both are set.
    computePageCount();
    // Lets loadFirstPageOnce() show a page again, now starting from page 0.
    _firstPageLoaded = false;
    _currentPage = _previousPage = 0;
}

void KQScrollLayer::initWithSubNodes(bool clip) {
    _builtFromChildren = true;
    _scrollRect = getBoundingBox();
    if (clip) setClipArea(_scrollRect, true);
    _touchRect = _scrollRect;
    setCustomizeTouchRect(_touchRect, true);
    _selectedItem = -1;
    _preSelectedItem = -2;
    _items.clear();

    const bool horizontal = isHScrollbox();
    // A copy is sorted, so the layer's own child order does not change.
    std::vector<engine::Node*> sorted(getChildren().begin(), getChildren().end());
    if (horizontal) {
        std::stable_sort(sorted.begin(), sorted.end(), compareNodeByPositionX);
    } else {
        std::stable_sort(sorted.begin(), sorted.end(), compareNodeByPositionY);
        // y grows upwards, so the order is turned to start at the top. Children of equal y come
        // out in the reverse of their child order.
        std::reverse(sorted.begin(), sorted.end());
    }

    const engine::Size size = getContentSize();
    const int priority = getTouchPriority();
    float largestRight = 0, lowestBottom = 99999;
    const engine::Node* previous = nullptr;  // the previous framework child
    for (size_t k = 0; k < sorted.size(); ++k) {
        engine::Node* child = sorted[k];
        KQBase* base = convertToKQBase(child);
        // Other children get no item and no tag, but they still count as the next neighbour of the
        // framework child before them.
        if (!base) continue;
        base->setTouchSwallowsTouches(false);
        if (priority != 0) base->setTouchPriority(priority - 1);

        // Each item reaches halfway to its neighbours; the next neighbour may be any child.
        const engine::Rect box = child->getBoundingBox();
        const engine::Node* next = k + 1 < sorted.size() ? sorted[k + 1] : nullptr;
        float width, height;
        if (horizontal) {
            // The first item starts at 0 and the last one ends at its right edge. Children
            // spanning 0 to 100 and 120 to 220 meet at 110, so both items are 110 wide.
            const float start = previous ? (previous->getBoundingBox().getMaxX() + box.getMinX()) / 2 : 0;
            const float end = next ? (box.getMaxX() + next->getBoundingBox().getMinX()) / 2 : box.getMaxX();
            width = end - start;
            height = size.height;
            largestRight = std::fmax(largestRight, box.getMaxX());
        } else {
            const float top =
                previous ? (previous->getBoundingBox().getMinY() + box.getMaxY()) / 2 : size.height;
            const float bottom =
                next ? (box.getMinY() + next->getBoundingBox().getMaxY()) / 2 : box.getMinY();
            height = top - bottom;
            width = size.width;
            lowestBottom = std::fmin(lowestBottom, box.getMinY());
        }
        // The count before the append is the index this item is about to get.
        child->setTag(getItemCount());
        _items.emplace_back(KQScrollItem::create(base, width, height));
        previous = child;
    }
    if (horizontal) {
        // Measured from the layer's x 0, so empty room before the first child is part of the
        // scrolled extent.
        _contentWidth = largestRight * getScaleX();
        _contentHeight = _scrollRect.size.height;
    } else {
        _contentWidth = _scrollRect.size.width;
        // The rectangle is the bounding box and already scaled; only the child's bottom still
        // needs the scale. A window 400 high whose lowest child ends at -200 gives 600 at scale 1.
        _contentHeight = _scrollRect.size.height - lowestBottom * getScaleY();
    }
    // The children keep their places, so wherever the layer stands now is what shows the first
    // page, and both bounds are measured from here.
    _firstPagePosition = getPosition();

    computePageCount();
    _firstPageLoaded = false;
    _currentPage = _previousPage = 0;
}

void KQScrollLayer::computePageCount() {
    const float length = scrollLength();
    if (length <= 0) {
        _pageCount = 0;
        return;
    }
    const float q = (isHScrollbox() ? _contentWidth : _contentHeight) / length;
    const float whole = std::floor(q);
    // A small remainder earns no page of its own: 1010 over 500 is 2.02 and gives 2 pages, 1100
    // over 500 is 2.2 and gives 3.
    _pageCount = whole + (q - whole > 0.05f ? 1 : 0);
}

// ---- bounds and size

float KQScrollLayer::getMinPosition() const {
    const engine::Vec2& f = _firstPagePosition;
    // With the first page at 0, content of 1000 in a window of 400 gives -600. Content shorter
    // than the window gives the first page position itself, so there is nothing to scroll apart
    // from the extra space.
    if (isHScrollbox()) return std::fmin(f.x, f.x - (_contentWidth - _scrollRect.size.width)) - _lastSpace;
    return f.y - _firstSpace;
}

float KQScrollLayer::getMaxPosition() const {
    const engine::Vec2& f = _firstPagePosition;
    if (isHScrollbox()) return f.x + _firstSpace;
    // The mirror of the horizontal minimum: with the first page at 0, content 1000 high in a
    // window of 400 ends at 600, and shorter content stays at the first page.
    return std::fmax(f.y, f.y + _contentHeight - _scrollRect.size.height) + _lastSpace;
}

engine::Vec2 KQScrollLayer::getLastPagePosition() const {
    return withAxisPosition(isHScrollbox() ? getMinPosition() : getMaxPosition());
}

void KQScrollLayer::setScrollRect(const engine::Rect& rect) {
    _scrollRect = rect;
    // A layer that clips keeps clipping, now to the new window; one that does not stays unclipped.
    if (isClipAreaEnabled()) setClipArea(rect, true);
    _touchRect = rect;
    setCustomizeTouchRect(rect, true);
    // Zero travel in zero time is no flick, so this only brings the layer back inside the new
    // bounds or, in page mode, to the current page. When nothing has to move, the scroll-stopped
    // notice still goes out. The page count keeps its old value.
    updateScrollPosition(0, 0);
}

void KQScrollLayer::resetScrollRectWithBoundingBox() {
    // Must come before setScrollRect(), which settles against bounds measured from this position.
    _firstPagePosition = getPosition();
    setScrollRect(getBoundingBox());
}

void KQScrollLayer::setScrollContentLength(float length) {
    (isHScrollbox() ? _contentWidth : _contentHeight) = length;
}

void KQScrollLayer::refreshScrollContent() {
    setScrollContentLength(itemsLength(_items.size()));
    if (!_paused) updateScrollPosition(0, 0);
}

void KQScrollLayer::setScrollFirstLastSpace(float first, float last) {
    _firstSpace = first;
    _lastSpace = last;
    updateScrollPosition(0, 0);
}

void KQScrollLayer::setLimitScroll(bool on, float farExtra, float nearExtra) {
    _limitScroll = on;
    if (!on) {
        setMoveAbleRect(engine::Rect());
        return;
    }
    // The limits are a snapshot of the present bounds: setScrollRect(), refreshScrollContent() and
    // setScrollFirstLastSpace() do not renew them. With bounds -600 and 0 and both extras 50, the
    // range runs from -650 to 50. The other axis gets a wide range, so it is hardly held.
    const float from = getMinPosition() - nearExtra, length = getMaxPosition() + farExtra - from;
    setMoveAbleRect(isHScrollbox() ? engine::Rect(from, -10000, length, 20000)
                                   : engine::Rect(-10000, from, 20000, length));
}

float KQScrollLayer::itemsLength(size_t end) const {
    float sum = 0;
    // An end past the last item sums all of them. The spacing after each item is included, which
    // matches the extent that initWithItems() works out.
    for (size_t i = 0; i < end && i < _items.size(); ++i) sum += itemExtent(*_items[i]) + _itemSpacing;
    return sum * axisScale();
}

// ---- axis helpers

float KQScrollLayer::axisPosition() const {
    return isHScrollbox() ? getPositionX() : getPositionY();
}

engine::Vec2 KQScrollLayer::withAxisPosition(float value) const {
    return isHScrollbox() ? engine::Vec2(value, getPositionY()) : engine::Vec2(getPositionX(), value);
}

float KQScrollLayer::itemExtent(const KQScrollItem& item) const {
    return isHScrollbox() ? item.getWidth() : item.getHeight();
}

float KQScrollLayer::axisScale() const {
    return isHScrollbox() ? getScaleX() : getScaleY();
}

float KQScrollLayer::scrollLength() const {
    return isHScrollbox() ? _scrollRect.size.width : _scrollRect.size.height;
}

// ---- motion

void KQScrollLayer::updateScrollPosition(float travel, int64_t elapsedMs) {
    // With page animation off there is no scroll-stopped notice either.
    if (!_pageScrollAnimation) return;
    engine::RefPtr<engine::Node> keepAlive(this);  // notices and page callbacks run user code
    const bool horizontal = isHScrollbox();
    // Later pages lie to the left on a horizontal layer and upwards on a vertical one, so the same
    // sign of travel turns opposite ways. A travel of -120 shows the next page on a horizontal
    // layer; exactly -100 is not enough and returns to the current page.
    if (_pageMode) {
        if (travel < -kPageTurnTravel)
            horizontal ? showNextPage() : showPrevPage();
        else if (travel > kPageTurnTravel)
            horizontal ? showPrevPage() : showNextPage();
        else
            showCurrPage(true);
        return;
    }

    using engine::EaseSineIn;
    using engine::EaseSineOut;
    const float position = axisPosition(), low = getMinPosition(), high = getMaxPosition();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float reach = horizontal ? window.width : window.height;
    auto moveTo = [this](float duration, float value) {
        return engine::MoveTo::create(duration, withAxisPosition(value));
    };
    // Into the bound from beyond it: with a bounce past it unless the scroll is limited.
    auto bounceTo = [&](float bound, float past) -> engine::FiniteTimeAction* {
        if (_limitScroll) return EaseSineOut::create(moveTo(0.3f, bound));
        return engine::Sequence::create(EaseSineIn::create(moveTo(0.1f, past)),
                                        EaseSineOut::create(moveTo(0.3f, bound)));
    };

    engine::FiniteTimeAction* move = nullptr;
    float rest = position;
    // The lower limit of 1 ms also keeps the division below from dividing by zero. A slower or
    // shorter drag only returns the layer to a bound it has passed.
    const bool flick = elapsedMs >= 1 && elapsedMs <= 299 && std::fabs(travel) > 30;
    if (flick) {
        // Whole-number division: a drag of 50 points in 60 ms gives a factor of 3 and aims 150
        // points further on, while anything above 200 ms gives 0 and aims at the present position.
        const auto k = static_cast<float>(200 / elapsedMs);
        const float target = std::fmax(std::fmin(position + travel * k, high + reach), low - reach);
        if (target < low) {
            rest = low;
            move = bounceTo(low, low - kOvershoot);
        } else if (target > high) {
            rest = high;
            move = bounceTo(high, high + kOvershoot);
        } else {
            rest = target;
            move = EaseSineOut::create(moveTo(0.3f, target));
        }
    } else if (position < low) {
        rest = low;
        move = EaseSineOut::create(moveTo(0.2f, low));
    } else if (position > high) {
        rest = high;
        move = EaseSineOut::create(moveTo(0.2f, high));
    }

    // Without a move no action will run to deliver the notice at its end, so it is given at once.
    if (!move) doEventScrollStoped(this);
    // Loads for the resting place, not the present position, before the move starts, so that the
    // items are there when the layer arrives.
    if (_lazyLoad) lazyLoadPage(getPageFromPosition(rest), true);
    if (!move) return;
    // An older settle or page move would otherwise keep setting the position alongside the new
    // one.
    stopActionByTag(kScrollActionTag);
    engine::Action* settle =
        engine::Sequence::create(move, engine::CallFuncN::create([](engine::Node* node) {
                                     if (auto* layer = dynamic_cast<KQScrollLayer*>(node))
                                         layer->onScrollActionEndCallback();
                                 }));
    // The tag covers the whole sequence, so stopping it by tag also drops the callback: a settle
    // cut short by a new touch sends no scroll-stopped notice.
    settle->setTag(kScrollActionTag);
    runAction(settle);
}

void KQScrollLayer::onScrollActionEndCallback() {
    doEventScrollStoped(this);
}

void KQScrollLayer::pauseScroll() {
    unschedule(kResumeKey);  // a pause outlasts a resume still on its way
    _paused = true;
    setHorizontalMove(false);
    setVerticalMove(false);
    setEnabled(false, false);
}

void KQScrollLayer::resumeScroll() {
    // Until the timer fires the layer still counts as paused, so refreshScrollContent() and the
    // end of a drag do not settle it.
    scheduleOnce([this](float) { onResumeScrollTimer(); }, 0.1f, kResumeKey);
}

void KQScrollLayer::onResumeScrollTimer() {
    _paused = false;
    // pauseScroll() cleared both axis flags; only the layer's own axis is opened again.
    if (isHScrollbox())
        setHorizontalMove(true);
    else
        setVerticalMove(true);
    setEnabled(true, false);
}

void KQScrollLayer::setIsPageScrollAni(bool on) {
    _pageScrollAnimation = on;
    setMoveAble(on);
}

// ---- items

KQScrollItem* KQScrollLayer::getItem(int index) const {
    // Any index is accepted. setSelectedItem() relies on that when the old selection is still -1.
    return index >= 0 && index < getItemCount() ? _items[static_cast<size_t>(index)].get() : nullptr;
}

KQScrollItem* KQScrollLayer::getItem(const engine::Node* node) const {
    // Items whose content is gone read as null, so a null argument would otherwise match the first
    // of them.
    if (!node) return nullptr;
    for (const auto& item : _items)
        if (item->getContentNode() == node) return item.get();
    return nullptr;
}

int KQScrollLayer::getItemIndex(const engine::Node* node) const {
    return node ? node->getTag() : -1;
}

void KQScrollLayer::setSelectedItem(int i) {
    // Saved before the index changes. Selecting the same item twice deselects it, selects it again
    // and leaves both indexes equal.
    _preSelectedItem = _selectedItem;
    if (KQScrollItem* old = getItem(_selectedItem))
        if (KQBase* base = old->getContentBase()) base->setIsSelected(false);
    // Stored even when no such item exists, so -1 clears the selection.
    _selectedItem = i;
    if (KQScrollItem* item = getItem(i))
        if (KQBase* base = item->getContentBase()) base->setIsSelected(true);
}

void KQScrollLayer::setSpriteItemSelectedSuffix(const char* suffix, const char* file) {
    // The text is copied, so the caller's pointers need not last until the next initWithItems().
    // Items already laid out keep their look.
    _itemSelectedSuffix = suffix ? std::optional<std::string>(suffix) : std::nullopt;
    _itemSelectedFile = file ? std::optional<std::string>(file) : std::nullopt;
}

void KQScrollLayer::onItemClick(engine::Node* node, KQTouchEvent* event) {
    if (!_onItemClick || !event->touch) return;
    // Items scrolled out of the window can still be hit. The rectangle is in the parent's space,
    // so the touch is converted to that space too.
    if (!_touchRect.containsPoint(touchInParent(this, event->touch))) return;
    const ItemClickCallback callback = _onItemClick;  // the callback may replace itself
    callback(node, event);
}

// ---- decoration and notices

void KQScrollLayer::setBackground(engine::Node* node, float x, float y) {
    if (engine::Node* old = _background.get()) old->removeFromParentAndCleanup(true);
    _background = node;
    if (!node) return;
    node->setPosition(x, y);
    addChild(node, -1000);
}

void KQScrollLayer::lockLayerJsonBackground() {
    // A protected node made after this call is not picked up; the call has to be repeated then.
    if (!hasProtectedNode()) return;
    schedule([this](float) { lockBackgroundStep(); }, kLockBackgroundKey);
}

void KQScrollLayer::lockBackgroundStep() {
    if (!isRunning() || !hasProtectedNode()) return;
    const engine::Vec2 centre(_scrollRect.getMidX(), _scrollRect.getMidY());
    // The centre is fixed in the parent's space but the children are placed in the layer's. At
    // scale 1, a layer that has moved 100 to the left gives a point 100 further right, which
    // cancels the scroll on screen.
    const engine::Vec2 inLayer = getParentToNodeAffineTransform().apply(centre);
    for (engine::Node* child : getProtectedNode()->getChildren())
        if (child->getTag() == kLayerJsonBackgroundTag) child->setPosition(inLayer);
}

void KQScrollLayer::doEventScrollStoped(engine::Node*) {
    if (!_onScrollStopped) return;
    // The copy keeps the running function alive if it sets another callback, as in onItemClick().
    const LayerCallback callback = _onScrollStopped;
    callback(this);
}

// ---- overrides

bool KQScrollLayer::doEventTouchAble(engine::Node* node, KQTouchEvent* event) {
    stopActionByTag(kScrollActionTag);
    // Starting point for the first step in doEventWillMoveTo(), which would otherwise be measured
    // from an earlier touch.
    if (event->touch) _lastTouchLocation = touchInParent(this, event->touch);
    return KQBase::doEventTouchAble(node, event);
}

bool KQScrollLayer::doEventWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    if (!_limitScroll && event->touch) {
        const bool horizontal = isHScrollbox();
        const engine::Vec2 location = touchInParent(this, event->touch);
        const float step = horizontal ? location.x - _lastTouchLocation.x : location.y - _lastTouchLocation.y;
        // Renewed on each move, also inside the bounds, so that step is the travel since the last
        // move and not since the touch began.
        _lastTouchLocation = location;
        // Past a bound the layer follows the finger less the further out it is.
        const float current = axisPosition(), low = getMinPosition(), high = getMaxPosition();
        // A reference into the event, so the base call below sees the damped value. At 50 points
        // past a bound a step of 10 moves the layer by 5, at 150 points past by 2.5; inside the
        // bounds the proposal stays as it came.
        float& proposed = horizontal ? event->x : event->y;
        if (current < low)
            proposed = current + step * 50 / (std::fabs(current - low) + 50);
        else if (current > high)
            proposed = current + step * 50 / (std::fabs(current - high) + 50);
    }
    return KQBase::doEventWillMoveTo(node, event);
}

void KQScrollLayer::doEventMoveEnded(engine::Node* node, KQTouchEvent* event) {
    KQBase::doEventMoveEnded(node, event);
    // Tested after the base call, because the game's callback may have paused or disabled the
    // layer.
    if (isEnabled() && !_paused)
        updateScrollPosition(isHScrollbox() ? event->offsetWorldX : event->offsetWorldY, event->elapsedMs);
}

bool KQScrollLayer::containsTouchLocation(engine::Touch* touch) {
    if (isCustomizeTouchRectEnabled()) {
        const engine::Vec2 point =
            isCustomizeTouchRectInNode() ? touchInParent(this, touch) : touch->getLocation();
        return getCustomizeTouchRect().containsPoint(point);
    }
    // Without a custom rectangle the hit area is the content itself and moves with the layer.
    return getContentRectInNode().containsPoint(convertTouchToNodeSpace(touch));
}

void KQScrollLayer::onEnter() {
    KQLayer::onEnter();
    // Entering again later does not send the layer back to a page, since the loaded flag stays set
    // until an initialisation or setFirstPageLoaded() clears it.
    loadFirstPageOnce(true, false);
}

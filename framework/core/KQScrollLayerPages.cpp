// KQScrollLayer: pages, lazy loading, the page indicator and the animated item edits.
#include <algorithm>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQTrackBar.h"
#include "framework/core/KQUtils.h"

namespace {

/// Saves the position of the node that runs it, at the end of an item's slide.
engine::CallFuncN* savePositionAction() {
    // The lambda captures nothing and works on the node the engine passes in, so one builder
    // serves the slides of both removeItem and insertItem.
    return engine::CallFuncN::create([](engine::Node* node) {
        // A node that does not convert to a KQBase has no saved position to update and is skipped.
        if (KQBase* base = KQBase::convertToKQBase(node)) base->saveCurrentPosition();
    });
}

}  // namespace

// ---- pages

float KQScrollLayer::getPageFromPosition(float position) const {
    // The result may be fractional and is capped at the top end only. In a horizontal layer with
    // length 300, first page x 0 and 4 pages, position -450 gives 1.5, position -1500 gives 5 and
    // is cut to 3, and position 150 gives -0.5. A length of zero or less answers 0, which also
    // avoids the division.
    const float length = scrollLength();
    if (length <= 0) return 0;
    const float page = isHScrollbox() ? (_firstPagePosition.x - position) / length
                                      : (position - _firstPagePosition.y) / length;
    return page >= _pageCount ? _pageCount - 1 : page;
}

// In page mode this is the page last set by showPage, even while the layer is still sliding there.
// Otherwise it is worked out from the present position and can lie between two pages.
float KQScrollLayer::getCurrentPage() const {
    return _pageMode ? _currentPage : getPageFromPosition(axisPosition());
}

void KQScrollLayer::getPageItems(float page, int& firstItem, int& lastItem, float& pagePosition) {
    findPageItems(page, firstItem, lastItem, pagePosition, false);
}

// Walks the items once, summing their scaled extents, until the page's far edge is reached. With
// 100-wide items, no spacing, scale 1, length 300 and page 1, the edge is 599: item 3 is first
// (400 - 300 = 100, more than 50), pagePosition starts from 300, and item 5 is last because its
// sum is 600.
void KQScrollLayer::findPageItems(float page, int& firstItem, int& lastItem, float& pagePosition,
                                  bool vertical) {
    // -1 means no item found. pagePosition is written only when a first item is found, so callers
    // must give it a usable value beforehand.
    firstItem = -1;
    if (_items.empty()) {
        lastItem = -1;
        return;
    }
    const float length = scrollLength(), scale = axisScale();
    // Taking one unit off lets an item that ends up to one unit before the edge still close the
    // page.
    const float pageEnd = length * (page + 1) - 1;
    float withSpacing = 0, extents = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        const float extent = itemExtent(*_items[i]) * scale,
                    step = (itemExtent(*_items[i]) + _itemSpacing) * scale;
        withSpacing += step;
        extents += extent;
        // The first item is the first one that lies more than half on the page.
        if (firstItem < 0 && extents - length * page > extent / 2) {
            // The start is the sum up to this item without its own step, so it includes the
            // spacing of all the items before it.
            firstItem = static_cast<int>(i);
            const float start = withSpacing - step;
            pagePosition = vertical ? start + _firstPagePosition.y : start - _firstPagePosition.x;
        }
        if (pageEnd <= withSpacing) {
            lastItem = static_cast<int>(i);
            return;
        }
    }
    // The items ran out before the page's edge, as on a partly filled last page, so the range ends
    // with the final item. firstItem can still be -1 here.
    lastItem = getItemCount() - 1;
}

// Relies on getItem for the index -1 that an empty layer or an empty page yields.
KQScrollItem* KQScrollLayer::getCurrentPageFirstItem() {
    int first = -1, last = -1;
    float position = 0;
    getPageItems(getCurrentPage(), first, last, position);
    return getItem(first);
}

// Corrects the page number, finds where its first item starts, loads the items around it if
// loading is lazy, moves the layer, and then reports the change. The indicator and callback are
// told only when the page differs from the previous one, but the move is made even for the same
// page.
void KQScrollLayer::showPage(float page, bool async, bool animate) {
    engine::RefPtr<engine::Node> keepAlive(this);  // notices and page callbacks run user code
    // With the scroll animation on, the number is clamped; with it off, it wraps round. For 5
    // pages, page 5 becomes 4 in the first case and 0 in the second, and page -1 becomes 0 or 4.
    if (_pageScrollAnimation) {
        if (page >= _pageCount) page = _pageCount - 1;
        if (page < 0) page = _pageCount > 0 ? 0 : _pageCount - 1;
    } else if (page < 0) {
        page = _pageCount - 1;
    } else if (page >= _pageCount) {
        page = 0;
    }
    _currentPage = page;

    // A page without items leaves the layer where it is.
    const bool horizontal = isHScrollbox();
    // Preset to the present position, because getPageItems leaves it alone when the page has no
    // first item; the target then equals where the layer already is.
    float position = horizontal ? -getPositionX() : getPositionY();
    int first = -1, last = -1;
    getPageItems(page, first, last, position);
    if (_lazyLoad) lazyLoadPage(page, async);

    const engine::Vec2 target = withAxisPosition(horizontal ? -position : position);
    if (animate && _pageScrollAnimation) {
        // An earlier slide still running would pull the layer towards another page, so it is
        // stopped by its tag before the new one starts.
        stopActionByTag(kScrollActionTag);
        engine::Action* move =
            engine::Sequence::create(engine::EaseSineOut::create(engine::MoveTo::create(0.3f, target)),
                                     engine::CallFuncN::create([](engine::Node* node) {
                                         // The end of the slide is reported from the action,
                                         // whereas the jump below reports the stop at once.
                                         if (auto* layer = dynamic_cast<KQScrollLayer*>(node))
                                             layer->onScrollActionEndCallback();
                                     }));
        move->setTag(kScrollActionTag);
        runAction(move);
    } else {
        setPosition(target);
        doEventScrollStoped(this);
    }

    if (_currentPage != _previousPage) {
        if (KQTrackBar* indicator = _pageIndicator.get())
            indicator->setSelectIndex(static_cast<int>(_currentPage));
        if (_onPageChange) {
            // Called through a copy, so that the handler can replace or clear _onPageChange while
            // it is running.
            const PageChangeCallback callback = _onPageChange;
            callback(this, static_cast<int>(_currentPage), static_cast<int>(_previousPage));
        }
    }
    _firstPageLoaded = true;
    // Updated after the callback, which needs the old value as its last argument.
    _previousPage = _currentPage;
}

void KQScrollLayer::showCurrPage(bool animate) {
    showPage(getCurrentPage(), true, animate);
}

void KQScrollLayer::showNextPage() {
    showPage(getCurrentPage() + 1, true, true);
}

void KQScrollLayer::showPrevPage() {
    showPage(getCurrentPage() - 1, true, true);
}

// Outside page mode the layer jumps straight to the end of its range, which is the smallest x for
// a horizontal layer and the largest y for a vertical one.
void KQScrollLayer::showLast(bool async, bool animate) {
    if (_pageMode) {
        showPage(_pageCount - 1, async, animate);
        return;
    }
    setPosition(withAxisPosition(isHScrollbox() ? getMinPosition() : getMaxPosition()));
    updateScrollPosition(0, 0);
}

// Any earlier showPage sets the flag, so a page the game has already chosen is not shown a second
// time.
void KQScrollLayer::loadFirstPageOnce(bool async, bool animate) {
    if (!_firstPageLoaded) showPage(getCurrentPage(), async, animate);
}

void KQScrollLayer::showPageAndHideOther(float page) {
    showPage(page, _lazyLoad, false);
    int first = -1, last = -1;
    float position = 0;
    // Uses _currentPage rather than the argument, since showPage may have clamped or wrapped the
    // number.
    getPageItems(_currentPage, first, last, position);
    for (int i = 0; i < getItemCount(); ++i)
        if (i < first || i > last)
            if (engine::Node* node = _items[static_cast<size_t>(i)]->getContentNode())
                node->setVisible(false);
}

// Covers the page and one neighbour on each side, so the next swipe finds its images requested.
// Page 2 of 5 loads pages 1 to 3, and page 0 loads 0 and 1. Items outside the range are hidden but
// not unloaded.
void KQScrollLayer::lazyLoadPage(float page, bool async) {
    int from = -1, to = -1, unused = -1;
    float position = 0;
    getPageItems(page <= 0 ? page : page - 1, from, unused, position);
    getPageItems(page >= _pageCount - 1 ? page : page + 1, unused, to, position);
    // The copied references keep the items alive and the loop valid even if _items changes
    // meanwhile.
    const std::vector<engine::RefPtr<KQScrollItem>> items = _items;  // loading may run the content's code
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Node* node = items[i]->getContentNode();
        KQBase* base = items[i]->getContentBase();
        if (!node || !base) continue;
        const int index = static_cast<int>(i);
        if (index < from || index > to) {
            node->setVisible(false);
            continue;
        }
        // Repeated calls are cheap for a KQSprite, which returns at once when its image is already
        // loaded or requested.
        base->loadSpriteTexture(async);
        node->setVisible(true);
    }
}

// ---- links

void KQScrollLayer::setPageChangedTrackbar(KQTrackBar* indicator) {
    // Null only drops the link. Otherwise the indicator is brought up to date here, because
    // showPage touches it only on a page change.
    _pageIndicator = indicator;
    if (!indicator) return;
    indicator->setCount(static_cast<int>(_pageCount));
    indicator->setSelectIndex(static_cast<int>(getCurrentPage()));
    indicator->setVisible(_pageCount > 1);
}

KQTrackBar* KQScrollLayer::getPageChangedTrackbar() const {
    return _pageIndicator.get();
}

// ---- item edits

void KQScrollLayer::removeItem(int index, float duration, bool removeNode, const LayerCallback& done) {
    // A bad index ends the call without running done.
    if (index < 0 || index >= getItemCount()) return;
    // This reference keeps the item alive after it is erased from the list below.
    const engine::RefPtr<KQScrollItem> item = _items[static_cast<size_t>(index)];
    // Followers close the gap: with width 80 and spacing 10 they move 90 to the left. In a
    // vertical layer they move up, so the shift is positive.
    const engine::Vec2 shift = isHScrollbox() ? engine::Vec2(-(item->getWidth() + _itemSpacing), 0)
                                              : engine::Vec2(0, item->getHeight() + _itemSpacing);
    for (size_t i = static_cast<size_t>(index) + 1; i < _items.size(); ++i) {
        engine::Node* node = _items[i]->getContentNode();
        if (!node) continue;
        // Tags follow the list index, so each follower's tag drops by one.
        node->setTag(node->getTag() - 1);
        node->runAction(
            engine::Sequence::create(engine::MoveBy::create(duration, shift), savePositionAction()));
    }
    if (removeNode)
        if (engine::Node* node = item->getContentNode()) node->removeFromParentAndCleanup(true);
    // The list shrinks at once while the nodes are still sliding; the content is refreshed only
    // when the timer below fires.
    _items.erase(_items.begin() + index);

    // A new number for each edit gives each timer its own key, so overlapping edits do not share
    // one.
    const std::string key = KQUtils::stringAddInt("scrollRemoveItemKey", ++s_scheduleNo, 1);
    scheduleOnce(
        [this, done](float) {
            engine::RefPtr<engine::Node> keepAlive(this);
            refreshScrollContent();
            if (done) done(this);
        },
        duration, key);
}

void KQScrollLayer::removeItem(KQScrollItem* item, float duration, bool removeNode,
                               const LayerCallback& done) {
    const auto found =
        std::find_if(_items.begin(), _items.end(),
                     [item](const engine::RefPtr<KQScrollItem>& entry) { return entry.get() == item; });
    if (!item || found == _items.end()) return;
    removeItem(static_cast<int>(found - _items.begin()), duration, removeNode, done);
}

void KQScrollLayer::removeItem(engine::Node* node, float duration, bool removeNode,
                               const LayerCallback& done) {
    // The item is found by its content, not by the node's tag, which the game may have changed.
    removeItem(getItem(node), duration, removeNode, done);
}

// The list, the tags and the followers' slide are set up at once, while the content joins the
// layer only after delay plus duration. Returns the planned position, or zero when the item has no
// usable content, in which case done is not called.
engine::Vec2 KQScrollLayer::insertItem(int index, KQScrollItem* item, float duration,
                                       const LayerCallback& done, float delay) {
    engine::RefPtr<engine::Node> content(item ? item->getContentNode() : nullptr);
    KQBase* base = item ? item->getContentBase() : nullptr;
    if (!content || !base) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "KQScrollLayer::insertItem: no item content");
        return engine::Vec2::ZERO;
    }
    // Out-of-range indexes are pulled in: with 3 items, -2 becomes 0 and 9 becomes 3, which
    // appends.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, getItemCount()));
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(at), engine::RefPtr<KQScrollItem>(item));

    const bool horizontal = isHScrollbox();
    const float x0 = _builtFromChildren ? 0 : _scrollRect.origin.x;
    const float y0 = _builtFromChildren ? getContentSize().height : _scrollRect.getMaxY();
    float widths = 0, heights = 0;
    for (size_t i = 0; i < at; ++i) {
        widths += _items[i]->getWidth();
        heights += _items[i]->getHeight();
    }
    const float width = item->getWidth(), height = item->getHeight();
    const engine::Size shown = base->getContentScaleSize();
    // The first item sits flush with the start, the last flush with the end, and one between is
    // centred in its slot. With x0 0, width 100 and shown width 60, the first gets x 30; after 200
    // of widths, the last gets 270 and a middle one 250.
    engine::Vec2 place;
    if (at == 0)
        place = engine::Vec2(x0 + shown.width / 2, y0 - shown.height / 2);
    else if (at + 1 == _items.size())
        place = engine::Vec2(x0 + widths + width - shown.width / 2, y0 - heights - height + shown.height / 2);
    else
        place = engine::Vec2(x0 + widths + width / 2, y0 - heights - height / 2);
    (horizontal ? place.y : place.x) = horizontal ? content->getPositionY() : content->getPositionX();
    content->setTag(static_cast<int>(at));

    const engine::Vec2 shift = horizontal ? engine::Vec2(width, 0) : engine::Vec2(0, -height);
    for (size_t i = at + 1; i < _items.size(); ++i) {
        engine::Node* node = _items[i]->getContentNode();
        if (!node) continue;
        node->setTag(node->getTag() + 1);
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::MoveBy::create(duration, shift), savePositionAction()));
    }

    const std::string key = KQUtils::stringAddInt("scrollInsertItemKey", ++s_scheduleNo, 1);
    scheduleOnce(
        [this, content, place, horizontal, done](float) mutable {
            engine::RefPtr<engine::Node> keepAlive(this);
            // Taken from its old parent without cleanup, so the content keeps its running actions
            // and timers.
            if (content->getParent() != this) {
                if (content->getParent()) content->removeFromParentAndCleanup(false);
                addChild(content.get());
            }
            // The cross-axis coordinate is read again, as the content may have moved during the
            // wait.
            engine::Vec2 target = place;
            (horizontal ? target.y : target.x) =
                horizontal ? content->getPositionY() : content->getPositionX();
            content->setPosition(target);
            if (KQBase* entered = KQBase::convertToKQBase(content.get())) entered->saveCurrentPosition();
            content.reset();
            refreshScrollContent();
            if (done) done(this);
        },
        delay + duration, key);
    return place;
}

// Inserting at the item count leaves no followers to slide.
engine::Vec2 KQScrollLayer::addItem(KQScrollItem* item, float duration, const LayerCallback& done,
                                    float delay) {
    return insertItem(getItemCount(), item, duration, done, delay);
}

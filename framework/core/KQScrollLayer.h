#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQScrollItem.h"

class KQTrackBar;

/// A framework layer that scrolls along one axis by being dragged: the layer itself moves inside its
/// parent while a fixed scroll rectangle (in the parent's space) shows a window onto it. It lays out
/// a row or column of items, or takes its own children as items, settles after a drag with a fling,
/// an overshoot bounce and a return inside its bounds, and can work in pages: page mode, lazy
/// loading of the pages around the visible one, a page indicator and animated item edits.
///
/// Positions and pages are along the layer's axis: x for KQHScrollLayer, y for KQVScrollLayer. A
/// horizontal layer moves left (towards its minimum) to show later items, a vertical one up (towards
/// its maximum). Pages are floats: a position between two whole pages is a fractional page.
class KQScrollLayer : public KQLayer {
public:
    using ItemClickCallback = std::function<void(engine::Node*, KQTouchEvent*)>;
    /// (layer, new page, old page), pages truncated to whole numbers.
    using PageChangeCallback = std::function<void(engine::Node*, int, int)>;
    using LayerCallback = std::function<void(KQScrollLayer*)>;

    /// Action tag of the settle and of an animated page move.
    static constexpr int kScrollActionTag = 3101;
    /// Tag of the scene-file backgrounds in the protected node that lockLayerJsonBackground keeps still.
    static constexpr int kLayerJsonBackgroundTag = 32020;
    /// Running number of the item edits' one-shot keys, raised before each edit (the first is 1).
    static int s_scheduleNo;

    /// Children in scroll order for initWithSubNodes: by x ascending.
    static bool compareNodeByPositionX(const engine::Node* a, const engine::Node* b);
    /// By y ascending (initWithSubNodes reverses this order so that the top comes first).
    static bool compareNodeByPositionY(const engine::Node* a, const engine::Node* b);

    KQScrollLayer();
    ~KQScrollLayer() override;

    // ---- Initialisation (either may run again and replaces the items)

    /// Lays items out from the scroll rectangle's start (plus firstOffset), each followed by
    /// itemSpacing (negative counts as 0), and makes them the layer's only children. touchRect null
    /// takes the scroll rectangle. Items get no press effect when effectOpacity is 255 and effectColor
    /// white; clickable items report to setOnItemClick; rowLimitedTouch keeps the hit area of layer
    /// items to the touch rectangle's band. An empty list leaves the layer empty and its sizes as they
    /// were.
    void initWithItems(const std::vector<engine::RefPtr<KQScrollItem>>& items, const engine::Rect& scrollRect,
                       const engine::Rect* touchRect, bool lazyLoad, uint8_t effectOpacity,
                       const engine::Color3B& effectColor, bool clickable, bool rowLimitedTouch, bool clip,
                       float itemSpacing, float firstOffset);
    /// Takes the framework children, in scroll order, as items spanning the gaps halfway to their
    /// neighbours; the scroll rectangle is the layer's bounding box and the first page position its
    /// current position. The children do not move.
    void initWithSubNodes(bool clip);

    // ---- Bounds and size (positions in the parent's space, along the axis)

    float getMinPosition() const;
    float getMaxPosition() const;
    /// The layer position that shows the first page.
    const engine::Vec2& getFirstPagePosition() const { return _firstPagePosition; }
    /// The current position with the axis coordinate at the end of the content.
    engine::Vec2 getLastPagePosition() const;
    const engine::Rect& getScrollRect() const { return _scrollRect; }
    const engine::Rect& getTouchRect() const { return _touchRect; }
    /// Also the touch rectangle and hit area; clips to it when clipping is on; then settles.
    void setScrollRect(const engine::Rect& rect);
    /// The current position becomes the first page position, the bounding box the scroll rectangle.
    void resetScrollRectWithBoundingBox();
    /// Sets the scrolled extent; nothing moves.
    void setScrollContentLength(float length);
    /// The scrolled extent from the items (extent plus spacing, times the scale on the axis); then,
    /// unless paused, settles. The page count stays.
    void refreshScrollContent();
    /// Extra room before the first and after the last item; then settles.
    void setScrollFirstLastSpace(float first, float last);
    /// With on, drags are held between the minimum - nearExtra and the maximum + farExtra, and
    /// neither the drag nor the fling goes past a bound.
    void setLimitScroll(bool on, float farExtra, float nearExtra);
    /// The axis position scrolled past items 0 to n (their length with spacing, scaled; none for a
    /// negative n), held within the bounds.
    virtual float getItemScrollPosition(int n) = 0;
    virtual bool isHScrollbox() const = 0;

    // ---- Motion

    /// Settles after a drag of travel points (world, along the axis) that took elapsedMs: in page
    /// mode onto a page, else by a fling, an overshoot bounce or a return inside the bounds (action
    /// tag 3101), with the scroll-stopped notice at the end. Nothing while page animation is off.
    void updateScrollPosition(float travel, int64_t elapsedMs);
    /// Stops dragging and disables the layer (not its items, which still take touches).
    void pauseScroll();
    /// Ends the pause 0.1 s from now.
    void resumeScroll();
    bool isScrollPaused() const { return _paused; }
    /// Settling and animated paging on or off; dragging follows the flag.
    void setIsPageScrollAni(bool on);
    bool getIsPageScrollAni() const { return _pageScrollAnimation; }
    /// A drag ends on a page boundary (set by the scene-file readers for page views).
    void setPageMode(bool on) { _pageMode = on; }
    bool isPageMode() const { return _pageMode; }

    // ---- Items

    const std::vector<engine::RefPtr<KQScrollItem>>& getItems() const { return _items; }
    int getItemCount() const { return static_cast<int>(_items.size()); }
    /// Null outside the items.
    KQScrollItem* getItem(int index) const;
    /// The item whose content is node, or null.
    KQScrollItem* getItem(const engine::Node* node) const;
    /// The node's tag (its index while the tags are in step); -1 for null.
    int getItemIndex(const engine::Node* node) const;
    /// Called for a click on a clickable item inside the touch rectangle.
    void setOnItemClick(const ItemClickCallback& callback) { _onItemClick = callback; }
    /// Deselects the old item (which becomes the pre-selected index) and selects item i when it exists.
    void setSelectedItem(int i);
    int getSelectedItem() const { return _selectedItem; }
    int getPreSelectedItem() const { return _preSelectedItem; }
    /// The pressed look that the next initWithItems gives its items (KQBase::setSelectedSpriteSuffix);
    /// a null suffix gives none.
    void setSpriteItemSelectedSuffix(const char* suffix, const char* file);

    // ---- Decoration and notices

    /// Replaces the background: the old one leaves with clean-up, node goes to (x, y) at z -1000 and
    /// scrolls with the content. Null only removes the old one.
    void setBackground(engine::Node* node, float x, float y);
    /// Keeps the protected node's children tagged 32020 at the scroll rectangle's centre every frame,
    /// so that they stay still while the content scrolls (when the layer has a protected node).
    void lockLayerJsonBackground();
    void setOnScrollStoped(const LayerCallback& callback) { _onScrollStopped = callback; }

    // ---- Pages

    /// floor(extent / scroll length), plus one when the rest is above 0.05; set by the initialisations.
    float getPageCount() const { return _pageCount; }
    /// In page mode the page last shown; otherwise the page of the current position.
    float getCurrentPage() const;
    /// The (fractional) page shown at a layer position; at most page count - 1.
    float getPageFromPosition(float position) const;
    /// The first and last item of a page (-1 when none) and the position that shows its first item
    /// (left unchanged when it has none; the layer goes to x = -position or y = position).
    virtual void getPageItems(float page, int& firstItem, int& lastItem, float& pagePosition);
    /// Null when the current page has no item.
    KQScrollItem* getCurrentPageFirstItem();
    /// Shows a page, clamped into the pages (wrapping round while page animation is off), in 0.3 s
    /// when animate and page animation are on, else at once; lazy layers load the pages around it.
    /// A new page goes to the indicator and the page-change callback.
    void showPage(float page, bool async, bool animate);
    void showCurrPage(bool animate);
    void showNextPage();
    void showPrevPage();
    /// The last page in page mode, else the end of the content.
    void showLast(bool async, bool animate);
    /// showPage of the current page until a page has been shown since the last initialisation.
    void loadFirstPageOnce(bool async, bool animate);
    void setFirstPageLoaded(bool loaded) { _firstPageLoaded = loaded; }
    /// Shows the page at once and hides every item outside it.
    void showPageAndHideOther(float page);
    /// Loads and shows the items of the page and its two neighbours and hides all others.
    void lazyLoadPage(float page, bool async);

    // ---- Links

    /// Held weakly; gets the page count and current page, shown only for more than one page.
    void setPageChangedTrackbar(KQTrackBar* indicator);
    KQTrackBar* getPageChangedTrackbar() const;
    void setOnPageChange(const PageChangeCallback& callback) { _onPageChange = callback; }

    // ---- Animated item edits; done runs with the layer when the edit is over

    /// Slides the following items back over duration seconds, takes item index out (removing its node
    /// at once when removeNode), and after the duration refreshes the content. Nothing at all for an
    /// index outside the items.
    void removeItem(int index, float duration, bool removeNode, const LayerCallback& done);
    /// Nothing when item is not one of the layer's.
    void removeItem(KQScrollItem* item, float duration, bool removeNode, const LayerCallback& done);
    /// The item whose content is node; nothing when there is none.
    void removeItem(engine::Node* node, float duration, bool removeNode, const LayerCallback& done);
    /// Inserts item at index (held within 0 to the count); after delay the following items slide on
    /// over duration, and after delay + duration the new node joins the layer at the returned
    /// position (its cross coordinate the node's own) and the content is refreshed. Null items are
    /// refused (logged) and give (0, 0).
    engine::Vec2 insertItem(int index, KQScrollItem* item, float duration, const LayerCallback& done,
                            float delay);
    /// insertItem at the end.
    engine::Vec2 addItem(KQScrollItem* item, float duration, const LayerCallback& done, float delay);

    // ---- Overrides

    /// Stops the settle and remembers where the touch came down.
    bool doEventTouchAble(engine::Node* node, KQTouchEvent* event) override;
    /// The rubber band: past a bound the proposed position follows the finger less the further out
    /// the layer is (not with the limit flag).
    bool doEventWillMoveTo(engine::Node* node, KQTouchEvent* event) override;
    /// The game's callback, then the settle (when enabled and not paused).
    void doEventMoveEnded(engine::Node* node, KQTouchEvent* event) override;
    /// Calls the scroll-stopped callback.
    virtual void doEventScrollStoped(engine::Node* node);
    /// A node-space hit rectangle (the touch rectangle) is tested in the parent's space, which does
    /// not scroll.
    bool containsTouchLocation(engine::Touch* touch) override;
    /// Also shows the first page once after an initialisation.
    void onEnter() override;

protected:
    /// The layer's coordinate along the axis.
    float axisPosition() const;
    /// The current position with the axis coordinate replaced.
    engine::Vec2 withAxisPosition(float value) const;
    /// An item's extent along the axis (unscaled).
    float itemExtent(const KQScrollItem& item) const;
    /// The layer's scale along the axis.
    float axisScale() const;
    /// The scroll rectangle's length along the axis.
    float scrollLength() const;
    /// The sum of (extent + spacing) over items [0, end), times the scale on the axis.
    float itemsLength(size_t end) const;
    /// The page walk of getPageItems; vertical layers add the first page position instead of
    /// subtracting it.
    void findPageItems(float page, int& firstItem, int& lastItem, float& pagePosition, bool vertical);
    /// The end of a settle or page move: the scroll-stopped notice.
    void onScrollActionEndCallback();
    void onResumeScrollTimer();
    /// The click callback of clickable items: only touches inside the touch rectangle count.
    void onItemClick(engine::Node* node, KQTouchEvent* event);

    bool _lazyLoad = false;
    std::vector<engine::RefPtr<KQScrollItem>> _items;
    bool _builtFromChildren = false;
    float _contentWidth = 0;
    float _contentHeight = 0;
    float _pageCount = 0;
    float _currentPage = 0;
    float _previousPage = 0;
    engine::Rect _scrollRect;
    engine::Rect _touchRect;
    int _selectedItem = -1;
    int _preSelectedItem = -2;
    float _itemSpacing = 0;
    engine::WeakPtr<KQTrackBar> _pageIndicator;
    engine::WeakPtr<engine::Node> _background;
    ItemClickCallback _onItemClick;
    PageChangeCallback _onPageChange;
    LayerCallback _onScrollStopped;
    bool _pageScrollAnimation = true;
    bool _firstPageLoaded = false;
    std::optional<std::string> _itemSelectedSuffix;
    std::optional<std::string> _itemSelectedFile;
    bool _paused = false;
    bool _limitScroll = false;
    engine::Vec2 _firstPagePosition;
    engine::Vec2 _lastTouchLocation;
    float _firstSpace = 0;
    float _lastSpace = 0;
    bool _pageMode = false;

private:
    /// floor(q) plus one when the rest of q = extent / scroll length is above 0.05; 0 without length.
    void computePageCount();
    /// The per-frame step of lockLayerJsonBackground.
    void lockBackgroundStep();
};

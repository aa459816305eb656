#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class Node;
}

/// One node of the pager's row with its neighbours. The entries form a circle in row order: the
/// first one's previous is the last, the last one's next the first, a single entry is its own
/// neighbour. The node belongs to the pager's container, not to the entry.
struct RingEntry {
    engine::WeakPtr<engine::Node> node;
    RingEntry* previous = nullptr;
    RingEntry* next = nullptr;
};

/// A clipped view of fixed size over a row of nodes laid out left to right, dragged sideways.
///
/// A strip has two ends: the row lives in `container`, whose x is the scroll position (0 shows the
/// left end, view width - content width the right end); with a bounce margin above 1 a drag may pull
/// it up to that far past either end against a growing resistance, and the release springs it back.
/// A ring is endless: the nodes themselves move and wrap round the one nearest the view's centre.
/// Either can snap to whole pages of one view width. A quick release flings the row on.
///
/// Touches arrive on a transparent layer above the row that does not swallow them, so nodes in the
/// row still get their clicks.
class HVScrollLayer : public KQLayer {
public:
    /// A new pager of viewSize over the nodes, in that order (they move into its container, keeping
    /// their place on screen until laid out); null when the layer cannot be set up.
    static HVScrollLayer* create(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes,
                                 bool isRing, int32_t margin);

    HVScrollLayer() = default;
    ~HVScrollLayer() override;

    using KQLayer::init;
    /// Anchors the pager at its centre with the view's size and clip, makes the container and the touch
    /// layer and lays the nodes out. A ring has no margin; a strip's margin of -m hides m points of the
    /// row at each end, a margin of m allows m points of empty pull.
    virtual bool init(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool isRing,
                      int32_t margin);

    // ---- Pages

    /// Sets paging and counts the pages; moves nothing.
    void setPagingEnable(bool enabled);
    bool isPagingEnabled() const { return _pagingEnabled; }
    /// Slides to the page (a strip holds it within its pages, a ring wraps it round) with touches off
    /// until it is there; ignored while a turn runs.
    void turnToPage(int64_t page);
    /// The page before / after the current one; a strip at its first / last page does nothing.
    void turnToPrePage();
    void turnToNextPage();
    /// Counted from 1.
    int64_t getCurrentPage() const { return _currentPage; }
    int64_t getPageCount() const { return _pageCount; }
    bool isTurningPage() const { return _isTurningPage; }

    // ---- Moves

    /// Moves the row by offset points (negative: to the left): at once for a duration up to 0.01 s,
    /// else animated (a strip or a paging ring; durations below 0.5 s become distance / 500 s within
    /// [0.1, 0.4] s) or stepped frame by frame (a ring without paging).
    void scrollWithOffset(float offset, float duration, bool elastic);
    /// The container x a move by offset would reach: for a strip held within its ends or, elastic,
    /// pulled past them against the resistance; for a ring unbounded.
    float getContentOffset(float offset, bool elastic);
    /// The largest and smallest container x of a strip.
    float getMaxX() const;
    float getMinX() const;
    /// The first node's left edge in the pager's own coordinates; 0 without nodes.
    float getScrollOffset() const;
    /// How far the last release's fling really takes a strip after the bounds.
    float getTouchEndScrollDistance();
    /// Ring placement: around the node at the view's centre, or (paging) the current page at 0 with
    /// its neighbours beside it and every other node hidden.
    void resetSubNodesPosition();

    void setDragFactor(float factor) { _dragFactor = factor; }
    float getDragFactor() const { return _dragFactor; }
    bool isRing() const { return _isRing; }
    float getContentWidth() const { return _contentWidth; }
    const engine::Size& getViewSize() const { return _viewSize; }
    const std::vector<std::unique_ptr<RingEntry>>& getEntries() const { return _entries; }
    KQLayer* getTouchLayer() const { return _touchLayer.get(); }
    /// A strip: the last release's fling distance; a ring: what is left of a stepped motion.
    float getRemainingDistance() const { return _remainingDistance; }
    /// Whether a per-frame ring motion runs.
    bool isRingMotionRunning() const;

    // ---- Touch handlers of the touch layer

    /// Catches a moving row and accepts the touch.
    bool scrollTouchAble(engine::Node* node, KQTouchEvent* event);
    /// Moves the row with the finger; the touch layer itself stays (false).
    bool scrollWillMove(engine::Node* node, KQTouchEvent* event);
    /// Turns or snaps the page, flings, or settles.
    void scrollTouchEnd(engine::Node* node, KQTouchEvent* event);

    /// The per-frame ring motion: a decaying fling or a stepped move.
    void update(float dt) override;

    /// The layer that holds the nodes; in a strip its x is the scroll position. Owners may place it or
    /// run move actions on it.
    engine::RefPtr<KQLayer> container;
    /// How far a strip may be pulled past either end (above 1: with resistance). Owners may set it.
    int32_t bounceMargin = 0;

    /// Told when a touch begins (the result is not used), after every drag step (likewise), at the
    /// end of every touch after the release handling, and when an animated move or a ring motion ends.
    TouchAbleCallback touchAbleCallback;
    TouchAbleCallback willMoveCallback;
    TouchCallback touchEndedCallback;
    std::function<void()> scrollEndedCallback;

protected:
    /// Lays the nodes out from the left, abutting, and links their entries; run once by init.
    void addSubnodes(const std::vector<engine::Node*>& nodes);

private:
    /// A ring without paging: a stepped motion over the duration, or at once in chunks of at most
    /// 0.3 view widths, each followed by the placement, so that no shift leaves the view uncovered.
    void moveRing(float offset, float duration);
    void shiftRingAtOnce(float offset);
    void placeRingAroundCentre();
    void placeRingPages();
    /// (Re)starts the per-frame hook.
    void startRingMotion();
    /// Slides the container to x over duration with sine-out easing, then calls done.
    void slideContainer(float x, float duration, void (HVScrollLayer::*done)());
    /// The end of a page turn.
    void finishPageTurn();
    void callScrollEnded();

    engine::Size _viewSize;
    engine::RefPtr<KQLayer> _touchLayer;
    std::vector<std::unique_ptr<RingEntry>> _entries;
    bool _isRing = false;
    float _contentWidth = 0;
    float _dragFactor = 1;
    bool _pagingEnabled = false;
    int64_t _currentPage = 1;
    int64_t _pageCount = 1;
    float _remainingDistance = 0;
    float _ringVelocity = 0;
    float _stepPerFrame = 0;
    bool _isTurningPage = false;
    bool _isVelocityMotion = true;
};

// HVScrollLayer: set-up, layout, bounds and moves, ring placement and the per-frame ring motion.
#include "game/dressup/HVScrollLayer.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "game/dressup/HVScrollRules.h"
#include "game/shell/TQUtils.h"

namespace {

/// A ring shift goes in pieces of at most this many view widths.
constexpr float kRingChunk = 0.3f;
/// The ring placement fills the row out to this far beyond either side of the view, in view widths.
constexpr float kRingReach = 0.3f;
/// A ring fling loses this share of its speed every frame, and ends below 1 point per second.
constexpr float kRingVelocityDecay = 0.9f;
constexpr float kRingVelocityEnd = 1;
/// Frames per second of a stepped ring motion.
constexpr float kStepsPerSecond = 60;
/// Moves this short or shorter happen at once.
constexpr float kImmediateDuration = 0.01f;

// The width a node takes up in the row: 200 points of content at scale 0.5 count as 100.
float nodeWidth(const engine::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

}  // namespace

HVScrollLayer* HVScrollLayer::create(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes,
                                     bool isRing, int32_t margin) {
    return engine::createAutoreleased<HVScrollLayer>(viewSize, nodes, isRing, margin);
}

HVScrollLayer::~HVScrollLayer() = default;

bool HVScrollLayer::init(const engine::Size& viewSize, const std::vector<engine::Node*>& nodes, bool isRing,
                         int32_t margin) {
    if (!KQLayer::init()) return false;
    // Still signed at this point: addSubnodes reads the sign to tell a hidden margin from an empty
    // pull, then keeps only the size.
    bounceMargin = isRing ? 0 : margin;
    _isRing = isRing;
    _pagingEnabled = false;
    _contentWidth = 0;
    _viewSize = viewSize;

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(viewSize);
    const engine::Rect view(0, 0, viewSize.width, viewSize.height);
    setClipArea(view, false);

    container = KQLayer::create();
    _touchLayer = KQLayer::create();
    if (!container || !_touchLayer) return false;
    container->setContentSize(viewSize);
    addChild(container.get());

    // The handlers hold the pager weakly: the touch layer may outlive it in someone else's hands.
    engine::WeakPtr<HVScrollLayer> self(this);
    _touchLayer->setTouchSwallowsTouches(false);
    _touchLayer->setMoveAble(true);
    _touchLayer->setContentSize(getContentSize());
    _touchLayer->setCustomizeTouchRect(view, true);
    _touchLayer->setOnTouchAble([self](engine::Node* node, KQTouchEvent* event) {
        return self && self->scrollTouchAble(node, event);
    });
    _touchLayer->setOnWillMoveTo([self](engine::Node* node, KQTouchEvent* event) {
        return self && self->scrollWillMove(node, event);
    });
    _touchLayer->setOnTouchEnded([self](engine::Node* node, KQTouchEvent* event) {
        if (self) self->scrollTouchEnd(node, event);
    });
    // Added after the container so that it lies above the row.
    addChild(_touchLayer.get());

    // Has to come after the container exists and before the page count, which needs the content
    // width and the entries filled in here.
    addSubnodes(nodes);
    _currentPage = 1;
    _pageCount = pagerPageCount(_contentWidth, _viewSize.width, _isRing, _entries.size());
    return true;
}

void HVScrollLayer::addSubnodes(const std::vector<engine::Node*>& nodes) {
    // With a margin of -20 the row starts at -20, so its first 20 points lie left of the view
    // while the container is at 0. Three nodes of 300 then end at 880, and the content width
    // becomes 860 below. In a view of 400 getMinX() is -460, which leaves 20 points hidden at the
    // right end too.
    float x = bounceMargin <= 0 ? static_cast<float>(bounceMargin) : 0;
    _contentWidth = x;
    for (engine::Node* node : nodes) {
        if (!node) {
            engine::log("HVScrollLayer: a null node in the row is left out");
            continue;
        }
        TQUtils::reorderNodeToOtherParent(node, container.get());
        // With the anchor on the left edge a node's x is its left side, which the ring placement
        // relies on as well.
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint({0, 0.5f});
        node->setPosition(x, _viewSize.height * 0.5f);
        // Taken from the bounding box so that a scaled node takes up its scaled width.
        x = _contentWidth = node->getBoundingBox().getMaxX();

        auto entry = std::make_unique<RingEntry>();
        entry->node = node;
        // The new entry goes in between the last and the first. For the very first node both are
        // the entry itself, which makes it its own neighbour. The raw links stay good as the
        // vector grows, because the entries are allocated one by one and only their owners move.
        RingEntry* first = _entries.empty() ? entry.get() : _entries.front().get();
        RingEntry* last = _entries.empty() ? entry.get() : _entries.back().get();
        entry->previous = last;
        entry->next = first;
        last->next = entry.get();
        first->previous = entry.get();
        _entries.push_back(std::move(entry));
    }
    if (bounceMargin < 0) _contentWidth += static_cast<float>(bounceMargin);
    // Widened before std::abs, which would overflow on the smallest int32_t. The hidden margin is
    // already worked into the layout, so only the size is needed from here on.
    bounceMargin = static_cast<int32_t>(std::abs(static_cast<int64_t>(bounceMargin)));
    if (_isRing) resetSubNodesPosition();
}

// ---- bounds

float HVScrollLayer::getMaxX() const {
    // The margin is not negative after the layout, so the limit is 0 unless an owner sets
    // bounceMargin below -1. With -20, a content width of 1000 and a view of 400 the container
    // then runs from -20 to -580 instead of from 0 to -600.
    return bounceMargin < -1 ? static_cast<float>(bounceMargin) : 0;
}

float HVScrollLayer::getMinX() const {
    const float width =
        bounceMargin < -1 ? _contentWidth + 2 * static_cast<float>(bounceMargin) : _contentWidth;
    // Content narrower than the view puts this above getMaxX(): 300 points in a view of 400 give
    // 100.
    return getMaxX() - (width - _viewSize.width);
}

float HVScrollLayer::getContentOffset(float offset, bool elastic) {
    const float x = container->getPositionX();
    if (_isRing) return x + offset;
    return pagerStripOffset(x, offset, getMinX(), getMaxX(), static_cast<float>(bounceMargin), elastic);
}

// Goes through world space because the row moves in two ways: the container slides, or a ring
// shifts the nodes themselves.
float HVScrollLayer::getScrollOffset() const {
    if (_entries.empty()) return 0;
    const engine::Node* first = _entries.front()->node.get();
    if (!first) return 0;
    engine::Vec2 position = first->getPosition();
    if (const engine::Node* parent = first->getParent()) position = parent->convertToWorldSpace(position);
    return convertToNodeSpace(position).x;
}

// Measured from the container's present x, so it gives the fling's reach only until the slide has
// begun to move the container.
float HVScrollLayer::getTouchEndScrollDistance() {
    return getContentOffset(_remainingDistance, false) - container->getPositionX();
}

// ---- moves

void HVScrollLayer::scrollWithOffset(float offset, float duration, bool elastic) {
    // A paging ring goes on to the container branch like a strip; placeRingPages later brings its
    // container back to 0.
    if (_isRing && !_pagingEnabled) {
        moveRing(offset, duration);
        return;
    }
    const float target = getContentOffset(offset, elastic);
    // An earlier slide would go on writing the container's x. Its end callback is dropped with it.
    container->stopAllActions();
    // Moves made at once do not report through scrollEndedCallback.
    if (duration <= kImmediateDuration) {
        container->setPositionX(target);
        return;
    }
    // The time follows from the distance left after the bounds, not from the offset asked for.
    slideContainer(target, pagerMoveDuration(target - container->getPositionX(), duration),
                   &HVScrollLayer::callScrollEnded);
}

// The call to done is the last step of the same sequence, so stopping the container's actions
// early skips it. The weak pointer covers a container that is kept alive, with its action, after
// the pager is gone.
void HVScrollLayer::slideContainer(float x, float duration, void (HVScrollLayer::*done)()) {
    engine::WeakPtr<HVScrollLayer> self(this);
    engine::ActionInterval* slide = engine::EaseSineOut::create(
        engine::MoveTo::create(duration, engine::Vec2(x, container->getPositionY())));
    container->runAction(engine::Sequence::create(slide, engine::CallFunc::create([self, done] {
                                                      if (HVScrollLayer* pager = self.get()) (pager->*done)();
                                                  })));
}

void HVScrollLayer::callScrollEnded() {
    if (scrollEndedCallback) scrollEndedCallback();
}

void HVScrollLayer::moveRing(float offset, float duration) {
    if (duration > kImmediateDuration) {
        // Selects the stepped branch of update. An offset of -120 over 0.5 s gives steps of -4
        // with 120 left to go; the direction lives in the step alone, the remaining distance is
        // unsigned.
        _isVelocityMotion = false;
        _remainingDistance = std::fabs(offset);
        _stepPerFrame = offset / (duration * kStepsPerSecond);
        startRingMotion();
        return;
    }
    shiftRingAtOnce(offset);
}

void HVScrollLayer::shiftRingAtOnce(float offset) {
    // A chunk must not exceed kRingReach, since the placement covers only that much beyond the
    // view. In a view of 1000 a shift of -700 goes as -300, -300 and -100, with the row closed up
    // again after each piece.
    const float chunk = kRingChunk * _viewSize.width;
    float remaining = std::fabs(offset);
    while (remaining > 0) {
        // A view without width has no chunk size: the whole shift is one piece.
        const float piece = chunk > 0 ? std::fmin(chunk, remaining) : remaining;
        // The last piece is the remainder itself, so this reaches exactly 0 and the loop ends.
        remaining -= piece;
        const float step = std::copysign(piece, offset);
        for (const auto& entry : _entries)
            if (engine::Node* node = entry->node.get()) node->setPositionX(node->getPositionX() + step);
        resetSubNodesPosition();
    }
}

// ---- ring placement

void HVScrollLayer::resetSubNodesPosition() {
    // placeRingPages picks an entry by index and needs at least one.
    if (_entries.empty()) return;
    if (_pagingEnabled)
        placeRingPages();
    else
        placeRingAroundCentre();
}

// The node under the view's centre stays where it is and the others are laid against it in ring
// order. The centre is compared with boxes in container coordinates, so this counts on the
// container resting at 0. If no node covers the centre, nothing moves.
void HVScrollLayer::placeRingAroundCentre() {
    const float width = _viewSize.width;
    const engine::Vec2 centre(width / 2, _viewSize.height / 2);
    RingEntry* anchor = nullptr;
    engine::Rect anchorBox;
    for (const auto& entry : _entries) {
        const engine::Node* node = entry->node.get();
        if (node && node->getBoundingBox().containsPoint(centre)) {
            anchor = entry.get();
            anchorBox = node->getBoundingBox();
            break;
        }
    }
    if (!anchor) return;

    // In a view of 400 the row is filled from -120 to 520. With nodes of 100 and the anchor at
    // 150, the left walk places 50, -50 and -150 and stops there; the right walk places 250, 350
    // and 450.
    float edge = anchorBox.getMinX();
    for (RingEntry* entry = anchor->previous; entry != anchor && edge > -kRingReach * width;
         entry = entry->previous) {
        engine::Node* node = entry->node.get();
        // A node that is gone takes no width, so its neighbours close the gap.
        if (!node) continue;
        edge -= nodeWidth(node);
        node->setPositionX(edge);
    }
    // The rightward walk goes second: on a short ring it places the nodes both walks reach.
    edge = anchorBox.getMaxX();
    for (RingEntry* entry = anchor->next; entry != anchor && edge < (1 + kRingReach) * width;
         entry = entry->next) {
        engine::Node* node = entry->node.get();
        if (!node) continue;
        node->setPositionX(edge);
        edge += nodeWidth(node);
    }
}

void HVScrollLayer::placeRingPages() {
    // After a page turn the container stands one view width off. Putting it back while the pages
    // are placed anew leaves the picture on screen unchanged.
    container->setPosition(0, 0);
    const float width = _viewSize.width;
    RingEntry* current = _entries[pagerRingEntryIndex(_currentPage, _entries.size())].get();
    const auto show = [](RingEntry* entry, float x) {
        if (engine::Node* node = entry->node.get()) {
            node->setPositionX(x);
            node->setVisible(true);
        }
    };
    show(current, 0);
    // A single entry is its own previous, so the loop does not run for it.
    for (RingEntry* entry = current->previous; entry != current; entry = entry->previous) {
        if (entry == current->previous)
            show(entry, -width);
        else if (entry == current->next)
            show(entry, width);
        else if (engine::Node* node = entry->node.get())
            node->setVisible(false);
    }
}

// ---- per-frame ring motion

void HVScrollLayer::startRingMotion() {
    // Replaces a motion that is still running, so the hook is registered just once.
    unscheduleUpdate();
    scheduleUpdate();
}

bool HVScrollLayer::isRingMotionRunning() const {
    return getScheduler()->isUpdateScheduled(this);
}

void HVScrollLayer::update(float dt) {
    bool ended;
    if (_isVelocityMotion) {
        // A duration of 0 leads to shiftRingAtOnce, which leaves the motion's state and the hook
        // alone.
        scrollWithOffset(dt * _ringVelocity, 0, false);
        // The decay goes by frames, not by time. From 1000 points per second the fling ends after
        // 66 frames, having gone about 167 points at 60 frames per second.
        _ringVelocity *= kRingVelocityDecay;
        ended = std::fabs(_ringVelocity) < kRingVelocityEnd;
    } else {
        // The last step is taken in full, so the row may go up to one step further than asked.
        _remainingDistance -= std::fabs(_stepPerFrame);
        // Steps ignore dt, so a slower frame rate stretches the motion but keeps its length.
        scrollWithOffset(_stepPerFrame, 0, false);
        ended = _remainingDistance < 0;
    }
    if (!ended) return;
    // Stopped before the callback, which may start the next motion.
    unscheduleUpdate();
    callScrollEnded();
}

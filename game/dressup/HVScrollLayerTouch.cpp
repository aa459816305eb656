// HVScrollLayer: the touch handlers and page turns.
#include <cmath>
#include <cstdlib>

#include "game/dressup/HVScrollLayer.h"
#include "game/dressup/HVScrollRules.h"

namespace {

/// A release that is no fling settles over this long (before pagerMoveDuration shortens it).
constexpr float kSettleDuration = 0.4f;
// Page turns hand these to slideContainer directly, so pagerMoveDuration does not shorten them.
constexpr float kStripPageTurnDuration = 0.3f;
constexpr float kRingPageTurnDuration = 0.2f;

}  // namespace

// ---- touches

bool HVScrollLayer::scrollTouchAble(engine::Node* node, KQTouchEvent* event) {
    // The finger catches a moving row.
    container->stopAllActions();
    // Stops a ring's fling or stepped move, as the line above stops a slide. Neither stop calls
    // scrollEndedCallback.
    unscheduleUpdate();
    // Otherwise getTouchEndScrollDistance would still count the previous fling.
    _remainingDistance = 0;
    if (touchAbleCallback) touchAbleCallback(node, event);
    return true;
}

bool HVScrollLayer::scrollWillMove(engine::Node* node, KQTouchEvent* event) {
    // With a margin of 0 or 1 the row stops dead at its ends. The sign is ignored, as an owner may
    // set a negative margin.
    const bool elastic = std::abs(static_cast<int64_t>(bounceMargin)) > 1;
    scrollWithOffset(event->deltaX * _dragFactor, 0, elastic);
    if (willMoveCallback) willMoveCallback(node, event);
    return false;
}

void HVScrollLayer::scrollTouchEnd(engine::Node* node, KQTouchEvent* event) {
    const int64_t ms = event->elapsedMs;
    if (_pagingEnabled) {
        // A drag to the left (negative) asks for the next page. A release that turns no page asks
        // for the current one, which slides the row back into place.
        const float drag = event->offsetX;
        if (pagerReleaseTurnsPage(drag, ms, _viewSize.width))
            turnToPage(drag < 0 ? _currentPage + 1 : drag > 0 ? _currentPage - 1 : _currentPage);
        else
            turnToPage(_currentPage);
    } else {
        const float drag = event->offsetWorldX;
        if (pagerIsFling(drag, ms)) {
            _remainingDistance = pagerFlingDistance(drag, ms);
            if (_isRing) {
                // A stepped move may have left this false, and update would then take steps
                // instead of decaying the speed.
                _isVelocityMotion = true;
                // A drag of -150 points in 100 ms gives -1500 points per second.
                _ringVelocity = drag / (static_cast<float>(ms) / 1000);
                startRingMotion();
            } else {
                scrollWithOffset(_remainingDistance, kSettleDuration, false);
            }
        } else {
            // A strip springs back inside its ends; a ring starts a stepped motion of no distance.
            scrollWithOffset(0, kSettleDuration, false);
        }
    }
    // The fling has been started but has not moved the row yet, so the callback can still ask
    // getTouchEndScrollDistance for its reach.
    if (touchEndedCallback) touchEndedCallback(node, event);
}

// ---- pages

void HVScrollLayer::setPagingEnable(bool enabled) {
    _pagingEnabled = enabled;
    // The current page number is kept as it is.
    _pageCount = pagerPageCount(_contentWidth, _viewSize.width, _isRing, _entries.size());
}

void HVScrollLayer::turnToPrePage() {
    if (_isRing || _currentPage > 1) turnToPage(_currentPage - 1);
}

void HVScrollLayer::turnToNextPage() {
    if (_isRing || _currentPage < _pageCount) turnToPage(_currentPage + 1);
}

void HVScrollLayer::turnToPage(int64_t page) {
    if (_isTurningPage) return;
    container->stopAllActions();
    _isTurningPage = true;
    _touchLayer->setEnabled(false, true);

    float target;
    float duration;
    if (!_isRing) {
        _currentPage = pagerStripPage(page, _pageCount);
        // Page 3 in a view of 400 puts the container at -800.
        target = -static_cast<float>(_currentPage - 1) * _viewSize.width;
        duration = kStripPageTurnDuration;
    } else {
        // The slide's direction comes from the page asked for, before it wraps round.
        target = page > _currentPage ? -_viewSize.width : page < _currentPage ? _viewSize.width : 0;
        _currentPage = pagerRingPage(page, _pageCount);
        duration = kRingPageTurnDuration;
    }
    slideContainer(target, duration, &HVScrollLayer::finishPageTurn);
}

// The one place that ends a turn and gives touches back, so the turn's slide has to run to its
// end. A ring is placed anew first, while touches are still off. scrollEndedCallback is not called
// for page turns.
void HVScrollLayer::finishPageTurn() {
    if (_isRing) resetSubNodesPosition();
    _isTurningPage = false;
    _touchLayer->setEnabled(true, true);
}

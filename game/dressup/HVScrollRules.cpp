/*
 * Turns drags, widths and page numbers into positions, durations and pages, keeping no state
 * between calls. pagerClamp bounds the moves, durations and flings. pagerIsFling has to accept a
 * release before pagerFlingDistance divides by its time. Page numbers start at 1, while ring
 * entries are indexed from 0.
 */
#include "game/dressup/HVScrollRules.h"

#include <algorithm>
#include <cmath>

namespace {

/// The damping past an end: a move of offset at distance points past it counts this much.
float damped(float offset, float distance) {
    // A move counts in full at the end itself and ever less beyond it: 30 points at distance 30
    // give 30 * 20 / 50 = 12.
    return offset * 20 / (std::fabs(distance) + 20);
}

}  // namespace

float pagerClamp(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

float pagerStripOffset(float x, float offset, float minX, float maxX, float margin, bool elastic) {
    const float target = x + offset;
    if (!elastic) return pagerClamp(target, minX, maxX);
    float value = target;
    if (target < minX)
        value = x + damped(offset, target - minX);
    else if (target > maxX)
        value = x + damped(offset, target - maxX);
    return pagerClamp(value, minX - margin, margin);
}

float pagerMoveDuration(float distance, float askedDuration) {
    if (askedDuration >= 0.5f) return askedDuration;
    // 100 points take 0.2 s; 300 would take 0.6 s and are cut to 0.4 s.
    return pagerClamp(std::fabs(distance) / 500, 0.1f, 0.4f);
}

bool pagerIsFling(float drag, int64_t ms) {
    return ms >= 1 && ms <= 299 && std::fabs(drag) > 5;
}

float pagerFlingDistance(float drag, int64_t ms) {
    return pagerClamp(200.0f / static_cast<float>(ms) * drag, -500, 500);
}

bool pagerReleaseTurnsPage(float drag, int64_t ms, float viewWidth) {
    const float length = std::fabs(drag);
    return (length > 50 && ms <= 199) || length > 0.4f * viewWidth || (length > 150 && ms <= 999);
}

int64_t pagerPageCount(float contentWidth, float viewWidth, bool ring, size_t entries) {
    // The 10 extra points make up for content that is slightly short: 1910 over a view of 640
    // gives 1920 / 640 = 3 pages, not 2.
    double pages = viewWidth > 0 ? std::trunc((static_cast<double>(contentWidth) + 10) / viewWidth) : 0;
    if (!(pages >= 0)) pages = 0;  // also a width that is not a number
    // The cap keeps the cast to int64_t in range when the quotient is huge or infinite.
    pages = std::min(pages, 1e15);
    const auto count = static_cast<int64_t>(pages);
    if (ring) return std::min(count, static_cast<int64_t>(entries));
    return std::max<int64_t>(count, 1);
}

int64_t pagerStripPage(int64_t page, int64_t pageCount) {
    if (page <= 0) page = 1;
    if (page > pageCount) page = pageCount;
    return page;
}

int64_t pagerRingPage(int64_t page, int64_t pageCount) {
    if (page <= 0) return pageCount;
    if (page > pageCount) return 1;
    return page;
}

size_t pagerRingEntryIndex(int64_t page, size_t entries) {
    const auto count = static_cast<int64_t>(entries);
    const int64_t index = (page - 1) % count;
    // % keeps the sign of its left side: page 0 of 5 gives -1, which becomes index 4.
    return static_cast<size_t>(index < 0 ? index + count : index);
}

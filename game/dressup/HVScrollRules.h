#pragma once

#include <cstddef>
#include <cstdint>

// The horizontal pager's rules on plain numbers: the strip's bounds and rubber band, how long a
// settle takes, what a release means (fling, page turn) and how pages are counted and wrapped.
// Distances are points along x, times milliseconds.

/// value held within [low, high]; when the bounds cross, the lower one wins.
float pagerClamp(float value, float low, float high);

/// The container x that a move by offset from x reaches in a strip whose rest positions are
/// [minX, maxX]. Not elastic: the target held within the rest positions. Elastic: past an end the
/// move is damped to offset x 20 / (distance past the end + 20), and the result is held within
/// [minX - margin, margin].
float pagerStripOffset(float x, float offset, float minX, float maxX, float margin, bool elastic);

/// The length of an animated move over distance: asked durations of 0.5 s or more stand, shorter ones
/// become distance / 500 s held within [0.1, 0.4].
float pagerMoveDuration(float distance, float askedDuration);

/// A release after a drag of drag points that took ms milliseconds flings when 1 <= ms <= 299 and the
/// drag is longer than 5 points.
bool pagerIsFling(float drag, int64_t ms);
/// How far a fling carries on: 200 / ms x drag, held within [-500, 500].
float pagerFlingDistance(float drag, int64_t ms);

/// Whether a release in paging mode turns the page: a drag longer than 50 points within 199 ms, longer
/// than 0.4 view widths, or longer than 150 points within 999 ms.
bool pagerReleaseTurnsPage(float drag, int64_t ms, float viewWidth);

/// The number of pages: (contentWidth + 10) / viewWidth, truncated (0 for a view without width). A
/// strip has at least one page; a ring never more pages than it has entries.
int64_t pagerPageCount(float contentWidth, float viewWidth, bool ring, size_t entries);
/// The page a strip turn lands on: pages below 1 go to 1, pages beyond the last to the last.
int64_t pagerStripPage(int64_t page, int64_t pageCount);
/// The page a ring turn lands on: pages below 1 go to the last, pages beyond the last to 1.
int64_t pagerRingPage(int64_t page, int64_t pageCount);
/// The index of page's entry in a ring of entries (entries > 0): page - 1 modulo the entries.
size_t pagerRingEntryIndex(int64_t page, size_t entries);

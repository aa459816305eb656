/*
 * Converts an item index into a horizontal scroll position, which is negative for content moved
 * left.
 */
#include "framework/core/KQHScrollLayer.h"

#include <cmath>

KQHScrollLayer* KQHScrollLayer::create() {
    return engine::createAutoreleased<KQHScrollLayer>();
}

float KQHScrollLayer::getItemScrollPosition(int n) {
    // A negative n counts no items; n = 2 counts three.
    const float length = itemsLength(n < 0 ? 0 : static_cast<size_t>(n) + 1);
    return std::fmax(-length, getMinPosition());
}

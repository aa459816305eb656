/*
 * Turns the inherited scroll layer to the vertical axis by swapping the allowed drag directions
 * and answering position and page queries through the base class's itemsLength and findPageItems.
 */
#include "framework/core/KQVScrollLayer.h"

#include <cmath>

KQVScrollLayer* KQVScrollLayer::create() {
    return engine::createAutoreleased<KQVScrollLayer>();
}

KQVScrollLayer::KQVScrollLayer() {
    setHorizontalMove(false);
    setVerticalMove(true);
}

float KQVScrollLayer::getItemScrollPosition(int n) {
    // Item n is included, so n = 2 measures three items; a negative n measures none.
    const float length = itemsLength(n < 0 ? 0 : static_cast<size_t>(n) + 1);
    return std::fmin(length, getMaxPosition());
}

void KQVScrollLayer::getPageItems(float page, int& firstItem, int& lastItem, float& pagePosition) {
    findPageItems(page, firstItem, lastItem, pagePosition, true);
}

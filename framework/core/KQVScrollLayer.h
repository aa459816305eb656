#pragma once

#include "framework/core/KQScrollLayer.h"

/// A scroll layer that scrolls vertically: the first item is at the top and later items come into
/// view as it moves up.
class KQVScrollLayer : public KQScrollLayer {
public:
    static KQVScrollLayer* create();

    /// KQScrollLayer's settings, dragged vertically instead of horizontally.
    KQVScrollLayer();

    bool isHScrollbox() const override { return false; }
    /// The length of items 0 to n (spacing included, scaled), not above the maximum position.
    float getItemScrollPosition(int n) override;
    /// The page walk with page positions counted up from the first page position.
    void getPageItems(float page, int& firstItem, int& lastItem, float& pagePosition) override;
};

#pragma once

#include "framework/core/KQScrollLayer.h"

/// A scroll layer that scrolls horizontally: later items come into view as it moves left.
class KQHScrollLayer : public KQScrollLayer {
public:
    static KQHScrollLayer* create();

    bool isHScrollbox() const override { return true; }
    /// Minus the length of items 0 to n (spacing included, scaled), not below the minimum position.
    float getItemScrollPosition(int n) override;
};

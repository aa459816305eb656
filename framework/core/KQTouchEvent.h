#pragma once

#include <cstdint>

namespace engine {
class Touch;
}  // namespace engine

class KQBase;

/// The record handed to every touch callback of KQBase. It is made for one callback and
/// destroyed right after it returns: callbacks must not keep it.
class KQTouchEvent {
public:
    /// The touch location in the parent's space; for will-move-to and moving the proposed node
    /// position, which a will-move-to callback may change.
    float x = 0, y = 0;
    /// Location minus the touch's start location, in the parent's space.
    float offsetX = 0, offsetY = 0;
    /// World location minus the world start location.
    float offsetWorldX = 0, offsetWorldY = 0;
    /// The largest absolute world offsets from the start seen so far, per axis.
    float maxOffsetWorldX = 0, maxOffsetWorldY = 0;
    /// World location minus the world location of the previous move.
    float deltaX = 0, deltaY = 0;
    /// World location minus the world location where the drag last changed direction.
    float turnDeltaX = 0, turnDeltaY = 0;
    /// Milliseconds since the touch began.
    int64_t elapsedMs = 0;
    engine::Touch* touch = nullptr;
    KQBase* owner = nullptr;

    /// The owner's click candidacy; clearing it in a callback makes the touch end without a click.
    bool isClick() const;
    void setIsClick(bool click);

    /// A horizontal drag to the left by more than c that never strayed b vertically and whose
    /// offsets are flatter than a / b.
    bool isDragOutLeft(float a, float b, float c) const;
    bool isDragOutRight(float a, float b, float c) const;
    bool isDragOutLeftRight(float a, float b, float c) const;
    /// A vertical drag up by more than c that never strayed b horizontally and whose offsets are
    /// steeper than a / b.
    bool isDragOutUp(float a, float b, float c) const;
    bool isDragOutDown(float a, float b, float c) const;
    bool isDragOutUpDown(float a, float b, float c) const;
    /// isDragOutLeftRight, or else isDragOutUpDown.
    bool isDragOut(float a, float b, float c) const;
};

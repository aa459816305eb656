/*
 * Answers click and drag-direction questions from the offsets recorded in the event; click
 * candidacy itself lives in the owner, so without one isClick is false and setIsClick does
 * nothing.
 */
#include "framework/core/KQTouchEvent.h"

#include <cmath>

#include "framework/core/KQBase.h"

// The ratio tests divide in floats, as the drag-out rules are written: a zero denominator gives an
// infinite (or NaN) ratio, and NaN compares false.

bool KQTouchEvent::isClick() const {
    return owner && owner->isClick();
}

void KQTouchEvent::setIsClick(bool click) {
    if (owner) owner->setIsClick(click);
}

bool KQTouchEvent::isDragOutLeft(float a, float b, float c) const {
    // With a = 40, b = 20, c = 30, offsets of -60 and 10 pass: -60 < -30, and 60 / 10 = 6 exceeds
    // 40 / 20 = 2. The second test uses the largest stray, so a touch that once went 25 vertically
    // fails even after coming back.
    return offsetWorldX < -c && maxOffsetWorldY < b &&
           std::fabs(offsetWorldX) / std::fabs(offsetWorldY) > a / b;
}

bool KQTouchEvent::isDragOutRight(float a, float b, float c) const {
    return offsetWorldX > c && maxOffsetWorldY < b &&
           std::fabs(offsetWorldX) / std::fabs(offsetWorldY) > a / b;
}

bool KQTouchEvent::isDragOutLeftRight(float a, float b, float c) const {
    return std::fabs(offsetWorldX) > c && maxOffsetWorldY < b &&
           std::fabs(offsetWorldX) / std::fabs(offsetWorldY) > a / b;
}

bool KQTouchEvent::isDragOutUp(float a, float b, float c) const {
    return offsetWorldY > c && maxOffsetWorldX < b &&
           std::fabs(offsetWorldY) / std::fabs(offsetWorldX) > a / b;
}

bool KQTouchEvent::isDragOutDown(float a, float b, float c) const {
    return offsetWorldY < -c && maxOffsetWorldX < b &&
           std::fabs(offsetWorldY) / std::fabs(offsetWorldX) > a / b;
}

bool KQTouchEvent::isDragOutUpDown(float a, float b, float c) const {
    return std::fabs(offsetWorldY) > c && maxOffsetWorldX < b &&
           std::fabs(offsetWorldY) / std::fabs(offsetWorldX) > a / b;
}

bool KQTouchEvent::isDragOut(float a, float b, float c) const {
    // With a at least b, an exact diagonal has ratio 1 and satisfies neither test.
    return isDragOutLeftRight(a, b, c) || isDragOutUpDown(a, b, c);
}

/*
 * Interpolates between colour keys and mixes the result into the slot's colour.
 */
#include "engine/skeleton/ColorTimeline.h"

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

namespace {

Color4F lerp(const Color4F& from, const Color4F& to, float amount) {
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount,
            from.b + (to.b - from.b) * amount, from.a + (to.a - from.a) * amount};
}

}  // namespace

void ColorTimeline::addFrame(float time, const Color4F& color, const Curve& curve) {
    addKey(time, curve);
    _colors.push_back(color);
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha) const {
    const int frame = frameAt(time);
    if (frame < 0) return;
    const size_t index = static_cast<size_t>(frame);
    Color4F color = _colors[index];
    // The last key has no successor, so its colour is held.
    if (index + 1 < _colors.size()) color = lerp(color, _colors[index + 1], percentAt(frame, time));
    Slot& slot = *skeleton.getSlots()[static_cast<size_t>(_slotIndex)];
    // Mixing starts from the slot's present colour, so whatever was applied before still shows
    // through: at alpha 0.25 a channel at 0 with a keyed 1 becomes 0.25.
    slot.color = alpha >= 1 ? color : lerp(slot.color, color, alpha);
}

}  // namespace engine::skeleton

/*
 * Keeps cross-fade durations keyed by ordered pairs of animation pointers, turning names into
 * pointers through the skeleton data first.
 */
#include "engine/skeleton/AnimationStateData.h"

#include "engine/skeleton/AdoptRef.h"

namespace engine::skeleton {

RefPtr<AnimationStateData> AnimationStateData::create(RefPtr<SkeletonData> data) {
    if (!data) return nullptr;
    return adoptRef(new AnimationStateData(std::move(data)));
}

bool AnimationStateData::setMix(const char* from, const char* to, float duration) {
    if (!from || !to) return false;
    const Animation* fromAnimation = _data->findAnimation(from);
    const Animation* toAnimation = _data->findAnimation(to);
    if (!fromAnimation || !toAnimation) return false;
    setMix(fromAnimation, toAnimation, duration);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float duration) {
    // The order of the pair matters: a mix from walk to run says nothing about run to walk.
    // Setting a pair again replaces its duration.
    _mixes[{from, to}] = duration;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto found = _mixes.find({from, to});
    return found == _mixes.end() ? _defaultMix : found->second;
}

}  // namespace engine::skeleton

#pragma once

#include <map>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

/// Cross-fade times between pairs of animations of one skeleton data.
class AnimationStateData : public Ref {
public:
    static RefPtr<AnimationStateData> create(RefPtr<SkeletonData> data);

    const SkeletonData& getSkeletonData() const { return *_data; }

    /// Used for pairs without a mix of their own (0 at first).
    float getDefaultMix() const { return _defaultMix; }
    void setDefaultMix(float duration) { _defaultMix = duration; }

    /// False when either animation is unknown.
    bool setMix(const char* from, const char* to, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    /// The mix set for the pair, else the default mix.
    float getMix(const Animation* from, const Animation* to) const;

private:
    explicit AnimationStateData(RefPtr<SkeletonData> data) : _data(std::move(data)) {}

    RefPtr<SkeletonData> _data;
    float _defaultMix = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
};

}  // namespace engine::skeleton

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/skeleton/Curve.h"

namespace engine::skeleton {

class Skeleton;

/// Keys over time for one property of a skeleton. Keys are added in time order.
class Timeline {
public:
    enum class Type { Rotate, Translate, Scale, Shear, Color, Attachment, Event, DrawOrder };

    virtual ~Timeline() = default;

    Type getType() const { return _type; }
    int getFrameCount() const { return static_cast<int>(_times.size()); }
    /// Key times in seconds.
    const std::vector<float>& getFrames() const { return _times; }
    float getDuration() const { return _times.empty() ? 0.0f : _times.back(); }

    /// Poses the skeleton as the keys give it at `time` seconds; alpha (0..1) weights the keyed value
    /// against the value the property has now. Nothing happens before the first key.
    virtual void apply(Skeleton& skeleton, float time, float alpha) const = 0;

protected:
    explicit Timeline(Type type) : _type(type) {}
    /// Index of the last key at or before time, -1 before the first.
    int frameAt(float time) const {
        // A few keys are passed one by one, faster than halving; both find the first key after time.
        const size_t count = _times.size();
        if (count <= kShortTimeline) {
            size_t after = 0;
            while (after < count && !(time < _times[after])) ++after;
            return static_cast<int>(after) - 1;
        }
        auto after = std::upper_bound(_times.begin(), _times.end(), time);
        return static_cast<int>(after - _times.begin()) - 1;
    }

    std::vector<float> _times;

private:
    static constexpr size_t kShortTimeline = 8;

    Type _type;
};

/// A timeline whose values move between keys along each key's curve.
class CurveTimeline : public Timeline {
public:
    const Curve& getCurve(int frame) const { return _curves[static_cast<size_t>(frame)]; }

protected:
    explicit CurveTimeline(Type type) : Timeline(type) {}
    void addKey(float time, const Curve& curve);
    /// Fraction (0..1) of the way from key `frame` to the next at `time`, through the key's curve.
    float percentAt(int frame, float time) const {
        const size_t index = static_cast<size_t>(frame);
        if (index + 1 >= _times.size()) return 1;
        const float span = _times[index + 1] - _times[index];
        const float percent = span > 0 ? (time - _times[index]) / span : 1.0f;
        return _curves[index].apply(percent);
    }

private:
    std::vector<Curve> _curves;
};

}  // namespace engine::skeleton

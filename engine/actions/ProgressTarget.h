#pragma once

namespace engine {

/// A node that shows a percentage (0..100), driven by ProgressTo and ProgressFromTo.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine

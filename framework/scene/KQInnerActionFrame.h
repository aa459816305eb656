#pragma once

#include "engine/base/Ref.h"
#include "engine/timeline/InnerActionFrame.h"

class KQActionTimeline;

/// The keyframe that plays the timeline of a nested scene file: entered at its own frame on a
/// KQLayerJson that has a timeline, it stops the copy it started there before, then runs a fresh
/// copy of that timeline on the layer, posed at the single frame or playing the keyframe's range
/// (its named range: "-- ALL --" the whole timeline), cut so that it does not outlast the outer
/// timeline, looping or once.
class KQInnerActionFrame : public engine::InnerActionFrame {
public:
    /// Not entered by name.
    static KQInnerActionFrame* create();

    void onEnter(int currentFrameIndex) override;
    /// The same type, frame indices and animation name; not the copy it started.
    KQInnerActionFrame* clone() const override;

protected:
    /// The master timeline of the scene-file layer bound to this keyframe, or null.
    engine::ActionTimeline* getInnerTimeline() const override;

private:
    engine::WeakPtr<KQActionTimeline> _startedCopy;
};

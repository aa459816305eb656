#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonTriangles.h"

/// The node that shows one posed skeleton: while it runs, every frame advances its animation state,
/// poses the skeleton and computes the bones' world transforms; it draws the slots in draw order as
/// textured triangles tinted by the node's displayed colour and opacity. Skeleton space is the
/// node's own space.
class KQSkeletonNode : public engine::Node {
public:
    using TrackListener = std::function<void(int trackIndex)>;
    using CompleteListener = std::function<void(int trackIndex, int loopCount)>;
    using EventListener = std::function<void(int trackIndex, const engine::skeleton::Event& event)>;

    /// Null until the node is initialised with skeleton data.
    engine::skeleton::Skeleton* getSkeleton() const { return _skeleton.get(); }
    engine::skeleton::AnimationState* getState() const { return _state.get(); }
    engine::skeleton::SkeletonData* getSkeletonData() const;

    /// Multiplies the delta time of every update; 0 pauses, negative plays backwards.
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    /// See AnimationState::setAnimation and addAnimation; null for an unknown name.
    engine::skeleton::TrackEntry* setAnimation(int trackIndex, const char* name, bool loop);
    engine::skeleton::TrackEntry* addAnimation(int trackIndex, const char* name, bool loop, float delay);
    engine::skeleton::TrackEntry* getCurrent(int trackIndex) const;
    void clearTrack(int trackIndex);
    void clearTracks();
    /// The cross-fade time from one animation to another; false when either is unknown.
    bool setMix(const char* from, const char* to, float duration);

    /// False when there is no skin of that name; null removes the skin.
    bool setSkin(const char* name);
    engine::skeleton::Bone* findBone(const std::string& name) const;
    engine::skeleton::Slot* findSlot(const std::string& name) const;
    /// From the current skin, else the default skin.
    engine::skeleton::Attachment* getAttachment(const std::string& slotName, const std::string& name) const;
    /// A null name clears the slot; false when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const char* name);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    /// Listeners of every track's entries: an entry became current, stopped being current, ended a
    /// pass (with the number of passes done), passed an event key. Called after the update or change
    /// that caused them, so they may set, add or clear animations.
    void setStartListener(TrackListener listener) { _startListener = std::move(listener); }
    void setEndListener(TrackListener listener) { _endListener = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }
    void setEventListener(EventListener listener) { _eventListener = std::move(listener); }

    /// The program state the slots are drawn with; null takes the renderer's textured default.
    void setProgramState(engine::GLProgramState* state) { _programState = state; }
    engine::GLProgramState* getProgramState() const { return _programState.get(); }

    /// Advances the animation state by dt times the time scale, poses the skeleton and updates its
    /// world transforms.
    void update(float dt) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    /// The box around the shown region and mesh attachments in the parent's space: their skeleton
    /// bounds scaled by the node's scale and moved by its position (its rotation left out).
    engine::Rect getBoundingBox() const override;

    void onEnter() override;
    void onExit() override;

protected:
    using engine::Node::init;
    /// Poses a new skeleton and animation state over data (retained); false for null data.
    bool initWithSkeletonData(engine::RefPtr<engine::skeleton::SkeletonData> data);

    /// Every animation-state event, after the entry's own listener: calls the node's listeners.
    virtual void onAnimationStateEvent(engine::skeleton::TrackEntry& entry, engine::skeleton::EventType type,
                                       const engine::skeleton::Event* event, int loopCount);

private:
    std::unique_ptr<engine::skeleton::Skeleton> _skeleton;
    std::unique_ptr<engine::skeleton::AnimationState> _state;
    float _timeScale = 1;
    TrackListener _startListener, _endListener;
    CompleteListener _completeListener;
    EventListener _eventListener;
    engine::RefPtr<engine::GLProgramState> _programState;
    std::vector<std::unique_ptr<engine::TrianglesCommand>> _commands;  // the renderer holds their addresses
    size_t _commandsUsed = 0;
};

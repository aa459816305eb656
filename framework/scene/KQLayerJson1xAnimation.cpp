// The named animations of 1.x scene files: keyframes read into engine actions, and playing them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/platform/Log.h"
#include "framework/scene/KQLayerJson1x.h"

namespace {

// Used when "unittime" is absent, and in place of a NaN, which has no nearest bound to be held to.
constexpr float kDefaultUnitTime = 0.1f;
// Seconds a frame may last: a looping animation of much shorter frames would run thousands of
// passes in one tick.
constexpr float kMinUnitTime = 0.001f;
// The upper bound also catches an infinite "unittime", so the products of frame numbers and frame
// time below stay finite.
constexpr float kMaxUnitTime = 3600;

/// The spawn eased by a keyframe's "tweenType"; 0 and unlisted values leave it as it is.
engine::ActionInterval* eased(engine::ActionInterval* action, int tweenType) {
    using namespace engine;
    // The case numbers belong to the file format: renumbering or reordering the mapping changes
    // how existing files move. Each wrapper keeps the spawn's duration and changes only its
    // progress curve, so the step times worked out from the keyframes still hold.
    switch (tweenType) {
        case 1:
            return EaseSineIn::create(action);
        case 2:
            return EaseSineOut::create(action);
        case 3:
            return EaseSineInOut::create(action);
        case 4:
            return EaseQuadIn::create(action);
        case 5:
            return EaseQuadOut::create(action);
        case 6:
            return EaseQuadInOut::create(action);
        case 7:
            return EaseCubicIn::create(action);
        case 8:
            return EaseCubicOut::create(action);
        case 9:
            return EaseCubicInOut::create(action);
        case 10:
            return EaseQuartIn::create(action);
        case 11:
            return EaseQuartOut::create(action);
        case 12:
            return EaseQuartInOut::create(action);
        case 13:
            return EaseQuintIn::create(action);
        case 14:
            return EaseQuintOut::create(action);
        case 15:
            return EaseQuintInOut::create(action);
        case 16:
            return EaseExpoIn::create(action);
        case 17:
            return EaseExpoOut::create(action);
        case 18:
            return EaseExpoInOut::create(action);
        case 19:
            return EaseCircIn::create(action);
        case 20:
            return EaseCircOut::create(action);
        case 21:
            return EaseCircInOut::create(action);
        case 22:
            return EaseElasticIn::create(action);
        // The format's 23 is back out, not elastic out.
        case 23:
            return EaseBackOut::create(action);
        case 24:
            return EaseBackInOut::create(action);
        case 25:
            return EaseBounceIn::create(action);
        case 26:
            return EaseBounceOut::create(action);
        case 27:
            return EaseBounceInOut::create(action);
        default:
            return action;
    }
}

}  // namespace

// ---- reading

void KQLayerJson1x::readAllJsonAnimation(const Json& animation) {
    const Json list = animation["actionlist"];
    for (int i = 0; i < list.size(); ++i) readJsonAnimation(list.itemAt(i));
}

// Needs the widget tree to be read first, because nodes are looked up by name with getSubNode. An
// animation without a name, or with an empty node list, is not stored, so playing it later counts
// as an unknown name.
void KQLayerJson1x::readJsonAnimation(const Json& animation) {
    const char* name = animation.getString("name");
    if (!name) return;
    const bool loop = animation.getBool("loop", false);
    float unitTime = animation.getFloat("unittime", kDefaultUnitTime);
    // Written as a negated range test because NaN fails both comparisons and so enters this branch
    // too. Examples: 0 becomes 0.001, 5000 becomes 3600 and NaN becomes 0.1.
    if (!(unitTime >= kMinUnitTime && unitTime <= kMaxUnitTime)) {
        // NaN is sorted out before the clamp, which would hand it back unchanged.
        const float held =
            std::isnan(unitTime) ? kDefaultUnitTime : std::clamp(unitTime, kMinUnitTime, kMaxUnitTime);
        engine::log("KQLayerJson1x: animation \"%s\" has a frame time of %g s; using %g s", name,
                    static_cast<double>(unitTime), static_cast<double>(held));
        unitTime = held;
    }
    const Json entries = animation["actionnodelist"];
    if (entries.size() == 0) return;

    auto result = std::make_unique<KQJsonAnimation>(loop);
    // Shared by all the entries: each call below can only raise it. With nodes ending at frames 10
    // and 25 and a frame time of 0.1, the duration becomes 2.5 seconds.
    float longest = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const Json entry = entries.itemAt(i);
        const char* nodeName = entry.getString("name");
        engine::Node* node = nodeName ? getSubNode(nodeName) : nullptr;
        // An entry whose node is not in the tree is skipped alone; the animation is still stored
        // with its other nodes, or with a duration of 0 when none is found.
        if (!node) continue;
        result->addNodeAction(node, readJsonNodeAnimation(node, entry, loop, unitTime, longest));
    }
    result->setDuration(longest);
    // A later animation of the same name replaces the earlier one and destroys it, so pointers
    // from getAnimation must not be kept across a new read.
    _animations[name] = std::move(result);
}

// Each keyframe becomes one step that lasts from the previous keyframe to its own. Frames 0, 5 and
// 12 at 0.1 seconds give steps of 0, 0.5 and 0.7 seconds and an end of 1.2; the zero-length first
// step sets the starting pose.
engine::Action* KQLayerJson1x::readJsonNodeAnimation(engine::Node* node, const Json& entry, bool loop,
                                                     float unitTime, float& longest) {
    const Json keyframes = entry["actionframelist"];
    if (keyframes.size() == 0) return nullptr;
    std::vector<engine::FiniteTimeAction*> steps;
    // Frames as floats: any two frame numbers of the file have a difference.
    float previous = 0;
    // The end time of the last keyframe listed; the list is taken in file order and not sorted.
    float end = 0;
    for (int i = 0; i < keyframes.size(); ++i) {
        const Json keyframe = keyframes.itemAt(i);
        const float frame = static_cast<float>(keyframe.getInt("frameid", 0));
        engine::ActionInterval* step =
            readJsonNodeAnimationFrame(node, keyframe, (frame - previous) * unitTime);
        // One failed step drops the node's whole action, since leaving it out would move every
        // later keyframe earlier in time.
        if (!step) return nullptr;
        steps.push_back(step);
        previous = frame;
        end = frame * unitTime;
    }
    engine::ActionInterval* sequence = engine::Sequence::create(steps);
    if (!sequence) return nullptr;
    engine::Action* action =
        loop ? static_cast<engine::Action*>(engine::RepeatForever::create(sequence)) : sequence;
    // Raised only once the action exists, so a node that yields none does not lengthen the
    // animation.
    longest = std::max(longest, end);
    // The tag goes on the outermost action, which is the repeat when looping, because that is the
    // one handed back to be run.
    action->setTag(entry.getInt("ActionTag", 0));
    return action;
}

engine::ActionInterval* KQLayerJson1x::readJsonNodeAnimationFrame(engine::Node* node, const Json& keyframe,
                                                                  float duration) {
    // Keyframe positions count from the parent's anchor point, as the widgets' do.
    const engine::Node* parent = node->getParent();
    // The parent's size and anchor are read now, so resizing the parent later does not move the
    // targets. In a 200 by 100 parent anchored at 0.5, 0.5 a keyframe at 10, -20 leads to 110, 30.
    const engine::Size size = parent ? parent->getContentSize() : engine::Size();
    const engine::Vec2 anchor = parent ? parent->getAnchorPoint() : engine::Vec2();
    const engine::Vec2 position(size.width * anchor.x + keyframe.getFloat("positionx", 0),
                                size.height * anchor.y + keyframe.getFloat("positiony", 0));
    // Clamped before the narrowing cast, which would turn 300 into 44.
    const int opacity = std::clamp(keyframe.getInt("opacity", 255), 0, 255);
    // A member missing from the keyframe means its default, not the previous keyframe's value:
    // without "scalex" the node goes back to scale 1.
    engine::ActionInterval* spawn = engine::Spawn::create(
        engine::MoveTo::create(duration, position),
        engine::RotateTo::create(duration, keyframe.getFloat("rotation", 0)),
        engine::ScaleTo::create(duration, keyframe.getFloat("scalex", 1), keyframe.getFloat("scaley", 1)),
        engine::FadeTo::create(duration, static_cast<uint8_t>(opacity)));
    // The easing wraps the whole spawn, so movement, rotation, scale and fade follow one curve.
    return spawn ? eased(spawn, keyframe.getInt("tweenType", 0)) : nullptr;
}

// ---- playing

KQJsonAnimation* KQLayerJson1x::findAnimation(const char* name) const {
    // A null name must not reach the map, whose std::string key cannot be made from null; it is
    // answered like an unknown name. The result stays owned by the map.
    const auto found = name ? _animations.find(name) : _animations.end();
    return found == _animations.end() ? nullptr : found->second.get();
}

const KQJsonAnimation* KQLayerJson1x::getAnimation(const char* name) const {
    return findAnimation(name);
}

KQActionTimeline* KQLayerJson1x::playAnimation(const char* name, bool stopOthers, bool, engine::Node*,
                                               const AnimationStartedCallback&) {
    if (KQJsonAnimation* animation = findAnimation(name)) animation->playAnimation(stopOthers);
    return nullptr;
}

KQActionTimeline* KQLayerJson1x::playAllAnimation(bool stopOthers, bool, engine::Node*,
                                                  const AnimationStartedCallback&) {
    // The map is sorted by name, so with stopOthers a node shared by several animations ends up
    // with the action of the last name.
    for (const auto& entry : _animations) entry.second->playAnimation(stopOthers);
    return nullptr;
}

void KQLayerJson1x::stopAnimation(const char* name) {
    if (KQJsonAnimation* animation = findAnimation(name)) animation->stopAnimation();
}

void KQLayerJson1x::stopAllAnimation() {
    for (const auto& entry : _animations) entry.second->stopAnimation();
}

bool KQLayerJson1x::isAnimationPlaying(const char* name) {
    const KQJsonAnimation* animation = findAnimation(name);
    return animation && animation->isAnimationPlaying();
}

bool KQLayerJson1x::isAnimationLoop(const char* name) {
    const KQJsonAnimation* animation = findAnimation(name);
    return animation && animation->isLoop();
}

float KQLayerJson1x::getAnimationDuration(const char* name) {
    const KQJsonAnimation* animation = findAnimation(name);
    return animation ? animation->getDuration() : 0;
}

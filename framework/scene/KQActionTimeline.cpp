/*
 * Turns the "Animation" part of a parsed scene file into keyframes that drive the nodes of a scene
 * tree. Reading goes from the whole content to node timelines to keyframes, where the timeline's
 * "Property" picks one reader for all its frames. A timeline knows only an action tag until
 * startWithTarget walks the target's descendants and gives it the node with that tag. Edits that
 * go by a node's name or current position therefore work only after that binding; the other
 * keyframe edits and the duration query do not need it. The walks visit a nested KQLayerJson but
 * do not go inside it.
 */
#include "framework/scene/KQActionTimeline.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeCast.h"
#include "engine/timeline/AppearanceFrames.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/NodeTimeline.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/TransformFrames.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/Json.h"
#include "framework/scene/KQInnerActionFrame.h"
#include "framework/scene/KQLayerJson.h"

namespace {

/// The engine's picture keyframe, except that a framework sprite shows an image file as its own
/// file (so that its suffix swaps and reloads keep the new picture).
class KQTextureFrame : public engine::TextureFrame {
public:
    static KQTextureFrame* create() { return engine::createAutoreleased<KQTextureFrame>(); }

    // Overridden so that a copy is again a KQTextureFrame and keeps the applyTexture below.
    KQTextureFrame* clone() const override {
        KQTextureFrame* copy = create();
        copy->copyFrameProperties(*this);
        copy->setTextureName(getTextureName());
        return copy;
    }

protected:
    void applyTexture(engine::Node* node) const override {
        auto* sprite = dynamic_cast<KQSprite*>(node);
        const std::string& name = getTextureName();
        // The engine's way handles whatever is not a file shown by a plain framework sprite: other
        // node types, sprites in frame mode, an empty name, and names that are no existing file,
        // such as the "Plist" names readTextureFrame stores.
        if (!sprite || sprite->isFrameMode() || name.empty() ||
            !engine::FileUtils::instance().isFileExist(name)) {
            TextureFrame::applyTexture(node);
            return;
        }
        // Applying the same keyframe again must not load the picture again. The comparison is of
        // exact text, so it depends on the sprite reporting the name in the form the frame holds.
        if (sprite->isSpriteLoaded() && sprite->getSpriteFileName() == name) return;
        sprite->loadSpriteTexture(name.c_str(), false, true);
    }
};

// The default takes the same path through truncateToHundredths as a value from the file.
float rounded(const Json& object, const char* key, float def) {
    return KQLayerJson::truncateToHundredths(object.getFloat(key, def));
}

engine::Vec2 roundedXY(const Json& object) {
    return engine::Vec2(rounded(object, "X", 0), rounded(object, "Y", 0));
}

engine::Color3B colorOf(const Json& color) {
    auto channel = [&color](const char* key) {
        // Clamped before the narrowing cast, which would otherwise wrap: 300 gives 255 here, not
        // 44, and -5 gives 0. A missing channel reads as 255, so a missing colour object gives
        // white.
        return static_cast<uint8_t>(std::clamp(color.getInt(key, 255), 0, 255));
    };
    return engine::Color3B(channel("R"), channel("G"), channel("B"));
}

/// Reads one keyframe of a node timeline's property, its value included.
using FrameReader = engine::Frame* (*)(const Json& object);

/// The keyframe reader of the property that "Property" names (the text up to its first NUL); null
/// for an unknown property.
FrameReader frameReaderOf(std::string_view property) {
    using T = KQActionTimeline;
    if (property == "VisibleForFrame")
        return [](const Json& o) -> engine::Frame* { return T::readVisibleFrame(o); };
    if (property == "Position")
        return [](const Json& o) -> engine::Frame* { return T::readPositionFrame(o); };
    if (property == "Scale") return [](const Json& o) -> engine::Frame* { return T::readScaleFrame(o); };
    if (property == "RotationSkew")
        return [](const Json& o) -> engine::Frame* { return T::readRotationSkewFrame(o); };
    if (property == "CColor") return [](const Json& o) -> engine::Frame* { return T::readColorFrame(o); };
    if (property == "FrameEvent") return [](const Json& o) -> engine::Frame* { return T::readEventFrame(o); };
    if (property == "FileData") return [](const Json& o) -> engine::Frame* { return T::readTextureFrame(o); };
    if (property == "Alpha") return [](const Json& o) -> engine::Frame* { return T::readAlphaFrame(o); };
    if (property == "AnchorPoint")
        return [](const Json& o) -> engine::Frame* { return T::readAnchorPointFrame(o); };
    if (property == "ZOrder") return [](const Json& o) -> engine::Frame* { return T::readZOrderFrame(o); };
    if (property == "ActionValue")
        return [](const Json& o) -> engine::Frame* { return T::readInnerActionFrame(o); };
    return nullptr;
}

/// The position keyframes of a node timeline, in order.
std::vector<engine::PositionFrame*> positionFramesOf(const engine::NodeTimeline& timeline) {
    // The pointers do not own the frames; they are good only while the timeline keeps them.
    std::vector<engine::PositionFrame*> frames;
    for (const engine::RefPtr<engine::Frame>& frame : timeline.getFrames())
        if (auto* position = dynamic_cast<engine::PositionFrame*>(frame.get())) frames.push_back(position);
    return frames;
}

/// Calls visit for every descendant of node in foreachNodeDescendant's order, over the child lists as
/// they are (no copies): for visits that change no child list.
template <typename Visit>
void visitDescendants(engine::Node* node, Visit& visit) {
    for (engine::Node* child : node->getChildren()) {
        visit(child);
        // A nested layer is itself visited, but its insides are left out, so tags used inside it
        // cannot be mistaken for tags of the outer scene.
        if (!engine::nodeCast<KQLayerJson>(child)) visitDescendants(child, visit);
    }
}

}  // namespace

void foreachNodeDescendant(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    if (!node) return;
    // A copy that holds references, so fn may add or remove children of node while the loop runs.
    // A child removed by an earlier call is still alive and still visited; a sibling added
    // meanwhile is not.
    const std::vector<engine::RefPtr<engine::Node>> children(node->getChildren().begin(),
                                                             node->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children) {
        fn(child.get());
        // The child's own list is copied only now, after fn has run on it, so children that fn
        // gave it are visited too.
        if (!engine::nodeCast<KQLayerJson>(child.get())) foreachNodeDescendant(child.get(), fn);
    }
}

KQActionTimeline* KQActionTimeline::create() {
    return engine::createAutoreleased<KQActionTimeline>();
}

// ---- reading

KQActionTimeline* KQActionTimeline::createActionTimeline(const Json& content) {
    const Json animation = content["Animation"];
    const int duration = animation.getInt("Duration", 0);
    // Also the way out for content without "Animation", since the lookup in an absent value yields
    // the default 0. A duration of 0.9 is truncated to 0 and gives null as well.
    if (duration < 1) return nullptr;
    KQActionTimeline* timeline = create();
    timeline->setDuration(duration);
    timeline->setTimeSpeed(animation.getFloat("Speed", 1.0f));
    const Json ranges = content["AnimationList"];
    for (int i = 0; i < ranges.size(); ++i) {
        const Json range = ranges.itemAt(i);
        timeline->addAnimationInfo(range.getText("Name"), range.getInt("StartIndex", 0),
                                   range.getInt("EndIndex", 0));
    }
    const Json timelines = animation["Timelines"];
    for (int i = 0; i < timelines.size(); ++i) timeline->addTimeline(readTimeline(timelines.itemAt(i)));
    return timeline;
}

// Never gives null: with a missing or unknown property the result is a timeline that has its tag
// but no keyframes, and the caller adds it like the others.
engine::NodeTimeline* KQActionTimeline::readTimeline(const Json& object) {
    engine::NodeTimeline* timeline = engine::NodeTimeline::create();
    timeline->setActionTag(object.getInt("ActionTag", 0));
    const char* property = object.getString("Property");
    if (!property) return timeline;
    // Every keyframe of a timeline is of its one property.
    const FrameReader readFrame = frameReaderOf(property);
    if (!readFrame) return timeline;
    const Json frames = object["Frames"];
    for (int i = 0; i < frames.size(); ++i) {
        const Json keyframe = frames.itemAt(i);
        engine::Frame* frame = readFrame(keyframe);
        if (!frame) continue;
        // Index, tween and easing are the same for every kind of keyframe, so they are set here
        // and not in the readers. All are in place before the timeline receives the frame.
        frame->setFrameIndex(keyframe.getInt("FrameIndex", 0));
        frame->setTween(keyframe.getBool("Tween", true));
        readFrameEasingData(frame, keyframe);
        timeline->addFrame(frame);
    }
    return timeline;
}

void KQActionTimeline::readFrameEasingData(engine::Frame* frame, const Json& object) {
    const Json easing = object["EasingData"];
    // Without easing data the frame keeps the tween type it was created with.
    if (!easing) return;
    frame->setTweenType(static_cast<engine::tween::TweenType>(easing.getInt("Type", 0)));
    const Json points = object["Points"];
    if (!points) return;
    // The points are flattened in file order: (0.2, 0) and (0.8, 1) become 0.2, 0, 0.8, 1. An
    // empty array sets an empty list, while a missing one leaves the frame's parameters untouched.
    std::vector<float> params;
    for (int i = 0; i < points.size(); ++i) {
        params.push_back(points.itemAt(i).getFloat("X", 0));
        params.push_back(points.itemAt(i).getFloat("Y", 0));
    }
    frame->setEasingParams(std::move(params));
}

engine::VisibleFrame* KQActionTimeline::readVisibleFrame(const Json& object) {
    engine::VisibleFrame* frame = engine::VisibleFrame::create();
    // Only the literal true shows the node: a number 1 reads as false, and a missing value as
    // true.
    frame->setVisible(object.getBool("Value", true));
    return frame;
}

engine::PositionFrame* KQActionTimeline::readPositionFrame(const Json& object) {
    engine::PositionFrame* frame = engine::PositionFrame::create();
    frame->setPosition(roundedXY(object));
    return frame;
}

engine::ScaleFrame* KQActionTimeline::readScaleFrame(const Json& object) {
    engine::ScaleFrame* frame = engine::ScaleFrame::create();
    // A missing axis reads as 0 and not as 1, as in the other pair readers.
    frame->setScaleX(rounded(object, "X", 0));
    frame->setScaleY(rounded(object, "Y", 0));
    return frame;
}

engine::RotationSkewFrame* KQActionTimeline::readRotationSkewFrame(const Json& object) {
    engine::RotationSkewFrame* frame = engine::RotationSkewFrame::create();
    frame->setSkewX(rounded(object, "X", 0));
    frame->setSkewY(rounded(object, "Y", 0));
    return frame;
}

engine::ColorFrame* KQActionTimeline::readColorFrame(const Json& object) {
    engine::ColorFrame* frame = engine::ColorFrame::create();
    frame->setColor(colorOf(object["Color"]));
    return frame;
}

engine::TextureFrame* KQActionTimeline::readTextureFrame(const Json& object) {
    engine::TextureFrame* frame = KQTextureFrame::create();
    const Json texture = object["TextureFile"];
    const char* type = texture.getString("Type");
    if (type && std::string(type) == "Normal") {
        const std::string path = texture.getText("Path");
        // The full path is preferred because applyTexture compares the name with the sprite's file
        // name. A file that cannot be resolved keeps the path as written.
        const std::string full = engine::FileUtils::instance().fullPathForFilename(path);
        frame->setTextureName(full.empty() ? path : full);
    } else {
        frame->setTextureName(texture.getText("Plist"));
    }
    return frame;
}

engine::EventFrame* KQActionTimeline::readEventFrame(const Json& object) {
    engine::EventFrame* frame = engine::EventFrame::create();
    frame->setEvent(object.getText("Value"));
    return frame;
}

engine::AlphaFrame* KQActionTimeline::readAlphaFrame(const Json& object) {
    engine::AlphaFrame* frame = engine::AlphaFrame::create();
    frame->setAlpha(object.getInt("Value", 255));
    return frame;
}

engine::AnchorPointFrame* KQActionTimeline::readAnchorPointFrame(const Json& object) {
    engine::AnchorPointFrame* frame = engine::AnchorPointFrame::create();
    frame->setAnchorPoint(roundedXY(object));
    return frame;
}

engine::ZOrderFrame* KQActionTimeline::readZOrderFrame(const Json& object) {
    engine::ZOrderFrame* frame = engine::ZOrderFrame::create();
    frame->setZOrder(object.getInt("Value", 0));
    return frame;
}

KQInnerActionFrame* KQActionTimeline::readInnerActionFrame(const Json& object) {
    KQInnerActionFrame* frame = KQInnerActionFrame::create();
    const std::string type = object.getText("InnerActionType");
    using Type = engine::InnerActionFrame::InnerActionType;
    // Any other text, or none, means a single frame.
    frame->setInnerActionType(type == "LoopAction"     ? Type::LoopAction
                              : type == "NoLoopAction" ? Type::NoLoopAction
                                                       : Type::SingleFrame);
    frame->setSingleFrameIndex(object.getInt("SingleFrameIndex", 0));
    // The key's spelling must match the scene files; lookups forgive letter case only. A missing
    // name and one that is not a string both arrive as null and select all animations.
    const char* name = object.getString("CurrentAniamtionName");
    frame->setAnimationName(name ? name : engine::InnerActionFrame::ALL_ANIMATION_NAME);
    return frame;
}

// ---- the action

KQActionTimeline* KQActionTimeline::clone() const {
    KQActionTimeline* copy = create();
    copyContentTo(copy);
    return copy;
}

void KQActionTimeline::startWithTarget(engine::Node* target) {
    engine::Action::startWithTarget(target);  // the binding below replaces the engine timeline's
    if (!target) return;
    // With an animation target set, every timeline drives that one node and the tags play no part.
    if (engine::Node* only = _animationTarget.get()) {
        for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines()) timeline->setNode(only);
        return;
    }
    // The node timelines ordered by tag, so that each descendant finds those of its tag at once.
    using TaggedTimeline = std::pair<int, engine::NodeTimeline*>;
    std::vector<TaggedTimeline> byTag;
    byTag.reserve(getTimelines().size());
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines())
        byTag.emplace_back(timeline->getActionTag(), timeline.get());
    const auto tagBefore = [](const TaggedTimeline& a, const TaggedTimeline& b) { return a.first < b.first; };
    std::sort(byTag.begin(), byTag.end(), tagBefore);
    auto bind = [&](engine::Node* node) {
        const int tag = getNodeActionTag(node);
        // Tag 0 marks a node that no timeline is meant for. The target itself is not visited, only
        // its descendants.
        if (tag == 0) return;
        // The comparison looks at tags alone, so the null pointer in the probe does not matter.
        // With timelines tagged 7, 3, 7 the sorted list is 3, 7, 7, and a node tagged 7 gets the
        // last two. If several nodes share a tag, setNode is called for each in visiting order.
        const auto range =
            std::equal_range(byTag.begin(), byTag.end(), TaggedTimeline(tag, nullptr), tagBefore);
        for (auto it = range.first; it != range.second; ++it) it->second->setNode(node);
    };
    visitDescendants(target, bind);
}

void KQActionTimeline::gotoFrame(engine::Node* node, int frameIndex) {
    // Binding comes first, so that the frame is applied to the nodes under this node and not to
    // those of an earlier target.
    startWithTarget(node);
    gotoFrameAndPause(frameIndex);
}

int KQActionTimeline::getNodeActionTag(const engine::Node* node) const {
    // Framework nodes carry their own animation tag; other nodes are left to the engine's lookup.
    // Binding and stopAllNodeAction both go through here, so they agree on which node belongs to
    // which timeline.
    if (const auto* base = engine::nodeCast<const KQBase>(node)) return base->getAnimationActionTag();
    return ActionTimeline::getNodeActionTag(node);
}

void KQActionTimeline::stopAllNodeAction(engine::Node* node) {
    foreachNodeDescendant(node, [this](engine::Node* descendant) {
        const int tag = getNodeActionTag(descendant);
        // Only nodes that some timeline of this action has a tag for are stopped; other
        // descendants keep their actions.
        if (tag != 0 && hasTimelinesWithTag(tag)) descendant->stopAllActions();
    });
}

float KQActionTimeline::getAnimationDuration(const char* name) const {
    const float framesPerSecond = FRAMES_PER_SECOND * getTimeSpeed();
    // Guards the divisions below: a speed of zero or less gives a duration of 0.
    if (framesPerSecond <= 0) return 0;
    // No name means the whole timeline, while a name that is not known gives 0. A named range
    // counts the steps between its ends: from 30 to 90 is 60 frames, which is one second at 60
    // frames per second.
    if (!name || !*name) return static_cast<float>(getDuration()) / framesPerSecond;
    const auto info = getAnimationInfo(name);
    // In double: a range's ends may lie the whole int range apart.
    return info ? static_cast<float>((static_cast<double>(info->endIndex) - info->startIndex) /
                                     framesPerSecond)
                : 0;
}

void KQActionTimeline::removeOtherAnimationTimeline(const char* name, bool removeOtherFrames) {
    const auto info = getAnimationInfo(name ? name : "");
    if (!info) return;
    // Copied, as are the frames below, because the loops remove entries from the lists they come
    // from.
    const std::vector<engine::RefPtr<engine::NodeTimeline>> timelines = getTimelines();
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : timelines) {
        const std::vector<engine::RefPtr<engine::Frame>> frames = timeline->getFrames();
        if (frames.empty()) continue;
        // The first and last entries stand for the lowest and highest index, so this test relies
        // on the frames being in index order.
        const int first = frames.front()->getFrameIndex();
        const int last = frames.back()->getFrameIndex();
        if (last < info->startIndex || first > info->endIndex) {
            removeTimeline(timeline.get());
            continue;
        }
        if (!removeOtherFrames) continue;
        // Both ends of the range are kept: for 10 to 20, frames at 5 and 25 go and those at 10 and
        // 20 stay.
        for (const engine::RefPtr<engine::Frame>& frame : frames)
            if (frame->getFrameIndex() < info->startIndex || frame->getFrameIndex() > info->endIndex)
                timeline->removeFrame(frame.get());
    }
}

// ---- position keyframes

void KQActionTimeline::setPositionFrameRelative(engine::Node* node) {
    if (node) setPositionFrameOffset(node->getPosition());
}

// Shifts the stored keyframes themselves, so repeated calls add up: an offset of (10, 0) applied
// twice moves them by 20. Timelines need not be bound.
KQActionTimeline* KQActionTimeline::setPositionFrameOffset(const engine::Vec2& offset) {
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines())
        for (engine::PositionFrame* frame : positionFramesOf(*timeline))
            frame->setPosition(frame->getPosition() + offset);
    return this;
}

KQActionTimeline* KQActionTimeline::setPositionFrameOffset(const char* nodeName, const engine::Vec2& offset) {
    const std::string name = nodeName ? nodeName : "";
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines()) {
        engine::Node* node = timeline->getNode();
        // Timelines not yet bound are skipped, so before startWithTarget this changes nothing. A
        // null name acts as the empty one and matches nodes whose name is empty.
        if (!node || node->getName() != name) continue;
        for (engine::PositionFrame* frame : positionFramesOf(*timeline))
            frame->setPosition(frame->getPosition() + offset);
    }
    return this;
}

// Takes where each bound node stands at the time of the call, so the motion starts from there.
// Call it after binding and before playback moves the nodes.
KQActionTimeline* KQActionTimeline::setFirstKeyframePosition() {
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines()) {
        engine::Node* node = timeline->getNode();
        const std::vector<engine::PositionFrame*> frames = positionFramesOf(*timeline);
        if (node && !frames.empty()) frames.front()->setPosition(node->getPosition());
    }
    return this;
}

// Applies to every timeline with position keyframes, whichever node it drives. Where there is just
// one such keyframe, it is the same one setFirstKeyframePosition changes.
KQActionTimeline* KQActionTimeline::setLastKeyframePosition(const engine::Vec2& position) {
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines()) {
        const std::vector<engine::PositionFrame*> frames = positionFramesOf(*timeline);
        if (!frames.empty()) frames.back()->setPosition(position);
    }
    return this;
}

// The index counts position keyframes from 0 and is not a frame index: with keyframes at frames 0,
// 15 and 40, index 1 means the one at 15. Timelines with too few keyframes are left as they are.
KQActionTimeline* KQActionTimeline::setKeyframePosition(int index, const engine::Vec2& position) {
    if (index < 0) return this;
    for (const engine::RefPtr<engine::NodeTimeline>& timeline : getTimelines()) {
        const std::vector<engine::PositionFrame*> frames = positionFramesOf(*timeline);
        if (static_cast<size_t>(index) < frames.size())
            frames[static_cast<size_t>(index)]->setPosition(position);
    }
    return this;
}

/*
 * Checks how KQActionTimeline is read, bound to nodes, copied and edited. The animation text is
 * put together from helper strings, wrapped in braces by timelineOf and turned into a master
 * timeline, which holds node timelines with an action tag and keyframes. Nodes come in when
 * gotoFrame looks for descendants with matching tags, or through an animation target that is set
 * beforehand. The parameterised tests read keyframes and durations without nodes, while the bind
 * fixture builds a small tree. A copy made with clone can be run on a node as an action.
 */
#include "framework/scene/KQActionTimeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/ActionIntervals.h"
#include "engine/platform/FileUtils.h"
#include "engine/timeline/AppearanceFrames.h"
#include "engine/timeline/EventFrame.h"
#include "engine/timeline/NodeTimeline.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/TransformFrames.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQInnerActionFrame.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"

namespace {

using kqtest::animation2x;
using kqtest::parseJson;
using kqtest::positionFrame;
using kqtest::range2x;
using kqtest::TableLayer;
using kqtest::timeline2x;

/// The master timeline of a content object written as JSON members.
engine::RefPtr<KQActionTimeline> timelineOf(const std::string& contentMembers) {
    // A text that does not parse gives null, and so does content without a usable animation.
    auto document = parseJson("{" + contentMembers + "}");
    return document ? KQActionTimeline::createActionTimeline(document->root()) : nullptr;
}

/// The only keyframe of a one-timeline file with that property and keyframe object.
engine::RefPtr<engine::Frame> onlyFrame(const std::string& property, const std::string& frame) {
    // The duration 10 and the tag 1 are fillers. Anything but one timeline with one keyframe gives
    // null, so a property that is not recognised fails the caller's assertion and nothing is read
    // past the end of a list.
    engine::RefPtr<KQActionTimeline> timeline = timelineOf(animation2x(10, timeline2x(1, property, frame)));
    if (!timeline || timeline->getTimelines().size() != 1 ||
        timeline->getTimelines()[0]->getFrames().size() != 1)
        return nullptr;
    return timeline->getTimelines()[0]->getFrames()[0];
}

void setUserTag(engine::Node* node, int tag) {
    // The tag is stored in the pointer itself, widened first to the pointer's size. Nothing is
    // allocated, and the pointer must not be dereferenced.
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tag)));
}

struct FrameCase {
    const char* property;
    const char* frame;
    std::function<void(engine::Frame*)> check;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.property << "_" << kqtest::caseName(c.frame);
}

class KQActionTimelineFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(KQActionTimelineFrameTest, ReadsTheKeyframeOfEachProperty) {
    engine::RefPtr<engine::Frame> frame = onlyFrame(GetParam().property, GetParam().frame);
    ASSERT_TRUE(frame);
    GetParam().check(frame.get());
}

// Casts to the expected keyframe type. On a mismatch the check fails and a fresh T is handed out,
// so the caller's next lines run on an object and not on null.
template <typename T>
T* as(engine::Frame* frame) {
    auto* typed = dynamic_cast<T*>(frame);
    EXPECT_NE(typed, nullptr);
    return typed ? typed : static_cast<T*>(T::create());
}

INSTANTIATE_TEST_SUITE_P(
    Properties, KQActionTimelineFrameTest,
    ::testing::Values(
        FrameCase{"VisibleForFrame", R"({"Value": false})",
                  [](engine::Frame* f) { EXPECT_FALSE(as<engine::VisibleFrame>(f)->isVisible()); }},
        FrameCase{"VisibleForFrame", "{}",
                  [](engine::Frame* f) { EXPECT_TRUE(as<engine::VisibleFrame>(f)->isVisible()); }},
        FrameCase{"Position", R"({"X": 12.349, "Y": -0.057})",
                  [](engine::Frame* f) {
                      // Positions are cut to two decimals toward zero: 12.349 gives 12.34, and
                      // -0.057 gives -0.05 where rounding down would give -0.06.
                      EXPECT_FLOAT_EQ(as<engine::PositionFrame>(f)->getPosition().x, 12.34f);
                      EXPECT_FLOAT_EQ(as<engine::PositionFrame>(f)->getPosition().y, -0.05f);
                  }},
        FrameCase{"Scale", "{}",  // the scale members default to 0
                  [](engine::Frame* f) {
                      EXPECT_EQ(as<engine::ScaleFrame>(f)->getScaleX(), 0);
                      EXPECT_EQ(as<engine::ScaleFrame>(f)->getScaleY(), 0);
                  }},
        FrameCase{"Scale", R"({"X": 1.256, "Y": 2})",
                  [](engine::Frame* f) {
                      EXPECT_FLOAT_EQ(as<engine::ScaleFrame>(f)->getScaleX(), 1.25f);
                      EXPECT_FLOAT_EQ(as<engine::ScaleFrame>(f)->getScaleY(), 2);
                  }},
        FrameCase{"RotationSkew", R"({"X": 30.019, "Y": 45})",
                  [](engine::Frame* f) {
                      EXPECT_FLOAT_EQ(as<engine::RotationSkewFrame>(f)->getSkewX(), 30.01f);
                      EXPECT_FLOAT_EQ(as<engine::RotationSkewFrame>(f)->getSkewY(), 45);
                  }},
        FrameCase{"CColor", R"({"Color": {"R": 10, "B": 30}})",
                  [](engine::Frame* f) {
                      // The missing G reads as 255, so a colour channel that is left out is full.
                      EXPECT_EQ(as<engine::ColorFrame>(f)->getColor(), engine::Color3B(10, 255, 30));
                  }},
        FrameCase{"CColor", "{}",
                  [](engine::Frame* f) {
                      EXPECT_EQ(as<engine::ColorFrame>(f)->getColor(), engine::Color3B::WHITE);
                  }},
        FrameCase{"FrameEvent", R"({"Value": "boom"})",
                  [](engine::Frame* f) { EXPECT_EQ(as<engine::EventFrame>(f)->getEvent(), "boom"); }},
        FrameCase{
            "FileData", R"({"TextureFile": {"Type": "PlistSubImage", "Path": "a.png", "Plist": "sheet"}})",
            [](engine::Frame* f) { EXPECT_EQ(as<engine::TextureFrame>(f)->getTextureName(), "sheet"); }},
        FrameCase{"FileData", R"({"TextureFile": {"Path": "a.png"}})",
                  [](engine::Frame* f) { EXPECT_EQ(as<engine::TextureFrame>(f)->getTextureName(), ""); }},
        FrameCase{"Alpha", R"({"Value": 128})",
                  [](engine::Frame* f) { EXPECT_EQ(as<engine::AlphaFrame>(f)->getAlpha(), 128); }},
        FrameCase{"Alpha", "{}",
                  [](engine::Frame* f) { EXPECT_EQ(as<engine::AlphaFrame>(f)->getAlpha(), 255); }},
        FrameCase{"AnchorPoint", R"({"X": 0.555, "Y": 1})",
                  [](engine::Frame* f) {
                      EXPECT_FLOAT_EQ(as<engine::AnchorPointFrame>(f)->getAnchorPoint().x, 0.55f);
                      EXPECT_FLOAT_EQ(as<engine::AnchorPointFrame>(f)->getAnchorPoint().y, 1);
                  }},
        FrameCase{"ZOrder", R"({"Value": -3})",
                  [](engine::Frame* f) { EXPECT_EQ(as<engine::ZOrderFrame>(f)->getZOrder(), -3); }},
        FrameCase{"ActionValue", R"({"InnerActionType": "LoopAction", "CurrentAniamtionName": "spin"})",
                  [](engine::Frame* f) {
                      // The cast asks for the framework's own frame type; a plain
                      // engine::InnerActionFrame would fail it.
                      auto* inner = as<KQInnerActionFrame>(f);
                      EXPECT_EQ(inner->getInnerActionType(),
                                engine::InnerActionFrame::InnerActionType::LoopAction);
                      EXPECT_TRUE(inner->isEnterWithName());
                      EXPECT_EQ(inner->getAnimationName(), "spin");
                  }},
        FrameCase{"ActionValue", R"({"InnerActionType": "NoLoopAction"})",
                  [](engine::Frame* f) {
                      auto* inner = as<KQInnerActionFrame>(f);
                      EXPECT_EQ(inner->getInnerActionType(),
                                engine::InnerActionFrame::InnerActionType::NoLoopAction);
                      // A missing name is filled in with this text and still counts as entering by
                      // name.
                      EXPECT_EQ(inner->getAnimationName(), "-- ALL --");
                      EXPECT_TRUE(inner->isEnterWithName());
                  }},
        FrameCase{"ActionValue", R"({"InnerActionType": "SingleFrame", "SingleFrameIndex": 7})",
                  [](engine::Frame* f) {
                      auto* inner = as<KQInnerActionFrame>(f);
                      EXPECT_EQ(inner->getInnerActionType(),
                                engine::InnerActionFrame::InnerActionType::SingleFrame);
                      EXPECT_EQ(inner->getSingleFrameIndex(), 7);
                  }},
        FrameCase{"ActionValue", "{}", [](engine::Frame* f) {
                      EXPECT_EQ(as<KQInnerActionFrame>(f)->getInnerActionType(),
                                engine::InnerActionFrame::InnerActionType::SingleFrame);
                  }}));

TEST(KQActionTimelineReadTest, KeyframeCommonMembersAndTheirDefaults) {
    engine::RefPtr<engine::Frame> plain = onlyFrame("Alpha", "{}");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->getFrameIndex(), 0);
    EXPECT_TRUE(plain->isTween());
    EXPECT_EQ(plain->getTweenType(), engine::tween::TweenType::Linear);

    engine::RefPtr<engine::Frame> set = onlyFrame("Alpha", R"({"FrameIndex": 12, "Tween": false})");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getFrameIndex(), 12);
    EXPECT_FALSE(set->isTween());
}

TEST(KQActionTimelineReadTest, EasingTypeAndPointsAreReadBack) {
    engine::RefPtr<engine::Frame> eased =
        onlyFrame("Alpha", R"({"EasingData": {"Type": 1}, "Points": [{"X": 0.2, "Y": 0.4}]})");
    ASSERT_TRUE(eased);
    EXPECT_EQ(eased->getTweenType(), engine::tween::TweenType::Sine_EaseIn);
    // Points are flattened to x, y pairs, and they are kept although type 1 is a named easing.
    EXPECT_EQ(eased->getEasingParams(), (std::vector<float>{0.2f, 0.4f}));

    engine::RefPtr<engine::Frame> custom = onlyFrame(
        "Alpha", R"({"EasingData": {"Type": -1}, "Points": [{"X": 0, "Y": 0}, {"X": 0.5}, {"Y": 1}, {}]})");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->getTweenType(), engine::tween::TweenType::CUSTOM_EASING);
    // Four points give eight numbers. A coordinate that is left out becomes 0, so a point with
    // just X 0.5 is the pair 0.5, 0 and an empty object is the pair 0, 0.
    EXPECT_EQ(custom->getEasingParams(), (std::vector<float>{0, 0, 0.5f, 0, 0, 1, 0, 0}));

    engine::RefPtr<engine::Frame> inside =
        onlyFrame("Alpha", R"({"EasingData": {"Type": 3, "Points": [{"X": 1, "Y": 1}]}})");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->getTweenType(), engine::tween::TweenType::Sine_EaseInOut);
    EXPECT_TRUE(inside->getEasingParams().empty());  // points inside "EasingData" are not the keyframe's

    engine::RefPtr<engine::Frame> pointsOnly = onlyFrame("Alpha", R"({"Points": [{"X": 0.2, "Y": 0.4}]})");
    ASSERT_TRUE(pointsOnly);
    EXPECT_EQ(pointsOnly->getTweenType(), engine::tween::TweenType::Linear);
    // Points are read together with easing data; without it they are dropped and the tween stays
    // linear.
    EXPECT_TRUE(pointsOnly->getEasingParams().empty());
}

TEST(KQActionTimelineReadTest, DurationRangesSpeedAndUnknownProperties) {
    // The text lists the tags 3, 1 and 2. Tag 1 has two keyframes of an unknown property, and tag
    // 2 has a keyframe but names no property, so both end up without keyframes.
    engine::RefPtr<KQActionTimeline> timeline = timelineOf(
        animation2x(120,
                    timeline2x(3, "Position", positionFrame(0, 1, 2)) + "," +
                        timeline2x(1, "Unknown", "{}, {}") + R"(, {"ActionTag": 2, "Frames": [{"X": 1}]})",
                    range2x("show", 10, 70) + "," + range2x("hide", 70, 120), 2));
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->getDuration(), 120);
    EXPECT_FLOAT_EQ(timeline->getTimeSpeed(), 2);
    ASSERT_EQ(timeline->getTimelines().size(), 3u);  // every node timeline, even without keyframes
    // The list is ordered by tag and not as written: the indices 0, 1 and 2 hold the tags 1, 2 and
    // 3, and the keyframe at index 2 is the one of the position timeline.
    EXPECT_EQ(timeline->getTimelines()[0]->getActionTag(), 1);
    EXPECT_TRUE(timeline->getTimelines()[0]->getFrames().empty());
    EXPECT_TRUE(timeline->getTimelines()[1]->getFrames().empty());
    EXPECT_EQ(timeline->getTimelines()[2]->getFrames().size(), 1u);
    ASSERT_TRUE(timeline->getAnimationInfo("show"));
    EXPECT_EQ(timeline->getAnimationInfo("show")->startIndex, 10);
    EXPECT_EQ(timeline->getAnimationInfo("hide")->endIndex, 120);
}

TEST(KQActionTimelineReadTest, NoAnimationOrADurationBelowOneGivesNoTimeline) {
    // Three ways to have nothing to play: a listed range but no "Animation" object, a duration of
    // 0, and an "Animation" object without a duration. A duration of 1 is enough, even with no
    // timelines at all.
    EXPECT_FALSE(timelineOf(R"("AnimationList": [{"Name": "a", "StartIndex": 0, "EndIndex": 10}])"));
    EXPECT_FALSE(timelineOf(animation2x(0, "", range2x("a", 0, 10))));
    EXPECT_FALSE(timelineOf(R"("Animation": {"Speed": 1})"));
    EXPECT_TRUE(timelineOf(animation2x(1, "")));
}

struct DurationCase {
    const char* name;
    float speed;
    float seconds;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << kqtest::caseName(c.name) << "_at_" << c.speed;
}

class KQActionTimelineDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(KQActionTimelineDurationTest, DurationsInSeconds) {
    engine::RefPtr<KQActionTimeline> timeline =
        timelineOf(animation2x(120, "", range2x("show", 10, 70), GetParam().speed));
    ASSERT_TRUE(timeline);
    EXPECT_FLOAT_EQ(timeline->getAnimationDuration(GetParam().name), GetParam().seconds);
}

// The range "show" covers 70 - 10 = 60 frames, which is 1 s at speed 1 and 0.5 s at speed 2. An
// empty or null name takes the whole duration, 120 / 60 = 2 s, and a name that is no range gives
// 0.
INSTANTIATE_TEST_SUITE_P(Ranges, KQActionTimelineDurationTest,
                         ::testing::Values(DurationCase{"show", 1, 1.0f}, DurationCase{"show", 2, 0.5f},
                                           DurationCase{"", 1, 2.0f}, DurationCase{nullptr, 1, 2.0f},
                                           DurationCase{"missing", 1, 0}));

/// A tree of nodes to bind: root with framework and plain children, and a nested scene-file layer.
class KQActionTimelineBindTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::Node::create();
        sprite = KQSprite::create();
        // Framework nodes get their tag through this setter; the plain engine node below carries
        // its tag in the user data.
        sprite->setAnimationActionTag(5);
        root->addChild(sprite);
        plain = engine::Node::create();
        setUserTag(plain, 6);
        sprite->addChild(plain);  // deeper descendants are bound too
        untagged = engine::Node::create();
        root->addChild(untagged);
        nested = TableLayer::create();
        nested->setAnimationActionTag(8);
        root->addChild(nested);
        // Sits below a nested layer, so a timeline run on root must not reach it even though a tag
        // 7 would match.
        inside = KQSprite::create();
        inside->setAnimationActionTag(7);
        nested->addChild(inside);
    }

    /// One position timeline per tag, each with one keyframe at (tag, tag).
    engine::RefPtr<KQActionTimeline> positions(std::initializer_list<int> tags) {
        std::string timelines;
        // The position equals the tag, so where a node ends up tells which timeline moved it.
        for (int tag : tags) {
            if (!timelines.empty()) timelines += ",";
            timelines += timeline2x(tag, "Position", positionFrame(0, float(tag), float(tag)));
        }
        return timelineOf(animation2x(60, timelines, range2x("all", 0, 60)));
    }

    // The tree hangs on this reference; the raw pointers below stay valid as long as root holds
    // the nodes.
    engine::RefPtr<engine::Node> root;
    KQSprite* sprite = nullptr;
    engine::Node* plain = nullptr;
    engine::Node* untagged = nullptr;
    TableLayer* nested = nullptr;
    KQSprite* inside = nullptr;
};

TEST_F(KQActionTimelineBindTest, BindsDescendantsByTagButNotInsideNestedLayersNorTagZero) {
    engine::RefPtr<KQActionTimeline> timeline = positions({0, 5, 6, 7, 8});
    ASSERT_TRUE(timeline);
    // This differs from (0, 0), where the timeline of tag 0 would put the root if it were bound.
    root->setPosition(-1, -1);
    // Nothing is bound before this call; gotoFrame looks the nodes up below root.
    timeline->gotoFrame(root.get(), 0);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 5));
    EXPECT_EQ(plain->getPosition(), engine::Vec2(6, 6));
    EXPECT_EQ(nested->getPosition(), engine::Vec2(8, 8));    // the nested layer itself is bound
    EXPECT_EQ(inside->getPosition(), engine::Vec2::ZERO);    // its content is its own timeline's
    EXPECT_EQ(untagged->getPosition(), engine::Vec2::ZERO);  // tag 0 binds nothing
    EXPECT_EQ(root->getPosition(), engine::Vec2(-1, -1));    // the target itself is not bound
    EXPECT_EQ(timeline->getTimelines()[0]->getNode(), nullptr);
}

TEST_F(KQActionTimelineBindTest, AFrameworkNodeIsBoundByItsAnimationTagNotItsUserData) {
    // Two tags compete: 6 in the user data and 5 as the animation tag. There is a timeline for 5
    // alone, so the sprite moves only if the animation tag decides.
    setUserTag(sprite, 6);
    engine::RefPtr<KQActionTimeline> timeline = positions({5});
    timeline->gotoFrame(root.get(), 0);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(5, 5));
}

TEST_F(KQActionTimelineBindTest, OfTwoNodesWithOneTagTheLastVisitedWins) {
    engine::Node* later = engine::Node::create();
    setUserTag(later, 5);
    // Added to root after the sprite, so the walk meets it later. A node timeline holds a single
    // node, and the second match replaces the first, which leaves the sprite at (0, 0).
    root->addChild(later);
    engine::RefPtr<KQActionTimeline> timeline = positions({5});
    timeline->gotoFrame(root.get(), 0);
    EXPECT_EQ(later->getPosition(), engine::Vec2(5, 5));
    EXPECT_EQ(sprite->getPosition(), engine::Vec2::ZERO);
}

TEST_F(KQActionTimelineBindTest, AnAnimationTargetTakesEveryNodeTimeline) {
    engine::RefPtr<KQActionTimeline> timeline = positions({5, 6, 42});
    engine::RefPtr<engine::Node> target(engine::Node::create());
    // With a target set, tags no longer matter: 42 belongs to no node, and the target is not even
    // in the tree, yet it receives all three timelines.
    timeline->setAnimationTarget(target.get());
    timeline->gotoFrame(root.get(), 0);
    for (const auto& nodeTimeline : timeline->getTimelines())
        EXPECT_EQ(nodeTimeline->getNode(), target.get());
    EXPECT_EQ(sprite->getPosition(), engine::Vec2::ZERO);
}

TEST_F(KQActionTimelineBindTest, StopAllNodeActionStopsOnlyTheAnimatedDescendants) {
    engine::RefPtr<KQActionTimeline> timeline = positions({5, 7});
    // The actions last 10 s and no frame is run here, so one that is gone afterwards was stopped
    // and did not run out.
    for (engine::Node* node : {static_cast<engine::Node*>(sprite), plain, static_cast<engine::Node*>(inside)})
        node->runAction(engine::RotateBy::create(10, 90));
    timeline->stopAllNodeAction(root.get());
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 1u);   // tag 6 has no timeline here
    EXPECT_EQ(inside->getNumberOfRunningActions(), 1u);  // inside a nested layer
}

TEST_F(KQActionTimelineBindTest, CopiesKeepContentButNotTagTargetCallbacksOrPlayState) {
    engine::RefPtr<KQActionTimeline> master = positions({5, 6});
    // What a copy must not take over is set on the master first, or the checks on the copy would
    // prove nothing.
    master->setTag(32019);
    master->setAnimationTarget(sprite);
    master->setLastFrameCallFunc([] {});
    master->gotoFrameAndPlay(0, 60, true);
    engine::RefPtr<KQActionTimeline> copy(master->clone());
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_EQ(copy->getTimelines().size(), 2u);
    // The node timelines are cloned as well. If they were shared, binding or editing a copy would
    // change the master too.
    EXPECT_NE(copy->getTimelines()[0].get(), master->getTimelines()[0].get());
    EXPECT_TRUE(copy->getAnimationInfo("all"));
    EXPECT_EQ(copy->getTag(), engine::Action::INVALID_TAG);
    EXPECT_EQ(copy->getAnimationTarget(), nullptr);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_TRUE(copy->isDone());  // a copy that nobody plays is done at once
}

TEST(KQActionTimelineRangeTest, RemoveOtherAnimationTimelineKeepsOverlappingSpans) {
    // Measured against the range 20 to 40, tag 1 spans 0 to 10 and is removed. Tag 2 spans 0 to 60
    // and encloses the range, tag 3 spans 25 to 30 and lies inside it, and tag 4 has no span and
    // stays.
    const std::string timelines = timeline2x(1, "Alpha", R"({"FrameIndex": 0}, {"FrameIndex": 10})") + "," +
                                  timeline2x(2, "Alpha", R"({"FrameIndex": 0}, {"FrameIndex": 60})") + "," +
                                  timeline2x(3, "Alpha", R"({"FrameIndex": 25}, {"FrameIndex": 30})") + "," +
                                  timeline2x(4, "Alpha", "");
    for (bool framesOnly : {false, true}) {
        SCOPED_TRACE(framesOnly);
        engine::RefPtr<KQActionTimeline> timeline =
            timelineOf(animation2x(60, timelines, range2x("mid", 20, 40)));
        // An unknown range name changes nothing, even with the flag set.
        timeline->removeOtherAnimationTimeline("missing", true);
        EXPECT_EQ(timeline->getTimelines().size(), 4u);
        timeline->removeOtherAnimationTimeline("mid", framesOnly);
        std::vector<int> tags, frameCounts;
        for (const auto& nodeTimeline : timeline->getTimelines()) {
            tags.push_back(nodeTimeline->getActionTag());
            frameCounts.push_back(static_cast<int>(nodeTimeline->getFrames().size()));
        }
        EXPECT_EQ(tags, (std::vector<int>{2, 3, 4}));
        // With the flag, keyframes outside the range go too. Tag 2 loses both of its own, at 0 and
        // 60, but the emptied timeline stays in the list.
        EXPECT_EQ(frameCounts, framesOnly ? (std::vector<int>{0, 2, 0}) : (std::vector<int>{2, 2, 0}));
    }
}

TEST_F(KQActionTimelineBindTest, PositionKeyframeEdits) {
    // One timeline gets bound to the sprite, one has a tag that no node carries, and one holds an
    // alpha keyframe that the position edits have to pass over.
    const std::string timelines =
        timeline2x(5, "Position", positionFrame(0, 0, 0) + "," + positionFrame(10, 0, 30)) + "," +
        timeline2x(42, "Position", positionFrame(0, 1, 1) + "," + positionFrame(5, 2, 2)) + "," +
        timeline2x(6, "Alpha", "{}");
    // Alpha keyframes fail the cast and are left out, so the lists below show the two positions of
    // tag 5 and then the two of tag 42.
    auto positionsOf = [](const KQActionTimeline& timeline) {
        std::vector<engine::Vec2> all;
        for (const auto& nodeTimeline : timeline.getTimelines())
            for (const auto& frame : nodeTimeline->getFrames())
                if (auto* position = dynamic_cast<engine::PositionFrame*>(frame.get()))
                    all.push_back(position->getPosition());
        return all;
    };
    engine::RefPtr<KQActionTimeline> timeline = timelineOf(animation2x(60, timelines));
    sprite->setName("star");
    timeline->gotoFrame(root.get(), 0);  // binds tag 5 to the sprite; 42 stays unbound
    // gotoFrame has just put the sprite at (0, 0), so it is moved after that call; the next edit
    // uses this position.
    sprite->setPosition(100, 50);

    // Adds the node's position to the position keyframes, whether their timeline is bound or not:
    // (0, 30) becomes (100, 80), and (1, 1) of the unbound timeline becomes (101, 51).
    timeline->setPositionFrameRelative(sprite);
    EXPECT_EQ(positionsOf(*timeline),
              (std::vector<engine::Vec2>{{100, 50}, {100, 80}, {101, 51}, {102, 52}}));
    timeline->setPositionFrameOffset(engine::Vec2(-100, -50));
    EXPECT_EQ(positionsOf(*timeline), (std::vector<engine::Vec2>{{0, 0}, {0, 30}, {1, 1}, {2, 2}}));
    // With a name, the offset goes to timelines bound to a node of that name. The unbound timeline
    // has no node to compare, and no node is called "nobody", so the second call changes nothing.
    timeline->setPositionFrameOffset("star", engine::Vec2(1, 0))
        ->setPositionFrameOffset("nobody", engine::Vec2(9, 9));
    EXPECT_EQ(positionsOf(*timeline), (std::vector<engine::Vec2>{{1, 0}, {1, 30}, {1, 1}, {2, 2}}));
    sprite->setPosition(7, 7);
    // Copies the place where the bound node now stands into the first keyframe. The unbound
    // timeline has no node to ask and keeps (1, 1).
    timeline->setFirstKeyframePosition();
    EXPECT_EQ(positionsOf(*timeline), (std::vector<engine::Vec2>{{7, 7}, {1, 30}, {1, 1}, {2, 2}}));
    timeline->setLastKeyframePosition(engine::Vec2(9, 9))->setKeyframePosition(0, engine::Vec2(3, 3));
    EXPECT_EQ(positionsOf(*timeline), (std::vector<engine::Vec2>{{3, 3}, {9, 9}, {3, 3}, {9, 9}}));
    // The position timelines have the keyframes 0 and 1, so 2 is just past the end and -1 just
    // before the start; both are ignored.
    timeline->setKeyframePosition(2, engine::Vec2(-1, -1))->setKeyframePosition(-1, engine::Vec2(-1, -1));
    EXPECT_EQ(positionsOf(*timeline), (std::vector<engine::Vec2>{{3, 3}, {9, 9}, {3, 3}, {9, 9}}));
}

TEST_F(KQActionTimelineBindTest, ACopyRunOnANodeTweensEachFrameAndIsDroppedWhenItEnds) {
    runScene()->addChild(root.get());
    engine::RefPtr<KQActionTimeline> master = timelineOf(
        animation2x(60, timeline2x(5, "Position", positionFrame(0, 0, 0) + "," + positionFrame(30, 60, 0)),
                    range2x("move", 0, 30)));
    engine::RefPtr<KQActionTimeline> copy(master->clone());
    // The root is in the running scene, so the frames that advance runs also step this action.
    root->runAction(copy.get());
    ASSERT_TRUE(copy->play("move", false));
    advance(15);
    // 15 of 30 frames is half the way from 0 to 60.
    EXPECT_NEAR(sprite->getPositionX(), 30, 1e-3);
    advance(15);
    EXPECT_NEAR(sprite->getPositionX(), 60, 1e-3);
    // The range does not loop, so it is over at frame 30, and after one more frame the node has
    // let go of the action.
    advance(1);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

}  // namespace

/*
 * Checks skeleton nodes against a small doll whose key times and offsets are simple enough to work
 * out the expected positions by hand. The fixture writes the doll files and loads one node from
 * them; a test then starts animations on numbered tracks, moves time forward through update and
 * reads back bone positions, slot contents or the listener calls collected by record(). Queueing
 * is run as a table of delays and mix times. The later tests cover who owns the skeleton data when
 * nodes are cloned, and the last one lets a running scene do the stepping.
 */
#include "framework/scene/KQSkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/framework/scene/KQSkeletonFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;
using engine::skeleton::EventType;
using engine::skeleton::TrackEntry;

::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    // The axes are compared separately, so the tolerance spans a square around the expected point.
    // A NaN coordinate compares false and ends up as a failure.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

/// The path of the region the slot shows, "" for none.
std::string shownPath(KQSkeletonAnimation& node, const char* slot) {
    // The slot must exist and must show a region or nothing, because the cast does not check the
    // kind of attachment. "skirt" holds a mesh, so it does not belong here.
    const engine::skeleton::Attachment* attachment = node.findSlot(slot)->getAttachment();
    if (!attachment) return "";
    return static_cast<const engine::skeleton::RegionAttachment*>(attachment)->getPath();
}

// Keeps a strong reference to the node under test from SetUp to TearDown, so a test may add it to
// a scene and remove it again without losing it.
class KQSkeletonAnimationTest : public kqtest::SkeletonTest {
protected:
    // The base comes first: it empties the data cache and writes the doll files from which the
    // node is then loaded.
    void SetUp() override {
        kqtest::SkeletonTest::SetUp();
        _node = KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1);
        ASSERT_TRUE(_node);
    }
    // The fixture gives up its node before the base clears the data cache and ends the engine
    // fixture.
    void TearDown() override {
        _node.reset();
        kqtest::SkeletonTest::TearDown();
    }

    /// Records the node's listener calls as text lines.
    void record() {
        // The name is asked for inside the callback, so the recorded text also shows that the new
        // entry is already the track's current one when its start is reported.
        _node->setStartListener([this](int track) {
            calls.push_back("start " + std::to_string(track) + " " + _node->getPlayingAnimationName(track));
        });
        _node->setEndListener([this](int track) { calls.push_back("end " + std::to_string(track)); });
        _node->setCompleteListener([this](int track, int loops) {
            calls.push_back("complete " + std::to_string(track) + " " + std::to_string(loops));
        });
        _node->setEventListener([this](int track, const engine::skeleton::Event& event) {
            char values[32];
            // Two decimals give a fixed text to compare with: the doll's event reads "event 0 step
            // 1 0.50 left".
            std::snprintf(values, sizeof values, "%d %.2f", event.intValue,
                          static_cast<double>(event.floatValue));
            calls.push_back("event " + std::to_string(track) + " " + event.data->name + " " + values + " " +
                            event.stringValue);
        });
    }

    KQSkeletonAnimation& node() { return *_node; }
    Vec2 bone(const char* name) { return _node->getBonePosition(name); }

    std::vector<std::string> calls;

private:
    RefPtr<KQSkeletonAnimation> _node;
};

// The walk moves the hip by 10 per second, so 0.5 s gives x 5; the arm stands 10 to its right and
// the hand 10 above the arm. Bone and slot positions stay in the node's own space, while the world
// position adds the node's (100, 50): (15, 30) becomes (115, 80).
TEST_F(KQSkeletonAnimationTest, PosesBonesFromTheTracksEveryUpdate) {
    EXPECT_EQ(KQBase::nodeKQInstanceType(&node()), 3);
    EXPECT_TRUE(node().isCascadeOpacityEnabled() && node().isCascadeColorEnabled());
    node().setPosition(100, 50);
    EXPECT_TRUE(near(bone("hand"), Vec2(10, 30)));  // the setup pose before any update

    ASSERT_NE(node().playAnimation("walk", false, 0), nullptr);
    node().update(0.5f);
    EXPECT_TRUE(near(bone("hip"), Vec2(5, 20)));
    EXPECT_TRUE(near(bone("arm"), Vec2(15, 20)));
    EXPECT_TRUE(near(bone("hand"), Vec2(15, 30)));
    EXPECT_TRUE(near(node().getSlotPosition("hand"), Vec2(15, 30)));
    EXPECT_TRUE(near(node().getBoneWorldPosition("hand"), Vec2(115, 80)));

    // Track 1 turns the arm on top of the walk: 135 degrees after another quarter second.
    ASSERT_NE(node().playAnimation("wave", false, 1), nullptr);
    node().update(0.25f);
    // The hand lies 10 away from the arm. At 135 degrees that offset is (-7.07, 7.07), and with
    // the walk at 0.75 s the arm is at x 7.5 + 10, so the hand is expected near (10.43, 27.07).
    const float half = std::sqrt(0.5f) * 10;
    EXPECT_TRUE(near(bone("arm"), Vec2(17.5f, 20)));
    EXPECT_TRUE(near(bone("hand"), Vec2(17.5f - half, 20 + half)));

    // Time scale 0 holds the pose; unknown names give no entry.
    node().pauseAllAnimation();
    node().update(0.25f);
    EXPECT_TRUE(near(bone("hip"), Vec2(7.5f, 20)));
    EXPECT_EQ(node().playAnimation("nope", false, 0), nullptr);
    EXPECT_EQ(node().addAnimation("nope", false, 0, 0), nullptr);
    EXPECT_TRUE(near(node().getBonePosition("nope"), Vec2::ZERO));
}

TEST_F(KQSkeletonAnimationTest, SkinsSwitchAttachmentsAndTheSetupPoseRestoresThem) {
    EXPECT_EQ(shownPath(node(), "hat"), "");  // no skin: the default skin has no hat
    EXPECT_EQ(shownPath(node(), "arm"), "turned");
    ASSERT_TRUE(node().setSkin("a"));
    EXPECT_EQ(shownPath(node(), "hat"), "hat_a");
    ASSERT_TRUE(node().setSkin("b"));
    EXPECT_EQ(shownPath(node(), "hat"), "hat_b");
    EXPECT_EQ(shownPath(node(), "arm"), "turned");  // not from the old skin: stays
    // An unknown skin is refused and leaves the attachments of the present skin in place.
    EXPECT_FALSE(node().setSkin("c"));
    EXPECT_EQ(shownPath(node(), "hat"), "hat_b");

    // The attachment is named "glove" but its path is "hat_a", and shownPath reads the path.
    ASSERT_TRUE(node().setAttachment("hand", "glove"));
    EXPECT_EQ(shownPath(node(), "hand"), "hat_a");
    node().playAnimation("hide", false, 0);
    // The key at time 0 has a null name and empties the hat. The body's alpha is 0.5 by now, and
    // 0.5 x 255 = 127.5 is expected to be cut to 127, not rounded up.
    node().update(0.25f);
    EXPECT_EQ(shownPath(node(), "hat"), "");
    EXPECT_EQ(node().getSlotOpacity("body"), 127);  // halfway from 1 to 0

    // The skin set last stays in force: the hat is found in "b" again, while the hand slot names
    // no setup attachment and so loses the glove.
    node().setToSetupPose();
    EXPECT_EQ(shownPath(node(), "hat"), "hat_b");
    EXPECT_EQ(shownPath(node(), "hand"), "");
    EXPECT_EQ(node().getSlotOpacity("body"), 255);
}

// The delay given to addAnimation and the mix time from walk to jump, with the start they must
// lead to. The name only labels the test case.
struct QueueCase {
    const char* name;
    float delay;
    float mix;
    float start;  ///< the walk's time at which the jump starts
};

class KQSkeletonQueueTest : public KQSkeletonAnimationTest,
                            public ::testing::WithParamInterface<QueueCase> {};

// Time stops 0.0625 s short of the start and then goes 0.125 s past it, so the switch is seen from
// both sides and the surplus must appear as the jump's own time. Worked for the rows: 0.3 stays
// 0.3; 0 gives 1 - 0 + 0 = 1; -0.25 with mix 0.25 gives 1 - 0.25 - 0.25 = 0.5; -2 gives -1, which
// is held at 0.
TEST_P(KQSkeletonQueueTest, QueuedAnimationStartsWhenItsDelayHasPassed) {
    const QueueCase& c = GetParam();
    // Set before queueing, since the mix time already enters the delay that addAnimation works
    // out.
    node().setAnimationMix("walk", "jump", c.mix, 0);
    node().playAnimation("walk", false, 0);
    TrackEntry* jump = node().addAnimation("jump", false, 0, c.delay);
    ASSERT_NE(jump, nullptr);
    EXPECT_NEAR(jump->getDelay(), c.start, 1e-6);
    // With a start of 0 there is no moment before it to look at, and the step leading up to it
    // would be negative.
    if (c.start > 0) {
        node().update(c.start - 0.0625f);
        EXPECT_EQ(node().getPlayingAnimationName(0), "walk");
        node().update(0.0625f + 0.125f);
    } else {
        node().update(0.125f);
    }
    EXPECT_EQ(node().getPlayingAnimationName(0), "jump");
    EXPECT_NEAR(jump->getTime(), 0.125f, 1e-5);
    EXPECT_EQ(node().getAnimationName(0), "jump");
}

// A positive delay counts from the walk's start; otherwise it is added to the walk's duration (1 s)
// minus the mix time.
INSTANTIATE_TEST_SUITE_P(Delays, KQSkeletonQueueTest,
                         ::testing::Values(QueueCase{"Positive", 0.3f, 0, 0.3f}, QueueCase{"Zero", 0, 0, 1},
                                           QueueCase{"NegativeWithMix", -0.25f, 0.25f, 0.5f},
                                           QueueCase{"PastTheStart", -2, 0, 0}),
                         [](const ::testing::TestParamInfo<QueueCase>& param) { return param.param.name; });

// With nothing to wait for, the entry becomes current and reports its start inside addAnimation,
// yet its time stays 0 until the delay is used up: 0.375 + 0.25 - 0.5 = 0.125 s. That is a quarter
// of the jump, which lifts the hip by 2.5 from 20.
TEST_F(KQSkeletonAnimationTest, QueuedOnAnEmptyTrackStartsAtOnceAndRunsAfterItsDelay) {
    record();
    TrackEntry* entry = node().addAnimation("jump", false, 2, 0.5f);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"start 2 jump"});
    node().update(0.375f);
    EXPECT_EQ(entry->getTime(), 0);
    node().update(0.25f);
    EXPECT_NEAR(entry->getTime(), 0.125f, 1e-6);
    EXPECT_TRUE(near(bone("hip"), Vec2(0, 22.5f)));
}

TEST_F(KQSkeletonAnimationTest, MixesFadeFromTheReplacedAnimation) {
    // The mix takes effect on track 0 although the last argument is 7.
    node().setAnimationMix("walk", "jump", 0.5f, 7);
    node().playAnimation("walk", true, 0);
    node().update(0.5f);
    EXPECT_TRUE(near(bone("hip"), Vec2(5, 20)));
    node().playAnimation("jump", false, 0);
    node().update(0.25f);
    // The walk at 0.75 s gives x 7.5; the jump at 0.25 s, weighted 0.25 / 0.5, pulls it halfway to its
    // x 0 and its y 5.
    EXPECT_TRUE(near(bone("hip"), Vec2(3.75f, 22.5f)));
    // The jump's time is now 0.75 s, past both the 0.5 s mix and its last key: the walk is let go,
    // and the hip stays 10 above its setup place.
    node().update(0.5f);
    EXPECT_TRUE(near(bone("hip"), Vec2(0, 30)));
    EXPECT_EQ(node().getCurrent(0)->getPrevious(), nullptr);

    const char* three[] = {"walk", "jump", "wave"};
    // The array form sets the mix between different animations in both directions: three names
    // make 9 ordered pairs, less the 3 of a name with itself. It also replaces the 0.5 set from
    // walk to jump above.
    node().setAnimationMix(three, 3, 0.2f, 0);
    const engine::skeleton::SkeletonData& data = *node().getSkeletonData();
    const auto& mixes = node().getState()->getData();
    int set = 0;
    for (const char* from : three)
        for (const char* to : three)
            if (mixes.getMix(data.findAnimation(from), data.findAnimation(to)) == 0.2f) ++set;
    EXPECT_EQ(set, 6);
    // A single name has no partner, so its mix with itself stays 0.
    const char* one[] = {"hide"};
    node().setAnimationMix(one, 1, 0.3f, 0);
    EXPECT_EQ(mixes.getMix(data.findAnimation("hide"), data.findAnimation("hide")), 0);
}

// Running backwards rests on the node's time scale: the entry begins at 0.99 s of the 1 s walk,
// and the scale of -1 makes update count down. The pose for x 9.9 is in place before any update.
TEST_F(KQSkeletonAnimationTest, PlaysBackwardsFromNearTheEnd) {
    record();
    TrackEntry* entry = node().playAnimationReverse("walk", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->getTime(), 0.99f, 1e-6);
    EXPECT_EQ(node().getTimeScale(), -1);
    EXPECT_TRUE(near(bone("hip"), Vec2(9.9f, 20), 1e-3f));
    // Drops what starting the animation reported, so that the check for no calls covers the
    // backward run alone.
    calls.clear();
    node().update(0.25f);
    EXPECT_TRUE(near(bone("hip"), Vec2(7.4f, 20), 1e-3f));
    // This takes the time below 0 (0.74 - 1), where the pose stays at the walk's first key.
    node().update(1);
    EXPECT_TRUE(near(bone("hip"), Vec2(0, 20)));
    EXPECT_TRUE(calls.empty());  // backwards: no events, no completion

    // A forward start must undo the reversal; with the scale left at -1 this walk would run down
    // from 0.
    node().playAnimation("walk", false, 0);
    EXPECT_EQ(node().getTimeScale(), 1);
    node().update(0.5f);
    EXPECT_TRUE(near(bone("hip"), Vec2(5, 20)));

    // Looping, it starts many passes in and keeps running backwards through the passes.
    entry = node().playAnimationReverse("walk", true);
    // 0.99 - 0.5 = 0.49 into a pass gives x 4.9. The tolerance is wider because a float time many
    // passes in has fewer digits left for the fraction.
    node().update(0.5f);
    EXPECT_TRUE(near(bone("hip"), Vec2(4.9f, 20), 0.01f));
    EXPECT_FALSE(node().playAnimationReverse("nope", true));
    EXPECT_EQ(node().getTimeScale(), 1);  // made positive before the name is looked up
}

// Steps of 0.125 s are exact in binary, so time lands right on the keys: step 2 is 0.25 s and step
// 8 is the end of the first pass. A call due exactly at a step's time belongs to that step and
// must not return in the next. The key at 0.75 s has its own string but takes its int and float
// from the event's definition.
TEST_F(KQSkeletonAnimationTest, ReportsEveryPassAndEventThroughTheListeners) {
    record();
    node().playAnimation("walk", true, 0);
    std::vector<std::string> expected = {"start 0 walk"};
    EXPECT_EQ(calls, expected);
    calls.clear();
    std::vector<std::string> steps;
    for (int step = 1; step <= 20; ++step) {
        node().update(0.125f);
        for (const std::string& call : calls) steps.push_back(std::to_string(step) + ": " + call);
        calls.clear();
    }
    expected = {"2: event 0 step 1 0.50 left",  "6: event 0 step 1 0.50 right",  "8: complete 0 1",
                "10: event 0 step 1 0.50 left", "14: event 0 step 1 0.50 right", "16: complete 0 2",
                "18: event 0 step 1 0.50 left"};
    EXPECT_EQ(steps, expected);

    // Once through, then nothing more; replacing it ends it.
    node().playAnimation("jump", false, 0);
    // The jump lasts 0.5 s: at 0.4 s nothing is due, at 0.6 s it completes, and at 0.8 s the
    // completion must not be repeated.
    node().update(0.4f);
    node().update(0.2f);
    node().update(0.2f);
    expected = {"end 0", "start 0 jump", "complete 0 1"};
    EXPECT_EQ(calls, expected);
}

TEST_F(KQSkeletonAnimationTest, AnswersQueriesAboutTracksAndAnimations) {
    // A track without an entry counts as completed and as not looping; an index far beyond the
    // tracks in use is answered the same way for looping.
    EXPECT_TRUE(node().isSkeletonAniCompleted(0));
    EXPECT_FALSE(node().isAnimationLoop(0));
    EXPECT_FALSE(node().isAnimationLoop(300));
    TrackEntry* walk = node().playAnimation("walk", true, 0);
    EXPECT_TRUE(node().isAnimationLoop(0));
    EXPECT_FALSE(node().isSkeletonAniCompleted(0));
    // Moving the time to the walk's full 1 s is enough to count as completed, without an update
    // and although the entry loops.
    node().seekAnimation(walk, 1);
    EXPECT_TRUE(node().isSkeletonAniCompleted(0));
    node().seekAnimation(walk, 0.5f);
    node().pauseAnimation(walk);
    node().update(0.25f);
    EXPECT_EQ(walk->getTime(), 0.5f);
    // The second argument scales the entry's time: 0.25 s at scale 2 moves the walk from 0.5 s to
    // 1.0 s.
    node().resumeAnimation(walk, 2);
    node().update(0.25f);
    EXPECT_EQ(walk->getTime(), 1.0f);

    EXPECT_EQ(node().getPlayingAnimationName(0), "walk");
    node().stopAnimation(0);
    EXPECT_EQ(node().getPlayingAnimationName(0), "");
    EXPECT_EQ(node().getAnimationName(0), "walk");  // kept after the track is cleared
    EXPECT_EQ(node().getAnimationName(1), "");
    node().playAnimation("jump", false, 1);
    node().stopAllAnimation();
    EXPECT_EQ(node().getPlayingAnimationName(1), "");
    EXPECT_EQ(node().getAnimationName(1), "jump");

    ASSERT_NE(node().getAnimation("wave"), nullptr);
    EXPECT_EQ(node().getAnimation("nope"), nullptr);
    ASSERT_NE(node().getEvent("step"), nullptr);
    EXPECT_EQ(node().getEvent("step")->stringValue, "left");
    EXPECT_EQ(node().getEvent("nope"), nullptr);
}

// The answer is the time of the first matching key, or -1 when the animation, the event, the
// string or the timeline gives no match. An index outside the walk's two timelines, such as 2 or
// -2, is a plain miss.
TEST_F(KQSkeletonAnimationTest, FindsTheTimeOfAnEventKey) {
    // The walk's timelines: the hip's translation (index 0), then the events (index 1).
    struct Case {
        const char* animation;
        const char* event;
        // Null accepts a key with any string. The key at 0.25 s matches "left" through the event's
        // default, as it sets no string itself.
        const char* text;
        // -1 searches all timelines of the animation; another value limits the search to that
        // index.
        int timeline;
        float time;
    };
    const Case cases[] = {
        {"walk", "step", nullptr, -1, 0.25f}, {"walk", "step", "right", -1, 0.75f},
        {"walk", "step", "left", 1, 0.25f},   {"walk", "step", "up", -1, -1},
        {"walk", "step", nullptr, 0, -1},     {"walk", "step", nullptr, 2, -1},
        {"walk", "step", nullptr, -2, -1},    {"walk", "hop", nullptr, -1, -1},
        {"nope", "step", nullptr, -1, -1},    {"jump", "step", nullptr, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(node().getAnimationEventTime(c.animation, c.event, c.text, c.timeline), c.time)
            << c.animation << " " << c.event << " " << (c.text ? c.text : "-") << " " << c.timeline;
}

// clone(true, false) carries over position, opacity, colour, the click state and the framework
// child. cloneWithSkeletonData takes neither children nor the click state, and its first argument
// decides whether position and opacity come along.
TEST_F(KQSkeletonAnimationTest, ClonesShareTheirSkeletonData) {
    node().setPosition(10, 20);
    node().setOpacity(100);
    node().setColor(engine::Color3B::RED);
    int clicks = 0;
    node().setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    // One framework child and one plain engine node, so that a count of 1 on the copy shows which
    // kind is carried over.
    node().addChild(kqtest::KQTestNode::create());
    node().addChild(engine::Node::create());

    auto* copy = dynamic_cast<KQSkeletonAnimation*>(node().clone(true, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSkeletonDataHolder(), node().getSkeletonDataHolder());
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_EQ(copy->getColor(), engine::Color3B::RED);
    EXPECT_TRUE(copy->isClickAble());
    EXPECT_EQ(copy->getChildrenCount(), 1u);  // framework children only

    KQSkeletonAnimation* bare = node().cloneWithSkeletonData(false, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getSkeletonData(), node().getSkeletonData());
    // This copy points at the same data but has no holder, unlike the one made by clone.
    EXPECT_EQ(bare->getSkeletonDataHolder(), nullptr);
    EXPECT_EQ(bare->getOpacity(), 255);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    KQSkeletonAnimation* dressed = node().cloneWithSkeletonData(true, false);
    EXPECT_EQ(dressed->getOpacity(), 100);
    EXPECT_EQ(dressed->getPosition(), Vec2(10, 20));
    EXPECT_FALSE(dressed->isClickAble());
    EXPECT_EQ(dressed->getChildrenCount(), 0u);
}

TEST_F(KQSkeletonAnimationTest, NodesOwningTheirDataCloneThroughTheCacheOrFromTheSameData) {
    // Read with an atlas object: owned, without files, so its clones share its data.
    RefPtr<engine::skeleton::Atlas> atlas = engine::skeleton::Atlas::createFromFile(doll.atlas);
    // The scale is applied while reading, so this node gets a data set apart from the cached one
    // read at scale 1: the hand's (10, 30) becomes (20, 60).
    KQSkeletonAnimation* fromAtlas = KQSkeletonAnimation::createWithFile(doll.json.c_str(), atlas.get(), 2);
    ASSERT_NE(fromAtlas, nullptr);
    EXPECT_TRUE(fromAtlas->isOwnsSkeletonData());
    EXPECT_NE(fromAtlas->getSkeletonData(), node().getSkeletonData());
    EXPECT_TRUE(near(fromAtlas->getBonePosition("hand"), Vec2(20, 60)));  // read at scale 2
    auto* atlasCopy = dynamic_cast<KQSkeletonAnimation*>(fromAtlas->clone(false, false));
    ASSERT_NE(atlasCopy, nullptr);
    EXPECT_EQ(atlasCopy->getSkeletonData(), fromAtlas->getSkeletonData());

    // Read from files of its own: owned, with both paths; its clone comes from the cache.
    RefPtr<KQSkeletonAnimation> owner(new KQSkeletonAnimation());
    // The RefPtr has taken its own reference, so this gives back the one from new and leaves the
    // RefPtr as the sole owner.
    owner->release();
    ASSERT_TRUE(owner->initWithFile(doll.json.c_str(), doll.atlas.c_str(), 1));
    EXPECT_TRUE(owner->isOwnsSkeletonData());
    EXPECT_EQ(owner->getSkeletonDataFile(), doll.json);
    EXPECT_EQ(owner->getAtlasFile(), doll.atlas);
    auto* ownerCopy = dynamic_cast<KQSkeletonAnimation*>(owner->clone(false, false));
    ASSERT_NE(ownerCopy, nullptr);
    // The cache has held this JSON path since SetUp, so the copy receives the fixture node's
    // holder and not the owner's private data.
    EXPECT_EQ(ownerCopy->getSkeletonDataHolder(), node().getSkeletonDataHolder());
    RefPtr<KQSkeletonAnimation> failing(new KQSkeletonAnimation());
    failing->release();
    EXPECT_FALSE(failing->initWithFile("no/such.json", doll.atlas.c_str(), 1));
    EXPECT_EQ(KQSkeletonAnimation::createWithFile("no/such.json", atlas.get(), 1), nullptr);
}

TEST_F(KQSkeletonAnimationTest, AdvancesOnlyWhileInTheRunningScene) {
    engine::Scene* scene = runScene();
    scene->addChild(&node());
    node().playAnimation("walk", false, 0);
    // 30 frames make half a second, hence x 5. After the removal the same number of frames must
    // change nothing.
    advance(30);
    EXPECT_TRUE(near(bone("hip"), Vec2(5, 20), 1e-3f));
    node().removeFromParent();
    advance(30);
    EXPECT_TRUE(near(bone("hip"), Vec2(5, 20), 1e-3f));

    // A listener may take the node out of the scene that holds its last reference.
    KQSkeletonAnimation* leaving = KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1);
    ASSERT_NE(leaving, nullptr);
    scene->addChild(leaving);
    engine::WeakPtr<KQSkeletonAnimation> watch(leaving);
    // The listener captures a plain pointer: a strong one would be held by the node's own
    // listener, and the node could then never be freed. The jump completes after 0.5 s, within the
    // second that follows.
    leaving->setCompleteListener([leaving](int, int) { leaving->removeFromParent(); });
    leaving->playAnimation("jump", false, 0);
    advanceSeconds(1);
    EXPECT_FALSE(watch);
}

}  // namespace

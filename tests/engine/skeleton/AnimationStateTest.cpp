/*
 * Steps an AnimationState by hand and compares what its listener hears, and how the skeleton is
 * posed, with worked-out results. The fixture builds skeleton, mix table and state from one small
 * data set, and its listener turns each notification into a line of text. A test sets or queues
 * animations, moves time with step(), then reads the lines with take(), which also empties the
 * list, so each comparison covers just the stretch since the last one. Since the lines are
 * compared as whole lists, an extra, lost or reordered notification fails a test.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine::skeleton;
using engine::RefPtr;
using Records = std::vector<std::string>;

const char* typeName(EventType type) {
    switch (type) {
        case EventType::Start:
            return "start";
        case EventType::End:
            return "end";
        case EventType::Complete:
            return "complete";
        case EventType::Event:
            return "event";
        case EventType::Dispose:
            return "dispose";
    }
    // Reached only by a value that no case lists. A new event type would then show up in the
    // records as "?".
    return "?";
}

/// "type animation", with the loop count of a completion and the name, string and time of an event.
std::string describe(EventType type, const TrackEntry& entry, const Event* event, int loopCount) {
    std::string text = std::string(typeName(type)) + " " + entry.getAnimation().getName();
    if (type == EventType::Complete) text += " " + std::to_string(loopCount);
    // The pointer decides here, not the type: a notification without an event ends after its name
    // or loop count, as in "start walk".
    if (event) {
        char at[32];
        // This is the entry's time at delivery, not the key's own time: a key at 0.25 s passed by
        // a step from 0.2 to 0.4 prints "@0.4". %g keeps six significant digits, which hides the
        // rounding of summed float steps.
        std::snprintf(at, sizeof at, " @%g", entry.getTime());
        text += " " + event->data->name + ":" + event->stringValue + at;
    }
    return text;
}

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RefPtr<SkeletonData> data = skeletontest::loadFixture(skeletontest::kTwoAnimations);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use skeleton
        // and state without checking them.
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        mixes = AnimationStateData::create(data);
        state = std::make_unique<AnimationState>(mixes);
        state->setListener([this](AnimationState&, EventType type, TrackEntry& entry, const Event* event,
                                  int loops) { records.push_back(describe(type, entry, event, loops)); });
    }

    /// n updates of dt seconds, each followed by posing the skeleton.
    void step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // update() moves time and delivers the notifications; apply() then poses the skeleton
            // for the new time. The other order would leave the pose one step behind what the
            // tests expect.
            state->update(dt);
            state->apply(*skeleton);
        }
    }
    /// The records since the last call.
    Records take() { return std::exchange(records, {}); }
    // Reads the bone as the last apply() left it, so it is meaningful only after step(). The name
    // must exist in the fixture, because the result of the search is dereferenced unchecked.
    float armRotation() const { return skeleton->findBone("arm")->rotation; }

    std::unique_ptr<Skeleton> skeleton;
    RefPtr<AnimationStateData> mixes;
    std::unique_ptr<AnimationState> state;
    Records records;
};

TEST_F(AnimationStateTest, LoopingTrackCompletesEveryPassAndFiresEachEventOncePerPassAtItsTime) {
    TrackEntry* walk = state->setAnimation(0, "walk", true);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(take(), Records{"start walk"});
    // 0.125 is exact in binary, so 24 steps add up to exactly 3 s and land right on each key and
    // each end of the 1 s animation.
    step(0.125f, 24);
    EXPECT_EQ(take(), (Records{"event walk hit:pow @0.5", "complete walk 1", "event walk hit:pow @1.5",
                               "complete walk 2", "event walk hit:pow @2.5", "complete walk 3"}));
    // The time of a looping entry keeps growing over the passes instead of wrapping to 0.
    EXPECT_FLOAT_EQ(walk->getTime(), 3);

    // One long step across a wrap still fires the keys of both passes, each once, in order.
    step(0.75f);  // 3 -> 3.75
    step(1);      // 3.75 -> 4.75: passes the end of pass 4 and 0.5 of pass 5
    // The keys lie at 3.5 and 4.5 on the running time; the records show 3.75 and 4.75, where the
    // steps that passed them ended.
    EXPECT_EQ(take(), (Records{"event walk hit:pow @3.75", "complete walk 4", "event walk hit:pow @4.75"}));
}

// A step that lands exactly on a wrap belongs to both passes: it fires the key at the end, the
// completion, and then the key at 0 of the next pass. The following step must not fire that first
// key again.
TEST(AnimationStateKeysTest, KeysAtBothEndsOfALoopFireAtEveryWrapEachOnce) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(R"({
      "events": { "begin": {}, "finish": {} },
      "animations": { "tick": { "events": [ { "time": 0, "name": "begin" }, { "time": 1, "name": "finish" } ] } }
    })");
    ASSERT_TRUE(data);
    AnimationState state(AnimationStateData::create(data));
    Records records;
    state.setListener([&](AnimationState&, EventType type, TrackEntry& entry, const Event* event, int loops) {
        // The start is left out, so the list holds only what the updates bring.
        if (type != EventType::Start) records.push_back(describe(type, entry, event, loops));
    });
    state.setAnimation(0, "tick", true);
    // No skeleton is needed, as update() alone delivers events. The times are 0.5, 1, 1.5 and 2;
    // the third update passes no key, hence no record with "@1.5".
    for (int i = 0; i < 4; ++i) state.update(0.5f);
    EXPECT_EQ(records, (Records{"event tick begin: @0.5", "event tick finish: @1", "complete tick 1",
                                "event tick begin: @1", "event tick finish: @2", "complete tick 2",
                                "event tick begin: @2"}));
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheFirstCompletesCarryingTheExtraTime) {
    state->setAnimation(0, "jump", false);
    // A delay of 0 is replaced by the preceding entry's duration less the mix, here 0.5 - 0 s.
    TrackEntry* walk = state->addAnimation(0, "walk", true, 0);
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getDelay(), 0.5f);  // jump's duration, no mix
    step(0.2f, 2);
    EXPECT_EQ(state->getCurrent(0)->getAnimation().getName(), "jump");
    // The change was due at 0.5 but the step ends at 0.6, so walk begins with the 0.1 s left over
    // and no time is lost between the two. Without a mix, jump is ended and disposed before walk
    // starts.
    step(0.2f);  // 0.6: jump is over
    EXPECT_EQ(take(), (Records{"start jump", "event jump hit:up @0.4", "complete jump 1", "end jump",
                               "dispose jump", "start walk"}));
    EXPECT_EQ(state->getCurrent(0), walk);
    EXPECT_NEAR(walk->getTime(), 0.1f, 1e-5);
}

TEST_F(AnimationStateTest, PositiveDelayCountsFromThePrecedingStartAndOthersFromItsEndLessTheMix) {
    state->setAnimation(0, "walk", true);
    // Counted from walk's start, so jump cuts in at 0.25 s although walk is looping and its first
    // pass lasts 1 s.
    TrackEntry* jump = state->addAnimation(0, "jump", false, 0.25f);
    EXPECT_FLOAT_EQ(jump->getDelay(), 0.25f);
    step(0.125f);
    EXPECT_NE(state->getCurrent(0), jump);
    step(0.125f);
    EXPECT_EQ(state->getCurrent(0), jump);
    EXPECT_FLOAT_EQ(jump->getTime(), 0);

    // The mix has to be set before walk is queued, because addAnimation works the mix duration
    // into the delay: 0.5 - 0.125 - 0.25 gives 0.125 s after jump's start.
    ASSERT_TRUE(mixes->setMix("jump", "walk", 0.125f));
    TrackEntry* walk = state->addAnimation(0, "walk", true, -0.25f);
    EXPECT_FLOAT_EQ(walk->getMixDuration(), 0.125f);
    EXPECT_FLOAT_EQ(walk->getDelay(), 0.5f - 0.125f - 0.25f);
    step(0.125f);
    EXPECT_EQ(state->getCurrent(0), walk);
    // The change has only just happened, so jump is still held as the entry to mix out from.
    EXPECT_EQ(walk->getPrevious(), jump);
}

TEST_F(AnimationStateTest, EntryOnAnEmptyTrackStartsAtOnceAndItsTimeRunsAfterTheDelay) {
    // With nothing to wait for, the entry becomes current and reports its start at once, and the
    // delay only holds back its time: after 0.25 s it is still at 0, after 0.75 s it is at 0.75 -
    // 0.5 = 0.25.
    TrackEntry* walk = state->addAnimation(0, "walk", false, 0.5f);
    EXPECT_EQ(state->getCurrent(0), walk);
    EXPECT_EQ(take(), Records{"start walk"});
    step(0.25f);
    EXPECT_FLOAT_EQ(walk->getTime(), 0);
    step(0.5f);
    EXPECT_FLOAT_EQ(walk->getTime(), 0.25f);
    step(0.25f);
    EXPECT_EQ(take(), Records{"event walk hit:pow @0.5"});

    state->clearTracks();
    // On an empty track there is no end to count back from, so a negative delay neither holds the
    // entry back nor moves it forward: one step of 0.25 s gives a time of 0.25.
    TrackEntry* jump = state->addAnimation(0, "jump", false, -1);
    step(0.25f);
    EXPECT_FLOAT_EQ(jump->getTime(), 0.25f);
}

TEST_F(AnimationStateTest, MixWeighsTheNewAnimationInOverTheMixDuration) {
    // Walk holds the arm at 0 degrees and jump at 90, so the angle shows jump's weight directly:
    // 0.25 s into the 1 s mix it is 22.5.
    ASSERT_TRUE(mixes->setMix("walk", "jump", 1));
    state->setAnimation(0, "walk", true);
    step(0.25f);
    EXPECT_FLOAT_EQ(armRotation(), 0);
    TrackEntry* jump = state->setAnimation(0, "jump", true);
    EXPECT_FLOAT_EQ(jump->getMixDuration(), 1);
    // Drops the records of the change itself, so that the last comparison covers the mix alone.
    take();
    for (float mixed : {0.25f, 0.5f, 0.75f}) {
        step(0.25f);
        EXPECT_NEAR(armRotation(), 90 * mixed, 1e-4) << mixed;
        EXPECT_NE(jump->getPrevious(), nullptr);
    }
    step(0.25f);
    EXPECT_FLOAT_EQ(armRotation(), 90);
    EXPECT_EQ(jump->getPrevious(), nullptr);
    // The walk being mixed out fires no events (its 0.5 s key passed during the mix).
    EXPECT_EQ(take(), (Records{"event jump hit:up @0.25", "complete jump 1", "event jump hit:up @0.75",
                               "complete jump 2", "dispose walk"}));
}

TEST_F(AnimationStateTest, ListenersHearStartEventCompleteEndAndDisposeInOrderEntryFirst) {
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    // Keeps the entry alive after the track lets go of it, so that isDisposed() can still be asked
    // below.
    RefPtr<TrackEntry> kept(jump);
    jump->setListener(
        [this](AnimationState&, EventType type, TrackEntry& entry, const Event* event, int loops) {
            records.push_back("entry " + describe(type, entry, event, loops));
        });
    take();
    step(0.25f, 2);
    // Clearing ends and disposes the entry within the call, with no further update needed.
    state->clearTrack(0);
    EXPECT_EQ(take(), (Records{"entry event jump hit:up @0.25", "event jump hit:up @0.25",
                               "entry complete jump 1", "complete jump 1", "entry end jump", "end jump",
                               "entry dispose jump", "dispose jump"}));
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_TRUE(kept->isDisposed());
    step(0.25f);
    EXPECT_TRUE(take().empty());
}

TEST_F(AnimationStateTest, ListenerMayChangeTheTrackWhileEventsAreDelivered) {
    state->setListener(
        [this](AnimationState& changed, EventType type, TrackEntry& entry, const Event* event, int loops) {
            // Recorded before the track is changed, so "complete jump 1" stands ahead of the
            // records that the change brings about.
            records.push_back(describe(type, entry, event, loops));
            if (type == EventType::Complete) changed.setAnimation(0, "walk", true);
        });
    state->setAnimation(0, "jump", false);
    step(0.25f, 2);
    EXPECT_EQ(take(), (Records{"start jump", "event jump hit:up @0.25", "complete jump 1", "end jump",
                               "dispose jump", "start walk"}));
    EXPECT_EQ(state->getCurrent(0)->getAnimation().getName(), "walk");
}

TEST_F(AnimationStateTest, SetAnimationReplacesTheCurrentEntryAndDropsTheQueue) {
    // An unknown animation name or a track index outside 0 to kMaxTracks - 1 gives null. Nothing
    // may be left behind: no track is created and no listener is called.
    EXPECT_EQ(state->setAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state->addAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(state->setAnimation(-1, "walk", true), nullptr);
    EXPECT_EQ(state->addAnimation(AnimationState::kMaxTracks, "walk", true, 0), nullptr);
    EXPECT_EQ(state->getTrackCount(), 0);
    EXPECT_TRUE(take().empty());

    state->setAnimation(0, "walk", true);
    TrackEntry* queued = state->addAnimation(0, "jump", false, 0);
    RefPtr<TrackEntry> keptQueued(queued);
    take();
    state->setAnimation(0, "jump", false);
    // The first "dispose jump" is the queued entry: it never started, so it is disposed without a
    // start or an end. The jump that starts last is the new entry.
    EXPECT_EQ(take(), (Records{"end walk", "dispose jump", "dispose walk", "start jump"}));
    EXPECT_TRUE(keptQueued->isDisposed());
    EXPECT_EQ(state->getCurrent(0)->getNext(), nullptr);
}

TEST_F(AnimationStateTest, NegativeTimeScalePlaysBackwardsWithoutEventsOrCompletion) {
    TrackEntry* walk = state->setAnimation(0, "walk", false);
    walk->setTime(5);  // long past the end
    walk->setTimeScale(-1);
    take();
    step(0.25f);
    // A non-looping entry's time is first brought back to the 1 s duration, so the step gives 1 -
    // 0.25. Going on from 5 would leave the pose frozen at the end for four seconds.
    EXPECT_FLOAT_EQ(walk->getTime(), 0.75f);  // from the end, not from 5
    step(0.5f);
    EXPECT_FLOAT_EQ(walk->getTime(), 0.25f);
    step(1);
    // 0.25 - 1 would be negative; the time stops at 0.
    EXPECT_FLOAT_EQ(walk->getTime(), 0);
    EXPECT_TRUE(take().empty());

    // The state's own time scale turns every track; a looping entry runs back across its passes.
    walk->setTimeScale(1);
    walk->setLoop(true);
    // Looping lets the time stay past the duration: 2.25 - 0.5 = 1.75 crosses the wrap at 2
    // backwards, and even that reports no completion.
    walk->setTime(2.25f);
    state->setTimeScale(-1);
    step(0.5f);
    EXPECT_FLOAT_EQ(walk->getTime(), 1.75f);
    EXPECT_TRUE(take().empty());
}

TEST_F(AnimationStateTest, HigherTracksPoseOverLowerOnes) {
    state->setAnimation(0, "jump", true);
    state->setAnimation(2, "walk", true);
    // The count is the highest track in use plus one, so the unused track 1 is counted and has no
    // current entry.
    EXPECT_EQ(state->getTrackCount(), 3);
    EXPECT_EQ(state->getCurrent(1), nullptr);
    step(0.125f);
    EXPECT_FLOAT_EQ(armRotation(), 0);
    // Walk on track 2 held the arm at 0 over jump's 90; with that track empty, the pose of track 0
    // shows again.
    state->clearTrack(2);
    step(0.125f);
    EXPECT_FLOAT_EQ(armRotation(), 90);
}

}  // namespace

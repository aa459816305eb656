/*
 * Runs the framework's delay and instant actions on nodes of a running scene and checks their
 * effect after a given number of frames. Waiting times are counted in frames, sixty to the second,
 * so the bounds follow from the delay's range. The instant actions fall into two groups: some act
 * on a node or sound given at creation, the others on the node that runs them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQActionDelayTimeRandom.h"
#include "framework/core/KQActionInstants.h"
#include "tests/framework/core/KQTestNode.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;
using kqtest::KQTestNode;

class KQActionsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

// Starts the action directly, without a scene, since the new duration is drawn in startWithTarget
// and can be read back at once.
TEST_F(KQActionsTest, RandomDelayIsDrawnInItsRangeOnEveryStart) {
    struct Case {
        float min, max;
        // The third case passes the larger value first: 1 and 0.5 still draw from 1 up to 1.5, the
        // distance of 0.5 being counted upwards from the first argument.
        float low, high;  // the range every draw must fall into
    } cases[] = {{1, 1, 1, 1}, {0.5f, 1.5f, 0.5f, 1.4999f}, {1, 0.5f, 1, 1.4999f}};
    Node* node = Node::create();
    for (const Case& c : cases) {
        KQActionDelayTimeRandom* delay = KQActionDelayTimeRandom::create(c.min, c.max);
        std::set<float> seen;
        for (int i = 0; i < 200; ++i) {
            delay->startWithTarget(node);
            ASSERT_GE(delay->getDuration(), c.low - 1e-6f) << c.min << " " << c.max;
            ASSERT_LE(delay->getDuration(), c.high + 1e-6f) << c.min << " " << c.max;
            seen.insert(delay->getDuration());
        }
        // With equal bounds each draw is 1, so variety is expected just of the real ranges. Fifty
        // different values out of 200 starts leave ample room for repeats.
        if (c.min != c.max) {
            EXPECT_GT(seen.size(), 50u);
        }
    }
}

// RepeatForever restarts the same sequence object, so a delay drawn once at creation would give
// equal gaps. The callback notes the frame number of each round.
TEST_F(KQActionsTest, RandomDelayRepeatedForeverWaitsANewTimeEachRound) {
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> frames;
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        KQActionDelayTimeRandom::create(0.5f, 1.5f),
        engine::CallFunc::create([&] { frames.push_back(director()->getTotalFrames()); }))));
    advanceSeconds(30);
    // In 30 seconds the longest wait of 1.5 s allows 20 rounds and the shortest of 0.5 s allows
    // 60.
    ASSERT_GE(frames.size(), 20u);
    ASSERT_LE(frames.size(), 60u);
    std::set<uint64_t> gaps;
    for (size_t i = 1; i < frames.size(); ++i) {
        const uint64_t gap = frames[i] - frames[i - 1];
        // Waits of 0.5 to 1.5 s are 30 to 90 frames; one frame is allowed on either side because a
        // round can only end on a frame.
        EXPECT_GE(gap, 29u);
        EXPECT_LE(gap, 91u);
        gaps.insert(gap);
    }
    EXPECT_GT(gaps.size(), 5u);
}

TEST_F(KQActionsTest, ExactRandomDelayWaitsItsLength) {
    Node* node = Node::create();
    scene->addChild(node);
    bool done = false;
    node->runAction(engine::Sequence::create(KQActionDelayTimeRandom::create(1, 1),
                                             engine::CallFunc::create([&] { done = true; })));
    advance(59);
    EXPECT_FALSE(done);
    advance(1);  // one second of frames
    EXPECT_TRUE(done);
    // The clone is never started, so its duration of 1 shows that the range was carried over and
    // is usable before the first start.
    EXPECT_EQ(KQActionDelayTimeRandom::create(1, 1)->clone()->getDuration(), 1);
}

TEST_F(KQActionsTest, ShowAndHideActOnTheStoredNode) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->setVisible(false);
    // The action runs on b but must change a, so both nodes are checked after each step.
    b->runAction(KQActionShow::create(a));
    advance(1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    b->runAction(KQActionHide::create(a));
    advance(1);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());

    // A stored node that is gone is left alone.
    Node* gone = Node::create();
    scene->addChild(gone);
    // The delay keeps the show action pending for about three frames, long enough for its node to
    // be removed first.
    b->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f), KQActionShow::create(gone)));
    gone->removeFromParent();
    advanceSeconds(0.1);
    // No running action is left, so the sequence got past the missing node and finished.
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(KQActionsTest, StopEffectEndsTheSoundWhenTheSequenceReachesIt) {
    // Starting from a new audio engine keeps sounds of earlier tests out of the state checks.
    engine::AudioEngine::destroyInstance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const int id = audio->play("sound/beep.mp3", true);
    // Checked before the cast to unsigned below, which would turn a negative id into a large
    // valid-looking one.
    ASSERT_NE(id, engine::AudioEngine::INVALID_AUDIO_ID);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                             KQActionStopEffect::create(static_cast<unsigned>(id))));
    // At 0.05 s the delay of 0.1 s still holds the stop back; by 0.15 s it has run and the engine
    // no longer knows the id.
    advanceSeconds(0.05);
    EXPECT_NE(audio->getState(id), engine::AudioState::Unknown);
    advanceSeconds(0.1);
    EXPECT_EQ(audio->getState(id), engine::AudioState::Unknown);
    engine::AudioEngine::destroyInstance();
}

TEST_F(KQActionsTest, TagZOrderAndEnabledActOnTheRunningNode) {
    KQTestNode* node = KQTestNode::create();
    KQTestNode* child = KQTestNode::create();
    node->addChild(child);
    scene->addChild(node);
    Node* plain = Node::create();
    scene->addChild(plain);

    node->runAction(engine::Sequence::create(KQActionSetUserTag::create(3.5f), KQActionSetZOrder::create(9),
                                             KQActionSetEnabled::create(false, true)));
    // A plain node has no user tag or enabled flag. The z order comes last, so reaching -4 proves
    // that the two actions before it let the sequence go on.
    plain->runAction(engine::Sequence::create(KQActionSetUserTag::create(1),
                                              KQActionSetEnabled::create(false, true),
                                              KQActionSetZOrder::create(-4)));
    advance(1);
    EXPECT_EQ(node->getUserTag(), 3.5f);
    EXPECT_EQ(node->getLocalZOrder(), 9);
    EXPECT_FALSE(node->isEnabled());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_EQ(plain->getLocalZOrder(), -4);
}

}  // namespace

/*
 * Checks in which order, and in which frame, the action manager steps the actions of many nodes.
 * Each node carries its index as its tag, and logging actions append that tag to a shared list at
 * every step, so the list after one frame is the order of stepping. Hooks inside those actions
 * stop, pause, start or even step others in the middle of a frame. The last test checks that
 * stopping actions also lets go of the node they hold.
 */
#include "engine/actions/ActionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "tests/engine/actions/ActionFixture.h"

namespace {

using namespace engine;

/// Records its node's tag at every step and runs a hook then.
class StepLogger : public ActionInterval {
public:
    // The action keeps only a pointer to the list, so the list must outlive every step of the
    // action.
    static StepLogger* create(std::vector<int>* steps, std::function<void()> onStep = nullptr) {
        auto* action = new StepLogger();
        // At 60 frames a second this lasts 6000 frames, far longer than any test here, so a logger
        // stops only when it is told to.
        action->initWithDuration(100);
        action->_steps = steps;
        action->_onStep = std::move(onStep);
        action->autorelease();
        return action;
    }
    // The clone writes to the same list and runs the same hook.
    StepLogger* clone() const override { return create(_steps, _onStep); }
    void update(float) override {
        // Recorded before the hook runs, so the step that makes a change is itself in the list,
        // ahead of any steps the hook causes.
        _steps->push_back(getTarget()->getTag());
        if (_onStep) _onStep();
    }

private:
    std::vector<int>* _steps = nullptr;
    std::function<void()> _onStep;
};

class ActionManagerTest : public actiontest::ActionFixture {
protected:
    // Clears the list first, so the result holds the steps of exactly one frame.
    std::vector<int> frameSteps() {
        steps.clear();
        advance(1);
        return steps;
    }
    std::vector<int> steps;
};

TEST_F(ActionManagerTest, NodesKeepTheirSteppingOrderWhileOthersLoseAndRegainActions) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 10; ++i) {
        nodes.push_back(addNode());
        nodes.back()->setTag(i);
        nodes.back()->runAction(StepLogger::create(&steps));
    }
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Leaves 0, 2, 4, 6, 8 in their old order. Filling a gap with the last node would be quicker
    // but would change that order.
    for (int i : {1, 3, 5, 7, 9}) nodes[i]->stopAllActions();
    nodes[3]->runAction(StepLogger::create(&steps));  // joins at the end
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 2, 4, 6, 8, 3}));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 6u);
    // Leaves 2, 6, 3; nodes 9 and 0 then join behind them in the order in which they get their new
    // actions, not by their tags.
    for (int i : {0, 4, 8}) nodes[i]->stopAllActions();
    nodes[9]->runAction(StepLogger::create(&steps));
    nodes[0]->runAction(StepLogger::create(&steps));
    EXPECT_EQ(frameSteps(), (std::vector<int>{2, 6, 3, 9, 0}));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 5u);
}

TEST_F(ActionManagerTest, AnActionStoppingEveryActionEndsTheStepsOfThatFrame) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(addNode());
        nodes.back()->setTag(i);
    }
    ActionManager* manager = director()->getActionManager();
    int frame = 0;
    for (int i = 0; i < 6; ++i)
        nodes[i]->runAction(StepLogger::create(&steps, [&, i] {
            // Acts only in the second frame, so the first one can show the full order. The
            // variable is captured by reference and set between the frames.
            if (i == 2 && frame == 1) manager->removeAllActions();
        }));
    // A second action on node 4, whose tag therefore appears twice in a full frame.
    nodes[4]->runAction(StepLogger::create(&steps));
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2, 3, 4, 4, 5}));
    frame = 1;
    // Node 2 has already logged its step when it clears the manager; nothing behind it may step in
    // that frame.
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(frameSteps().empty());
    // Starting with 5 and then 1 shows that no trace of the old order is left.
    nodes[5]->runAction(StepLogger::create(&steps));
    nodes[1]->runAction(StepLogger::create(&steps));
    EXPECT_EQ(frameSteps(), (std::vector<int>{5, 1}));
}

TEST_F(ActionManagerTest, ChangesMadeInAStepTakeEffectWhereTheFrameReachesThem) {
    // Nodes 0 to 7 step in order, node 2 with two actions; in the second frame the first action of
    // node 2 changes the tables.
    struct Case {
        const char* name;
        std::vector<int> pausedAtStart;
        std::function<void(const std::vector<Node*>&)> change;
        // Expected tags for the frame before the change, the frame in which it happens and the one
        // after. A change to a node still ahead shows at once, but one to a node already passed
        // shows only in the next frame.
        std::vector<int> firstFrame, changingFrame, nextFrame;
    };
    const std::vector<int> all = {0, 1, 2, 2, 3, 4, 5, 6, 7};
    const std::vector<Case> cases = {
        {"stops a later node's actions",
         {},
         [](auto& nodes) { nodes[5]->stopAllActions(); },
         all,
         {0, 1, 2, 2, 3, 4, 6, 7},
         {0, 1, 2, 2, 3, 4, 6, 7}},
        {"stops an earlier node's actions",
         {},
         [](auto& nodes) { nodes[1]->stopAllActions(); },
         all,
         all,
         {0, 2, 2, 3, 4, 5, 6, 7}},
        {"stops its own node's actions",
         {},
         [](auto& nodes) { nodes[2]->stopAllActions(); },
         all,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {0, 1, 3, 4, 5, 6, 7}},
        {"pauses a later node",
         {},
         [](auto& nodes) { nodes[6]->pause(); },
         all,
         {0, 1, 2, 2, 3, 4, 5, 7},
         {0, 1, 2, 2, 3, 4, 5, 7}},
        {"pauses an earlier node",
         {},
         [](auto& nodes) { nodes[0]->pause(); },
         all,
         all,
         {1, 2, 2, 3, 4, 5, 6, 7}},
        {"pauses its own node",
         {},
         [](auto& nodes) { nodes[2]->pause(); },
         all,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {0, 1, 3, 4, 5, 6, 7}},
        {"resumes a later node",
         {7},
         [](auto& nodes) { nodes[7]->resume(); },
         {0, 1, 2, 2, 3, 4, 5, 6},
         all,
         all},
        {"resumes an earlier node",
         {1},
         [](auto& nodes) { nodes[1]->resume(); },
         {0, 2, 2, 3, 4, 5, 6, 7},
         {0, 2, 2, 3, 4, 5, 6, 7},
         all},
        {"starts actions on an earlier, a later and a new node",
         {},
         [this](auto& nodes) {
             // Actions started in the middle of a frame wait for the next one, even on node 4,
             // which is still ahead; so the changing frame looks like a normal one.
             nodes[1]->runAction(StepLogger::create(&steps));
             nodes[4]->runAction(StepLogger::create(&steps));
             Node* extra = addNode();
             extra->setTag(8);
             extra->runAction(StepLogger::create(&steps));
         },
         all,
         all,
         {0, 1, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8}},
        {"runs a frame of its own",
         {},
         [](auto& nodes) { nodes[0]->getActionManager()->update(1.0f / 60); },
         all,
         {0, 1, 2, 0, 1, 2, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7},
         all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Node*> nodes;
        bool changing = false;
        for (int i = 0; i < 8; ++i) {
            nodes.push_back(addNode());
            nodes.back()->setTag(i);
            // The index is captured by value because it changes with the loop. The rest is
            // captured by reference and lives only as long as this case.
            nodes.back()->runAction(StepLogger::create(&steps, [&, i] {
                if (i == 2 && changing) {
                    // Reset before the change is made: the case that runs a frame of its own steps
                    // node 2 again inside the hook and would otherwise recurse without end.
                    changing = false;
                    c.change(nodes);
                }
            }));
        }
        // Steps after the action that makes the change, so it shows whether the rest of the same
        // node's actions are affected.
        nodes[2]->runAction(StepLogger::create(&steps));
        for (int i : c.pausedAtStart) nodes[i]->pause();
        EXPECT_EQ(frameSteps(), c.firstFrame) << "before the change";
        changing = true;
        EXPECT_EQ(frameSteps(), c.changingFrame) << "the frame of the change";
        EXPECT_EQ(frameSteps(), c.nextFrame) << "the frame after";
        // Takes this case's nodes away, so that the next case sees only its own steps and no hook
        // runs with references to variables that are gone.
        scene()->removeAllChildren();
    }
}

TEST_F(ActionManagerTest, AnActionEndingInAFrameLeavesTheOthersStepping) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 4; ++i) {
        nodes.push_back(addNode());
        nodes.back()->setTag(i);
        nodes.back()->runAction(StepLogger::create(&steps));
    }
    // One frame long: it steps once more, to its end, in the second frame.
    auto* brief = StepLogger::create(&steps);
    // After one frame 1/60 is still below 1.5/60, and after two 2/60 is past it. Ending between
    // two frames keeps rounding from moving the end.
    brief->setDuration(1.5f / 60);
    nodes[1]->runAction(brief);
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 1, 2, 3}));
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2, 3}));
    // The long logger on the same node is the one that stays.
    EXPECT_EQ(nodes[1]->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionManagerTest, ANodeHeldOnlyByItsActionsGoesWhenTheyAreStopped) {
    // Weak handles tell whether a node still exists without keeping it alive.
    std::vector<WeakPtr<Node>> handles;
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        Node* node = Node::create();  // outside the scene: its actions wait, and hold it
        node->runAction(StepLogger::create(&steps));
        handles.emplace_back(node);
        nodes.push_back(node);
    }
    // Drops the pool's own references, which leaves the actions as the only thing that holds each
    // node.
    AutoreleasePool::instance().drain();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The node is gone after this call, so its plain pointer must not be used again; the
        // checks go through the handles.
        nodes[i]->stopAllActions();
        EXPECT_EQ(handles[i].get(), nullptr) << "released at once";
        // Removing one entry must not release the nodes of the others.
        for (int j = i + 1; j < 8; ++j) EXPECT_NE(handles[j].get(), nullptr);
    }
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace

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
    static StepLogger* create(std::vector<int>* steps, std::function<void()> onStep = nullptr) {
        auto* action = new StepLogger();
        action->initWithDuration(100);
        action->_steps = steps;
        action->_onStep = std::move(onStep);
        action->autorelease();
        return action;
    }
    StepLogger* clone() const override { return create(_steps, _onStep); }
    void update(float) override {
        _steps->push_back(getTarget()->getTag());
        if (_onStep) _onStep();
    }

private:
    std::vector<int>* _steps = nullptr;
    std::function<void()> _onStep;
};

class ActionManagerTest : public actiontest::ActionFixture {
protected:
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
    for (int i : {1, 3, 5, 7, 9}) nodes[i]->stopAllActions();
    nodes[3]->runAction(StepLogger::create(&steps));  // joins at the end
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 2, 4, 6, 8, 3}));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 6u);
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
            if (i == 2 && frame == 1) manager->removeAllActions();
        }));
    nodes[4]->runAction(StepLogger::create(&steps));
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2, 3, 4, 4, 5}));
    frame = 1;
    EXPECT_EQ(frameSteps(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(frameSteps().empty());
    nodes[5]->runAction(StepLogger::create(&steps));
    nodes[1]->runAction(StepLogger::create(&steps));
    EXPECT_EQ(frameSteps(), (std::vector<int>{5, 1}));
}

TEST_F(ActionManagerTest, ANodeHeldOnlyByItsActionsGoesWhenTheyAreStopped) {
    std::vector<WeakPtr<Node>> handles;
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        Node* node = Node::create();  // outside the scene: its actions wait, and hold it
        node->runAction(StepLogger::create(&steps));
        handles.emplace_back(node);
        nodes.push_back(node);
    }
    AutoreleasePool::instance().drain();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        nodes[i]->stopAllActions();
        EXPECT_EQ(handles[i].get(), nullptr) << "released at once";
        for (int j = i + 1; j < 8; ++j) EXPECT_NE(handles[j].get(), nullptr);
    }
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

}  // namespace

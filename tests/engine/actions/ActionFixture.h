#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace actiontest {

/// A running scene to put nodes with actions in; frames are real director frames.
class ActionFixture : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _scene = runScene();
    }

    /// A new node in the running scene, so its actions run.
    engine::Node* addNode(engine::Vec2 position = engine::Vec2::ZERO) {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        _scene->addChild(node);
        return node;
    }

    engine::Scene* scene() const { return _scene; }

private:
    engine::Scene* _scene = nullptr;
};

}  // namespace actiontest

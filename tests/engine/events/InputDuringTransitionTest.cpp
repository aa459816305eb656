/*
 * Checks which input reaches scenes while a fade replaces one with another. Each scene has one
 * node with a touch, a key and a custom-event listener, all writing to a shared log under the
 * scene's name. The test pokes all three kinds of input before, during and after the fade and
 * compares what was logged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;
using engine::Scene;
using Log = std::vector<std::string>;

class InputDuringTransitionTest : public enginetest::EngineTest {
protected:
    /// A scene whose one node logs "name.touch", "name.key" and "name.custom".
    Scene* makeScene(const std::string& name) {
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        engine::EventDispatcher* dispatcher = director()->getEventDispatcher();

        auto* touch = engine::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        // Claims any touch wherever it lands; with no ended handler set, a full tap logs one line.
        touch->onTouchBegan = [this, name](engine::Touch*, engine::Event*) {
            log.push_back(name + ".touch");
            return true;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(touch, node);

        auto* key = engine::EventListenerKeyboard::create();
        key->onKeyReleased = [this, name](int, engine::Event*) { log.push_back(name + ".key"); };
        dispatcher->addEventListenerWithSceneGraphPriority(key, node);

        auto* custom = engine::EventListenerCustom::create(
            "ping", [this, name](engine::EventCustom*) { log.push_back(name + ".custom"); });
        dispatcher->addEventListenerWithSceneGraphPriority(custom, node);
        return scene;
    }

    // Clears the log first, so the result covers this round only, and ends the touch so that
    // finger 0 is up again before the next round.
    Log poke() {
        log.clear();
        input.touchBegan(0, engine::Vec2(10, 10));
        input.touchEnded(0, engine::Vec2(10, 10));
        input.keyReleased(engine::KeyCode::BACK);
        director()->getEventDispatcher()->dispatchCustomEvent("ping");
        return log;
    }

    engine::InputInjector input;
    Log log;
};

TEST_F(InputDuringTransitionTest, FadeBlocksTouchesAndKeysButNotCustomEvents) {
    runScene(makeScene("old"));
    EXPECT_EQ(poke(), (Log{"old.touch", "old.key", "old.custom"}));

    director()->replaceScene(engine::TransitionFade::create(1.0f, makeScene("new")));
    advance(1);
    Log during = poke();
    // Two lines in total, both found below to be custom ones, prove that no touch or key got
    // through. Their order is left open.
    EXPECT_EQ(during.size(), 2u);
    EXPECT_NE(std::find(during.begin(), during.end(), "old.custom"), during.end());
    EXPECT_NE(std::find(during.begin(), during.end(), "new.custom"), during.end());

    // The fade lasts 1.0 second, so this runs it out; the further frame lets the new scene take
    // over before the next poke.
    advanceSeconds(1.0);
    advance(1);
    EXPECT_EQ(poke(), (Log{"new.touch", "new.key", "new.custom"}));
}

}  // namespace

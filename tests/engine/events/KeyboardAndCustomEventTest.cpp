/*
 * Checks the order in which keyboard and custom events reach their listeners, and what happens
 * when handlers stop an event, remove listeners or tear down the scene. The fixture runs an empty
 * scene, and its helpers attach listeners to nodes that append a line to a shared log, so each
 * expected log is also the expected order of calls. Listeners tied to a node follow the scene
 * graph from front to back, while those added by event name alone run after them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/InputInjector.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::EventCustom;
using engine::KeyCode;
using engine::Node;
using engine::RefPtr;
using Log = std::vector<std::string>;

class KeyboardAndCustomEventTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    engine::EventDispatcher* dispatcher() const { return director()->getEventDispatcher(); }

    /// A keyboard listener in scene-graph order on node that logs "name:code" for releases.
    void listenForKeys(Node* node, const std::string& name) {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyReleased = [this, name](int code, engine::Event*) {
            log.push_back(name + ":" + std::to_string(code));
        };
        // Presses get their own mark, as in "front:down18", so a log shows that a press runs
        // through all the listeners before the release does.
        listener->onKeyPressed = [this, name](int code, engine::Event*) {
            log.push_back(name + ":down" + std::to_string(code));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    /// A custom listener in scene-graph order on node that logs name.
    void listenForCustom(Node* node, const std::string& eventName, const std::string& name) {
        auto* listener = engine::EventListenerCustom::create(
            eventName, [this, name](EventCustom*) { log.push_back(name); });
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    // The returned node is borrowed: its parent keeps it alive, and it dies when the parent drops
    // it.
    Node* addNode(Node* parent, int localZ = 0) {
        Node* node = Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    engine::Scene* scene = nullptr;
    engine::InputInjector input;
    Log log;
};

TEST_F(KeyboardAndCustomEventTest, KeyReachesEveryListenerFrontMostFirstInOnePass) {
    Node* back = addNode(scene);
    Node* front = addNode(scene, 3);
    // Without a parent nothing else would keep this node, so the test holds it until it joins the
    // tree.
    RefPtr<Node> early = Node::create();
    listenForKeys(early.get(), "early");  // registered before the node has a parent
    listenForKeys(back, "back");
    listenForKeys(front, "front");
    RefPtr<engine::Scene> idle = engine::Scene::create();
    listenForKeys(addNode(idle.get()), "idle");

    input.keyReleased(KeyCode::BACK);
    // BACK has code 6. Neither "early", which has no parent, nor "idle", whose scene is not
    // running, hears it, and z order 3 puts front before back.
    EXPECT_EQ(log, (Log{"front:6", "back:6"}));

    log.clear();
    // As a child of back, early is drawn over it and so hears the key before it, but still after
    // front with its higher z order.
    back->addChild(early.get());
    input.keyPressed(KeyCode::MENU);
    input.keyReleased(KeyCode::MENU);
    EXPECT_EQ(log, (Log{"front:down18", "early:down18", "back:down18", "front:18", "early:18", "back:18"}));
}

TEST_F(KeyboardAndCustomEventTest, StoppedEventReachesNoFurtherListener) {
    Node* back = addNode(scene);
    // Both nodes have z order 0, so the one added later lies in front and its listener runs first.
    Node* front = addNode(scene);
    listenForKeys(back, "back");
    auto* stopper = engine::EventListenerKeyboard::create();
    stopper->onKeyReleased = [this](int, engine::Event* event) {
        log.push_back("stopper");
        // Ends the dispatch after this handler returns, which is why "back" is absent from the
        // log.
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(stopper, front);
    // A listener registers once: a second registration leaves it where it is.
    dispatcher()->addEventListenerWithFixedPriority(stopper, -1);
    EXPECT_EQ(stopper->getAssociatedNode(), front);

    input.keyReleased(KeyCode::BACK);
    EXPECT_EQ(log, (Log{"stopper"}));
}

TEST_F(KeyboardAndCustomEventTest, CustomEventCarriesUserDataToTheListenersOfItsName) {
    std::vector<std::string> received;
    auto* first = dispatcher()->addCustomEventListener("score", [&](EventCustom* event) {
        received.push_back("first " + *static_cast<std::string*>(event->getUserData()));
    });
    dispatcher()->addCustomEventListener("score", [&](EventCustom* event) {
        received.push_back("second " + *static_cast<std::string*>(event->getUserData()));
    });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { received.push_back("other"); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getEventName(), "score");

    std::string data = "42";
    // The event carries a bare pointer, which works here because the handlers run before
    // dispatchCustomEvent returns, while data still exists.
    dispatcher()->dispatchCustomEvent("score", &data);
    EXPECT_EQ(received, (Log{"first 42", "second 42"}));

    received.clear();
    // Three dispatches follow the clear in effect as one line: the first reaches only the second
    // listener, and the other finds no listener under the name.
    dispatcher()->removeEventListener(first);
    dispatcher()->dispatchCustomEvent("score", &data);
    dispatcher()->removeCustomEventListeners("score");
    dispatcher()->dispatchCustomEvent("score", &data);
    EXPECT_EQ(received, (Log{"second 42"}));
    // A listener without a callback is refused and null comes back, so a caller has to check
    // before using the result.
    EXPECT_EQ(dispatcher()->addCustomEventListener("score", nullptr), nullptr);
}

TEST_F(KeyboardAndCustomEventTest, CustomHandlerMayRemoveListenersIncludingItself) {
    // Both pointers are declared ahead because the handler captures them by reference; they are
    // filled in before the first dispatch reads them.
    engine::EventListenerCustom* later = nullptr;
    engine::EventListenerCustom* self = nullptr;
    self = dispatcher()->addCustomEventListener("tick", [&](EventCustom*) {
        log.push_back("self");
        // Listener "later" is already registered when the dispatch starts, yet being removed
        // before its turn is enough to keep it from running.
        dispatcher()->removeEventListener(later);
        dispatcher()->removeEventListener(self);
    });
    later = dispatcher()->addCustomEventListener("tick", [&](EventCustom*) { log.push_back("later"); });
    dispatcher()->dispatchCustomEvent("tick");
    dispatcher()->dispatchCustomEvent("tick");
    EXPECT_EQ(log, (Log{"self"}));

    // Removing the whole name from inside a handler.
    dispatcher()->addCustomEventListener("tock", [&](EventCustom*) {
        log.push_back("a");
        dispatcher()->removeCustomEventListeners("tock");
    });
    dispatcher()->addCustomEventListener("tock", [&](EventCustom*) { log.push_back("b"); });
    dispatcher()->dispatchCustomEvent("tock");
    dispatcher()->dispatchCustomEvent("tock");
    // The log was not cleared, so "self" is left from the first half. Handler "a" removed the
    // whole name before "b" had its turn, and the second dispatch finds nobody.
    EXPECT_EQ(log, (Log{"self", "a"}));
}

TEST_F(KeyboardAndCustomEventTest, CustomHandlerMayTearDownAndReplaceTheScene) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    listenForCustom(back, "next", "back");
    // A weak handle lets the test see the old scene's destruction without delaying it.
    engine::WeakPtr<engine::Scene> old = scene;
    engine::Scene* incoming = engine::Scene::create();
    listenForCustom(addNode(incoming), "next", "incoming");
    // This listener belongs to no node, so it survives the change of scene and is heard in both
    // dispatches.
    dispatcher()->addCustomEventListener("next", [&](EventCustom*) { log.push_back("fixed"); });
    // The front handler destroys every node of its scene (its own too) and asks for the next scene.
    auto* tearDown = engine::EventListenerCustom::create("next", [&](EventCustom*) {
        log.push_back("front");
        // Destroys the back node along with its listener in mid-dispatch, so "back" must not be
        // logged although its turn was still to come.
        scene->removeAllChildren();
        director()->replaceScene(incoming);
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(tearDown, front);

    dispatcher()->dispatchCustomEvent("next");
    // Asking for the next scene does not switch at once: "incoming" stays silent for the rest of
    // this dispatch.
    EXPECT_EQ(log, (Log{"front", "fixed"}));

    log.clear();
    // One frame carries out the replacement, destroying the old scene and waking the listeners of
    // the new one.
    advance(1);
    EXPECT_EQ(old.get(), nullptr);
    dispatcher()->dispatchCustomEvent("next");
    EXPECT_EQ(log, (Log{"incoming", "fixed"}));
}

}  // namespace

#include "engine/events/ViewInputSink.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/GLView.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::Vec2;

class ViewInputSinkTest : public enginetest::EngineTest {
protected:
    /// A frame wider than the design: the no-border policy crops the design's top and bottom.
    void SetUp() override {
        EngineTest::SetUp();
        engine::GLView* view = engine::GLView::createWithFrameSize("wide", Size(1000, 1363));
        view->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
        director()->setOpenGLView(view);
    }
};

TEST_F(ViewInputSinkTest, FramePixelsFromTheTopLeftBecomeWorldPointsInTheVisibleArea) {
    engine::GLView* view = director()->getOpenGLView();
    Vec2 origin = director()->getVisibleOrigin();
    Size visible = director()->getVisibleSize();
    ASSERT_GT(origin.y, 0);  // cropped, so the mapping is not a plain flip

    struct Case {
        Vec2 pixel;
        Vec2 world;
    };
    const Case cases[] = {
        {Vec2(0, 1363), origin},                                        // bottom-left corner
        {Vec2(1000, 0), origin + Vec2(visible.width, visible.height)},  // top-right corner
        {Vec2(500, 681.5f), Vec2(384, 681.5f)},                         // centre
        {Vec2(250, 340.75f), origin + Vec2(visible.width / 4, visible.height * 0.75f)},
    };
    for (const Case& c : cases) {
        Vec2 world = engine::ViewInputSink::toWorld(c.pixel);
        EXPECT_TRUE(world.fuzzyEquals(c.world, 0.01f))
            << c.pixel.x << "," << c.pixel.y << " -> " << world.x << "," << world.y;
    }
    EXPECT_FLOAT_EQ(view->getScaleX(), 1000.0f / 768);
}

TEST_F(ViewInputSinkTest, WindowInputReachesListenersAsTouchesAndKeys) {
    engine::Scene* scene = runScene();
    engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
    std::vector<Vec2> locations;
    std::vector<int> keys;
    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        locations.push_back(t->getLocation());
        return true;
    };
    touch->onTouchEnded = [&](engine::Touch* t, engine::Event*) { locations.push_back(t->getLocation()); };
    dispatcher->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* key = engine::EventListenerKeyboard::create();
    key->onKeyReleased = [&](int code, engine::Event*) { keys.push_back(code); };
    dispatcher->addEventListenerWithSceneGraphPriority(key, scene);

    engine::ViewInputSink sink;
    director()->getOpenGLView()->setInputSink(&sink);
    engine::InputSink* fed = director()->getOpenGLView()->getInputSink();
    ASSERT_EQ(fed, &sink);
    fed->touchBegan(0, Vec2(500, 681.5f));
    fed->touchMoved(0, Vec2(500, 600));
    fed->touchEnded(0, Vec2(500, 600));
    fed->keyReleased(static_cast<int>(engine::InputKey::Back));

    ASSERT_EQ(locations.size(), 2u);
    EXPECT_TRUE(locations[0].fuzzyEquals(Vec2(384, 681.5f), 0.01f));
    EXPECT_TRUE(locations[1].fuzzyEquals(engine::ViewInputSink::toWorld(Vec2(500, 600)), 0.01f));
    EXPECT_EQ(keys, (std::vector<int>{engine::KeyCode::BACK}));
    EXPECT_EQ(sink.getInjector().getTouchCount(), 0u);
    director()->getOpenGLView()->setInputSink(nullptr);
}

}  // namespace

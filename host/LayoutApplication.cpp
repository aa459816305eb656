/*
 * Shows one scene file in place of the game. The launch hook prepares the director's view and
 * projection, has the static builder make the scene and starts it. The builder checks the file and
 * the animation name before it makes a scene, so a failure leaves nothing running and makes the
 * launch return false.
 */
#include "host/LayoutApplication.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/scene/KQLayerJson.h"

using engine::Director;

LayoutApplication::LayoutApplication(std::string layout, std::string animation)
    : _layout(std::move(layout)), _animation(std::move(animation)) {}

bool LayoutApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // The projection is set after the design size because it is made for that size.
    director->getOpenGLView()->setDesignResolutionSize(768, 1363, engine::ResolutionPolicy::NoBorder);
    director->getRenderer()->setDefaultProjection();
    director->setAnimationInterval(1.0 / 60);
    engine::Scene* scene = createLayoutScene(_layout, _animation);
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void LayoutApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
}

void LayoutApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
}

engine::Scene* LayoutApplication::createLayoutScene(const std::string& layout, const std::string& animation) {
    KQLayerJson* layer = KQLayerJson::create(layout.c_str());
    if (!layer) {
        engine::logPrint(engine::LogPriority::Error, "host", "the scene file %s cannot be read",
                         layout.c_str());
        return nullptr;
    }
    // A duration of zero or less counts as no such animation, so a named animation that lasts no
    // time is refused too.
    if (!animation.empty() && layer->getAnimationDuration(animation.c_str()) <= 0) {
        engine::logPrint(engine::LogPriority::Error, "host", "the scene file %s has no animation \"%s\"",
                         layout.c_str(), animation.c_str());
        return nullptr;
    }

    engine::Scene* scene = engine::Scene::create();
    // Parts of the window that the layout leaves uncovered show a light backdrop, not black.
    scene->addChild(engine::LayerGradient::create(engine::Color4B(250, 244, 248, 255),
                                                  engine::Color4B(226, 232, 248, 255)),
                    -10);
    // The layer is added without an order of its own, and the backdrop's -10 keeps it behind.
    scene->addChild(layer);
    if (!animation.empty()) layer->playAnimation(animation.c_str(), true, true, nullptr, {});

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Ending takes effect between frames: the host's loops look at isEnded before they run the
    // next one.
    keys->onKeyReleased = [](int keyCode, engine::Event*) {
        if (keyCode == engine::KeyCode::BACK) Director::getInstance()->end();
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return scene;
}

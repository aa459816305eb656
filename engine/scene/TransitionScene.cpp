/*
 * Runs a timed hand-over between two scenes by being the running scene itself while it lasts.
 * Entering it blocks input, enters the incoming scene and schedules a per-frame update that feeds
 * progress to the subclass; at full progress it asks the director to replace it with the incoming
 * scene. Its own exit and cleanup then pass on to the outgoing scene. Neither scene is added as a
 * child, so enter, exit, cleanup and drawing are all forwarded by hand.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = inScene;
    _outScene = Director::getInstance()->getRunningScene();
    // A scene that is already running must not be entered and exited as two scenes; with no
    // outgoing scene, visit() falls back to the incoming one.
    if (_outScene.get() == inScene) _outScene.reset();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    getEventDispatcher()->setInputBlocked(true);
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    _elapsed = 0;
    getScheduler()->scheduleUpdate(
        [this](float dt) {
            if (_finished) return;
            _elapsed += dt;
            float t = ActionInterval::progress(_elapsed, _duration);
            updateTransition(t);
            if (t >= 1.0f) finish();
        },
        this, 0, false);
    // The scheduled update may first run in a later tick, so the state for t = 0 is set here.
    updateTransition(0);
}

void TransitionScene::finish() {
    _finished = true;
    getScheduler()->unscheduleUpdate(this);
    Director::getInstance()->replaceScene(_inScene.get());
}


void TransitionScene::onExit() {
    Scene::onExit();
    getEventDispatcher()->setInputBlocked(false);
    if (_outScene) _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (_outScene) _outScene->cleanup();
    _outScene.reset();
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Scene* shown = _showInScene || !_outScene ? _inScene.get() : _outScene.get();
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _overlay = Node::create();
    _overlay->setContentSize(getContentSize());
    _overlay->setColor(color);
    _overlay->setOpacity(0);
    return true;
}

void TransitionFade::updateTransition(float t) {
    setShowsInScene(t >= 0.5f);
    // Rises to 1 at t = 0.5 and falls again: t = 0.25 and t = 0.75 both give 0.5, stored as 128.
    // The scenes swap at the peak, when the overlay is solid.
    float opacity = t < 0.5f ? t * 2 : (1 - t) * 2;
    _overlay->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255 + 0.5f));
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    TransitionScene::visit(renderer, parentTransform, parentFlags);
    // The overlay is not a child, so it is visited here, after the scene it has to cover.
    _overlay->visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine

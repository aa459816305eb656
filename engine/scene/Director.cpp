#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Clock.h"
#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
Director* s_director = nullptr;
constexpr Size kDefaultDesignSize{768, 1363};
}  // namespace

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

Director* Director::getInstanceIfAlive() { return s_director; }

void Director::destroyInstance() {
    Director* director = s_director;
    if (!director) return;
    delete director;
    s_director = nullptr;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _eventDispatcher(std::make_unique<EventDispatcher>()) {
    _actionManager = new ActionManager();
    _actionManager->release();  // the handle holds the only reference
    ActionManager* actions = _actionManager.get();
    _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions, Scheduler::PRIORITY_SYSTEM,
                               false);
}

Director::~Director() {
    // Scenes and nodes call back into the director while they unwind: keep every service alive
    // until nothing can hold a node any more.
    _nextScene.reset();
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene.reset();
    }
    // Work queued for the main thread and pending loads may hold the last references of nodes.
    _scheduler->discardMainThreadQueue();
    if (_textureCache) _textureCache->unbindAllImageAsync();
    AutoreleasePool::instance().drain();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _view.reset();
    AutoreleasePool::instance().drain();
    _spriteFrameCache.reset();
    _textureCache.reset();
    _actionManager.reset();
}

void Director::setOpenGLView(GLView* view) { _view = view; }

TextureCache* Director::getTextureCache() {
    if (!_textureCache) {
        _textureCache = new TextureCache();
        _textureCache->release();  // the handle holds the only reference
        addPurgeCachedDataHandler([cache = _textureCache.get()] { cache->removeUnusedTextures(); });
    }
    return _textureCache.get();
}

SpriteFrameCache* Director::getSpriteFrameCache() {
    if (!_spriteFrameCache) {
        _spriteFrameCache = std::make_unique<SpriteFrameCache>();
        // Frames hold their textures: drop unused frames first, then the textures they freed.
        addPurgeCachedDataHandler([this] {
            _spriteFrameCache->removeUnusedSpriteFrames();
            getTextureCache()->removeUnusedTextures();
        });
    }
    return _spriteFrameCache.get();
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : kDefaultDesignSize; }

Size Director::getWinSizeInPixels() const {
    Size win = getWinSize();
    return _view ? Size(win.width * _view->getScaleX(), win.height * _view->getScaleY()) : win;
}

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::runWithScene(Scene* scene) {
    if (_runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    _nextScene = scene;
}

void Director::setNextScene() {
    bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene.get()) != nullptr;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(_nextScene.get()) != nullptr;
    RefPtr<Scene> next = std::move(_nextScene);
    _nextScene.reset();
    // A transition takes over the outgoing scene and ends it itself.
    if (_runningScene && !nextIsTransition) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        if (_sendCleanupToScene) _runningScene->cleanup();
    }
    _runningScene.reset();  // released before the new scene enters
    _runningScene = next;
    // The scene a transition hands over to is already running.
    bool alreadyEntered = runningIsTransition && _runningScene && _runningScene->isRunning();
    if (_runningScene && !alreadyEntered) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (!_animating) return;
    _deltaTime = dt;
    Clock::instance().advance(dt);
    if (_nextScene) setNextScene();
    _scheduler->update(dt);
    drawScene();
    ++_totalFrames;
    AutoreleasePool::instance().drain();
}

void Director::drawScene() {
    if (!_renderer) {
        // Headless without GL: transforms are still visited, nothing is drawn.
        if (_runningScene) _runningScene->visit(nullptr, Mat4::IDENTITY, 0);
        return;
    }
    _renderer->clearDrawStats();
    _renderer->clear();
    if (_runningScene) _runningScene->visit(_renderer, Mat4::IDENTITY, 0);
    _renderer->render();
    if (_view) _view->swapBuffers();
}

void Director::purgeCachedData() {
    for (auto& handler : _purgeHandlers) handler();
}

}  // namespace engine

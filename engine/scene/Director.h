#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

/// Runs the current scene: one `mainLoop(dt)` is one frame
/// (scene change if one is pending, scheduler tick, draw, autorelease drain).
class Director {
public:
    static Director* getInstance();
    /// The director if it exists, without creating one (for destructors that may run at exit).
    static Director* getInstanceIfAlive();
    /// Ends the running scene and drops every engine object the director owns.
    static void destroyInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    /// The texture cache, made on first use.
    TextureCache* getTextureCache();
    /// The sprite-frame cache, made on first use.
    SpriteFrameCache* getSpriteFrameCache();
    Renderer* getRenderer() const { return _renderer; }
    /// The renderer that draws each frame; null draws nothing (transforms are still visited).
    void setRenderer(Renderer* renderer) { _renderer = renderer; }

    GLView* getOpenGLView() const { return _view.get(); }
    void setOpenGLView(GLView* view);
    /// The design size (the view's design resolution).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    /// Starts the first scene; it is entered at the start of the next frame.
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame: the old scene exits
    /// and is released before the new one enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }

    /// One frame of dt seconds; does nothing while the animation is stopped.
    void mainLoop(float dt);
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }

    /// Asks the host to end the program after this frame; never exits by itself.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    /// Frees cached data (textures and the like) through the handlers caches register.
    void purgeCachedData();
    void addPurgeCachedDataHandler(std::function<void()> handler) { _purgeHandlers.push_back(std::move(handler)); }

private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();

    std::unique_ptr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    RefPtr<TextureCache> _textureCache;
    std::unique_ptr<SpriteFrameCache> _spriteFrameCache;
    Renderer* _renderer = nullptr;
    RefPtr<GLView> _view;
    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    bool _sendCleanupToScene = true;
    bool _animating = true;
    bool _ended = false;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60;
    float _deltaTime = 0;
    uint64_t _totalFrames = 0;
    std::vector<std::function<void()>> _purgeHandlers;
};

}  // namespace engine

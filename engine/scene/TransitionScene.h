#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

/// A scene that moves from the running scene to `inScene` over a duration.
/// The incoming scene is entered when the transition starts and told that its
/// transition finished at the end; the outgoing scene is told at the start that
/// it is leaving and exits at the end. Touches and keys are blocked meanwhile.
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* inScene);
    Scene* getInScene() const { return _inScene.get(); }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    /// Called every frame with t from 0 to 1.
    virtual void updateTransition(float t) = 0;
    /// Hands the stage to the incoming scene at the start of the next frame.
    void finish();
    void setShowsInScene(bool in) { _showInScene = in; }

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
    double _elapsed = 0;
    bool _showInScene = false;
    bool _finished = false;
};

/// Fades the outgoing scene out to a colour over half the duration, then the incoming one in.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    /// Opacity of the colour overlay, 0 (clear) to 255 (solid).
    uint8_t getOverlayOpacity() const { return _overlay ? _overlay->getOpacity() : 0; }
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void updateTransition(float t) override;

    RefPtr<Node> _overlay;
};

}  // namespace engine

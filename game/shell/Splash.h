#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

/// The first scene: shows nothing of its own, seeds the first-run item state, builds the welcome
/// scene on the frame after it is up and, at least 3000 ms after it was initialised, replaces itself
/// by it without a transition and tells the Java side (action 14) that the splash is over. Without a
/// registered welcome scene it logs and stays.
class Splash : public engine::Layer {
public:
    static constexpr const char* kSceneName = "Splash";
    static constexpr int64_t kMinimumSplashMs = 3000;
    /// The Java action that says the splash is over.
    static constexpr int kSplashOverAction = 14;

    /// A new engine scene holding a new splash layer (empty when the layer cannot be made).
    static engine::Scene* createScene();

    /// Records the start time and seeds the item state (DataAccess::initAllRewardToUserDefault).
    bool init() override;
    void onEnterTransitionDidFinish() override;

    /// Builds the welcome scene and switches to it when the minimum time is up.
    void onCreateNextScene(float elapsed);
    /// Shows the welcome scene and sends action 14.
    void onGotoNextScene(float elapsed);

private:
    int64_t _startTime = 0;
    engine::RefPtr<engine::Scene> _nextScene;
};

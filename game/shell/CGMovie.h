#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

/// The intro scene (not part of this build's launch, which shows the splash): plays "movie/cg.mp4" on
/// the Java side over a black screen, with a skip button from the second run on, then goes to the
/// welcome scene through the loading scene.
class CGMovie : public engine::Layer {
public:
    static constexpr const char* kSceneName = "CGMovie";
    static constexpr const char* kMovieFile = "movie/cg.mp4";
    static constexpr const char* kSkipButtonFile = "button/next.png";
    /// Design units between the skip button and the top-right corner.
    static constexpr float kSkipButtonMargin = 20;

    /// A new engine scene holding a new movie layer (empty when the layer cannot be made).
    static engine::Scene* createScene();

    /// The black backdrop.
    bool init() override;
    void onEnterTransitionDidFinish() override;

    /// Asks the Java side to play the movie; its end or skip calls gotoNextScene.
    void playCGMovie();
    /// Loading::gotoScene to the welcome scene.
    static void gotoNextScene();
};

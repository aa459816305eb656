#pragma once

#include "engine/app/Application.h"

namespace engine {
class Scene;
}

/// The host's application until scene files load: one scene that shows what the engine draws from
/// the sample pack in resources/demo/ (a gradient, colour layers, sprites from a sheet and from a
/// file, a label, a render texture and a particle effect), with a heart at every touch. The back
/// key ends the program.
class DemoApplication : public engine::Application {
public:
    /// The game's context attributes: 8 bits per colour channel and alpha, depth 24, stencil 8.
    engine::GLContextAttributes getGLContextAttributes() const override;
    /// Sets the game's design resolution (768 x 1363, no border) and runs the demo scene; false
    /// (logged) when the sample pack cannot be read.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The demo scene on the director's current view; null when the sample pack cannot be read.
    static engine::Scene* createDemoScene();
};

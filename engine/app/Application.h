#pragma once

#include "engine/render/GLContext.h"

namespace engine {

/// The application object a host program runs. The host asks it for its GL context attributes,
/// makes the GL view and gives it to the director, then calls the launch hook once; afterwards it
/// runs the frame loop and calls the background and foreground hooks when the program leaves and
/// returns to the screen. At most one application exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The application that exists, or null.
    static Application* getInstance();

    /// The bits the GL context should have; asked before the GL view is made.
    virtual GLContextAttributes getGLContextAttributes() const { return GLContextAttributes(); }
    /// Runs once when the GL view exists: sets up the director and the first scene. False ends the
    /// host program.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The program went to the background (its frame loop should stop).
    virtual void applicationDidEnterBackground() {}
    /// The program came back to the screen.
    virtual void applicationWillEnterForeground() {}
};

}  // namespace engine

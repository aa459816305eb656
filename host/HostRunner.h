#pragma once

#include <functional>

#include "host/HostOptions.h"

namespace engine {
class Application;
}

/// Exit codes of runHost.
enum HostExit : int {
    kHostOk = 0,
    kHostFailed = 1,
    kHostUsage = 2,
    kHostNoGLView = 3,
    kHostScriptFailed = 4
};

/// What a program adds to the host's frame loop.
struct HostHooks {
    /// Runs after every frame of the host's own loops.
    std::function<void()> afterFrame;
    /// Headless only: runs in place of the host's fixed number of frames, after the launch; returns a
    /// HostExit (the screenshot is still written when it returns kHostOk).
    std::function<int()> runHeadless;
};

/// Runs app as the host program: makes the GL view with the application's context attributes
/// (headless or a window), gives the director the view and a renderer, calls the launch hook and
/// runs the frame loop, writing the screenshot at the end when one is asked for. A window gets its
/// input through a view input sink (mouse as touch 0, Escape as the back key), and minimising and
/// restoring it call the application's background and foreground hooks. Headless frames are 1/60 s
/// on a virtual clock. Returns a HostExit.
int runHost(const HostOptions& options, engine::Application& app, const HostHooks& hooks = {});

#pragma once

#include "host/HostOptions.h"

namespace engine {
class Application;
}

/// Exit codes of runHost.
enum HostExit : int { kHostOk = 0, kHostFailed = 1, kHostUsage = 2, kHostNoGLView = 3 };

/// Runs app as the host program: makes the GL view with the application's context attributes
/// (headless or a window), gives the director the view and a renderer, calls the launch hook and
/// runs the frame loop, writing the screenshot at the end when one is asked for. A window gets its
/// input through a view input sink (mouse as touch 0, Escape as the back key). Returns a HostExit.
int runHost(const HostOptions& options, engine::Application& app);

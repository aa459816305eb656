#include "host/HostRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/base/Ref.h"
#include "engine/events/ViewInputSink.h"
#include "engine/nodes/ScreenCapture.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/egl/HeadlessGLView.h"
#include "engine/render/sdl/WindowGLView.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60;
constexpr int kHeadlessFrames = 60;
// A stall (a dragged window, a debugger) must not turn into one giant step.
constexpr double kLongestStep = 0.25;

// SDL unloads the GL driver with its last window, before the process ends; the leak checker of
// sanitizer builds then reports the driver's own allocations without library names, which no
// suppression can match. One video and GL-library reference, never dropped, keeps it loaded.
void keepWindowDriverLoaded() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
}

void runHeadless(engine::Director& director, int frames, const HostHooks& hooks) {
    for (int i = 0; i < frames && !director.isEnded(); ++i) {
        director.mainLoop(kHeadlessFrame);
        if (hooks.afterFrame) hooks.afterFrame();
    }
}

/// The window's input, and its minimising and restoring as the program leaving and returning.
class WindowInputSink : public engine::ViewInputSink {
public:
    explicit WindowInputSink(engine::Application& app) : _app(app) {}
    void windowHidden() override { _app.applicationDidEnterBackground(); }
    void windowShown() override { _app.applicationWillEnterForeground(); }

private:
    engine::Application& _app;
};

/// Runs until the window closes, the director ends or frames (when above 0) have run.
void runWindowed(engine::Director& director, engine::GLView& view, engine::Application& app, int frames,
                 const HostHooks& hooks) {
    using clock = std::chrono::steady_clock;
    WindowInputSink input(app);
    view.setInputSink(&input);
    clock::time_point last = clock::now();
    for (int frame = 0; (frames <= 0 || frame < frames) && !director.isEnded() && view.pollEvents();
         ++frame) {
        const clock::time_point start = clock::now();
        const double dt = std::min(std::chrono::duration<double>(start - last).count(), kLongestStep);
        last = start;
        director.mainLoop(static_cast<float>(dt));
        if (hooks.afterFrame) hooks.afterFrame();
        const auto interval = std::chrono::duration<double>(director.getAnimationInterval());
        std::this_thread::sleep_until(start + std::chrono::duration_cast<clock::duration>(interval));
    }
    view.setInputSink(nullptr);
}

}  // namespace

int runHost(const HostOptions& options, engine::Application& app, const HostHooks& hooks) {
    if (!options.resources.empty()) engine::FileUtils::instance().setResourceRoot(options.resources);
    if (!options.writable.empty()) engine::FileUtils::instance().setWritablePath(options.writable);
    for (const auto& [key, value] : options.savedValues) {
        if (!engine::KeyValueStore::instance().setStringForKey(key, value)) {
            engine::logPrint(engine::LogPriority::Error, "host", "the saved value %s could not be written",
                             key.c_str());
            return kHostFailed;
        }
    }
    const engine::GLContextAttributes attributes = app.getGLContextAttributes();
    engine::RefPtr<engine::GLView> view;
    if (options.headless) {
        view = engine::HeadlessGLView::create("Fashion Story", options.frameSize, attributes);
        // Fixed steps: the engine's clock moves with the frames, not with the wall.
        engine::Clock::setInstance(std::make_unique<engine::VirtualClock>());
    } else {
        keepWindowDriverLoaded();
        view = engine::WindowGLView::create("Fashion Story", options.frameSize, attributes);
    }
    if (!view) {
        engine::logPrint(engine::LogPriority::Error, "host", "no GL view could be made (%s)",
                         options.headless ? "no EGL display" : "no window");
        return kHostNoGLView;
    }

    int result = kHostOk;
    {
        engine::Renderer renderer;
        engine::Director* director = engine::Director::getInstance();
        director->setOpenGLView(view.get());
        if (!renderer.init(view.get())) {
            result = kHostFailed;
        } else {
            director->setRenderer(&renderer);
            if (!app.applicationDidFinishLaunching()) {
                engine::logPrint(engine::LogPriority::Error, "host", "the application did not launch");
                result = kHostFailed;
            } else {
                // The launch hook may have set another design resolution: project onto it.
                renderer.setDefaultProjection();
                if (options.headless && hooks.runHeadless)
                    result = hooks.runHeadless();
                else if (options.headless)
                    runHeadless(*director, options.frames > 0 ? options.frames : kHeadlessFrames, hooks);
                else
                    runWindowed(*director, *view, app, options.frames, hooks);
                if (result == kHostOk && !options.screenshot.empty() &&
                    !engine::saveScreenshot(options.screenshot))
                    result = kHostFailed;
            }
        }
        // Everything that holds GL objects goes while the context is still there.
        engine::Director::destroyInstance();
        engine::AutoreleasePool::instance().drain();
    }
    view->end();
    view.reset();
    engine::AutoreleasePool::instance().drain();
    engine::Clock::setInstance(nullptr);
    return result;
}

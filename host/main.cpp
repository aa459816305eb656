// The host program: runs the game (in a window, or headless for a number of frames or a replay
// script), or shows a scene file of the resources.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "game/shell/GameApp.h"
#include "host/GameDriver.h"
#include "host/HostOptions.h"
#include "host/HostRunner.h"
#include "host/LayoutApplication.h"
#include "host/ReplayScript.h"

#ifndef FS_DEFAULT_RESOURCES
#define FS_DEFAULT_RESOURCES ""
#endif

namespace {

/// Prints the running screen's name whenever it changes (transitions are not screens of their own).
class SceneChangePrinter {
public:
    void operator()() {
        const std::string name = GameDriver::screenName();
        if (name == _last || name.rfind("transition to ", 0) == 0) return;
        _last = name;
        const GameNumber number = GameDriver::runningGameNumber();
        if (number)
            std::printf("scene: %s (%d)\n", name.c_str(), number);
        else
            std::printf("scene: %s\n", name.c_str());
        std::fflush(stdout);
    }

private:
    std::string _last;
};

int usage(const char* program, const std::string& error) {
    std::fprintf(stderr, "%s\n%s%s", error.c_str(), hostUsage(program).c_str(), replayScriptSyntax().c_str());
    return kHostUsage;
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    options.resources = FS_DEFAULT_RESOURCES;
    std::string error;
    if (!parseHostOptions(argc, argv, options, error)) return usage(argv[0], error);
    if (options.help) {
        std::printf("%s%s", hostUsage(argv[0]).c_str(), replayScriptSyntax().c_str());
        return kHostOk;
    }
    if (!options.layout.empty()) {
        LayoutApplication app(options.layout, options.animation);
        return runHost(options, app);
    }

    // A malformed script is refused before the game starts.
    std::vector<ReplayStep> script;
    if (!options.input.empty() && !readReplayScript(options.input, script, error))
        return usage(argv[0], options.input + ": " + error);

    // Off the phone the app's Java side is played in process.
    engine::JavaBridge::setSimulator(std::make_shared<engine::JavaSideSimulator>());
    GameApp app;
    GameDriver driver;
    SceneChangePrinter printScene;
    driver.setFrameObserver([&printScene] { printScene(); });
    HostHooks hooks;
    hooks.afterFrame = [&printScene] { printScene(); };
    if (!options.input.empty()) {
        hooks.runHeadless = [&]() -> int {
            if (!runReplayScript(script, driver, error)) {
                std::fprintf(stderr, "%s: %s\n", options.input.c_str(), error.c_str());
                return kHostScriptFailed;
            }
            driver.runFrames(options.frames);
            return kHostOk;
        };
    }
    const int result = runHost(options, app, hooks);
    engine::JavaBridge::setSimulator(nullptr);
    return result;
}

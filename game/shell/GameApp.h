#pragma once

#include <cstdint>

#include "engine/app/Application.h"
#include "game/shell/SessionTimer.h"

/// The game's application object: the launch hook sets up the screen (design resolution 768 x 1363
/// without borders, the two scale factors), the language and its resource folder, runs the splash
/// scene and starts the platform services; the background and foreground hooks pause and resume the
/// frame loop and the sounds, and an absence of 90,000 ms or more starts a new promotion session.
class GameApp : public engine::Application {
public:
    static constexpr const char* kWindowTitle = "Zendry Game";
    /// Absences of at least this many milliseconds start a new session.
    static constexpr int64_t kLongAbsenceMs = 90000;
    /// The Java bridge version this library speaks.
    static constexpr int kNativeBridgeVersion = 2;

    ~GameApp() override;

    /// Red, green, blue and alpha 8 bits, depth 24, stencil 8.
    engine::GLContextAttributes getGLContextAttributes() const override;
    /// Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The resource folder of an engine language number ("zh-cn/" for 1 ... "ar-sa/" for 12); "" for
    /// the others.
    static const char* languageFolder(int language);

private:
    /// When the app last went to the background (at first: the launch), ms from KQUtils::millisecond.
    int64_t _backgroundTime = 0;
    SessionTimer _sessionTimer;
};

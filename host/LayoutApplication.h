#pragma once

#include <string>

#include "engine/app/Application.h"

namespace engine {
class Scene;
}

/// The host's application for one scene file: the file's layer, read through KQLayerJson::create
/// from the search paths, alone in a scene over a light backdrop, with one of its animations playing
/// (looping where the file's format lets the caller choose). The back key ends the program. A tool
/// for looking at the sample pack's scene files.
class LayoutApplication : public engine::Application {
public:
    LayoutApplication(std::string layout, std::string animation);

    /// Sets the game's design resolution and runs the layout's scene; false (logged) when the file
    /// cannot be read or has no animation of the given name.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The scene of the layout on the director's current view, its animation started; null (logged)
    /// when the file cannot be read or has no such animation.
    static engine::Scene* createLayoutScene(const std::string& layout, const std::string& animation);

private:
    std::string _layout;
    std::string _animation;
};

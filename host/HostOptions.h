#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

/// How the host program runs, from its command line.
struct HostOptions {
    /// Only print the usage text.
    bool help = false;
    /// Offscreen through EGL, for a fixed number of frames of 1/60 s; else a window in real time.
    bool headless = false;
    /// Frames to run; 0 runs 60 frames headless (after a replay script: none), and a window until it is
    /// closed.
    int frames = 0;
    /// A PNG (or JPEG, by extension) of the last frame, written at the end; empty for none.
    std::string screenshot;
    /// The frame (window) size in pixels.
    engine::Size frameSize{432, 768};
    /// Where resources are found; empty keeps the engine's default.
    std::string resources;
    /// The folder of the saved state (the key-value store and photos); empty keeps the engine's default.
    std::string writable;
    /// A scene file found through the search paths, shown instead of the game; empty for none.
    std::string layout;
    /// The scene file's animation to play; empty plays none.
    std::string animation;
    /// A replay script played on the game, headless only; empty for none.
    std::string input;
    /// Saved values (key, value) written into the key-value store of the writable folder before the
    /// application launches, as an earlier run of the game would have left them.
    std::vector<std::pair<std::string, std::string>> savedValues;
};

/// Reads "--headless", "--frames N" (N >= 1), "--screenshot PATH", "--size WxH",
/// "--resources DIR", "--writable DIR", "--layout FILE", "--animation NAME" (with a layout only), "--input
/// FILE" (headless, without a layout), "--saved KEY=VALUE" (any number) and "--help". False, with the reason
/// in error, for anything else.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

/// The usage text for program.
std::string hostUsage(const std::string& program);

#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Image;

/// Draws the running scene through a render texture the way the director draws a frame (the
/// frame's pixel size, the view's design mapping, the renderer's clear colour) and returns the
/// pixels top row first. Whatever the renderer has queued is drawn first, so call it between
/// frames or from an update, not while a frame is being visited. Null (logged) without a renderer
/// or GL view.
RefPtr<Image> captureScreenImage();

/// captureScreenImage() written to path, in the format of its extension, without alpha (the screen
/// has none); false (logged) when there is nothing to capture or the file cannot be written.
bool saveScreenshot(const std::string& path);

}  // namespace engine

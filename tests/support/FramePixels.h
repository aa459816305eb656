#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {
class GLView;
class Image;
}  // namespace engine

namespace enginetest {

/// The pixel (x, y) of the view's frame buffer, origin bottom-left; a test failure (and transparent
/// black) outside the frame.
engine::Color4B framePixel(const engine::GLView& view, int x, int y);
/// The pixel (x, y) of an RGBA8888 image, counted from the image's row 0 in memory; a test failure
/// (and transparent black) outside the image.
engine::Color4B imagePixel(const engine::Image& image, int x, int y);

/// Writes a width x height PNG whose pixels are listed top row first; false when it cannot be written.
bool writeTestPng(const std::string& path, int width, int height,
                  const std::vector<engine::Color4B>& pixelsTopFirst);

/// Whether the tests run under CI (CI=true), where a missing EGL display is a failure, not a skip.
bool runningUnderCI();

}  // namespace enginetest

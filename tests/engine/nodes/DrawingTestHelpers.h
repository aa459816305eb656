#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/FramePixels.h"

namespace enginetest {

/// A sprite without texture drawn as a solid rectangle of w x h in color, anchored at its
/// bottom-left corner.
inline engine::Sprite* solidSprite(engine::Color3B color, float width, float height,
                                   engine::Vec2 position = engine::Vec2::ZERO) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTextureRect(engine::Rect(0, 0, width, height));
    sprite->setColor(color);
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(position);
    return sprite;
}

/// Per-channel distance of red, green and blue at most tolerance (alpha not compared).
inline ::testing::AssertionResult rgbNear(engine::Color4B actual, engine::Color3B expected,
                                          int tolerance = 0) {
    auto far = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (far(actual.r, expected.r) || far(actual.g, expected.g) || far(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got rgb (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b)
               << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

/// A test name from a parameter's `name` field, with every character but letters and digits as "_".
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

/// size x size pixels in four quadrants, listed top row first: top-left red, top-right green,
/// bottom-left blue, bottom-right white.
inline std::vector<engine::Color4B> quadrantPixels(int size) {
    std::vector<engine::Color4B> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool top = y < size / 2, left = x < size / 2;
            pixels.push_back(top ? (left ? engine::Color4B::RED : engine::Color4B::GREEN)
                                 : (left ? engine::Color4B::BLUE : engine::Color4B::WHITE));
        }
    return pixels;
}

}  // namespace enginetest

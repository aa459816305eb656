/*
 * Draws a fading ribbon behind a moving point, with an outer node that holds the settings and an
 * inner streak that does the drawing. The settings are only stored at creation; start() builds the
 * streak from them and schedules the per-frame update, and end() undoes both. Each frame the outer
 * node moves the streak to the followed node's place, while the streak checks whether its points
 * have all faded and then leaves its parent. The outer node still holds a reference after that,
 * until end() or another start().
 */
#include "game/shell/MotionStreakEx.h"

#include <algorithm>

MotionStreakEx::MotionStreakCustom* MotionStreakEx::MotionStreakCustom::create(float fadeTime, float minSeg,
                                                                               float strokeWidth,
                                                                               const engine::Color3B& colour,
                                                                               const std::string& texture) {
    auto* streak = new (std::nothrow) MotionStreakCustom();
    if (streak && streak->initWithFade(fadeTime, minSeg, strokeWidth, colour, texture)) {
        streak->autorelease();
        return streak;
    }
    delete streak;
    return nullptr;
}

void MotionStreakEx::MotionStreakCustom::clearPointOpacities() {
    std::fill(_pointOpacity.begin(), _pointOpacity.end(), 0.0f);
}

void MotionStreakEx::MotionStreakCustom::update(float dt) {
    // Only the first _pointCount slots are in use, so the rest are not looked at. A streak without
    // points does not count as faded, or a new one would leave before drawing anything.
    const bool faded =
        _pointCount > 0 && std::none_of(_pointOpacity.begin(), _pointOpacity.begin() + _pointCount,
                                        [](float opacity) { return opacity > 0; });
    if (!faded) {
        engine::MotionStreak::update(dt);
        return;
    }
    // The scheduler is inside this streak's update: it stays alive until the frame's end.
    retain();
    autorelease();
    removeFromParent();
}

MotionStreakEx* MotionStreakEx::createStreak(float fadeTime, float minSeg, float strokeWidth,
                                             const engine::Color3B& colour, const std::string& texture) {
    auto* node = new (std::nothrow) MotionStreakEx();
    if (node && node->init(fadeTime, minSeg, strokeWidth, colour, texture)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool MotionStreakEx::init(float fadeTime, float minSeg, float strokeWidth, const engine::Color3B& colour,
                          const std::string& texture) {
    if (!engine::Node::init()) return false;
    _fadeTime = fadeTime;
    _minSeg = minSeg;
    _strokeWidth = strokeWidth;
    _colour = colour;
    _textureFile = texture;
    return true;
}

void MotionStreakEx::followNode(engine::Node* node) {
    _followedNode = node;
}

void MotionStreakEx::setParticle(const std::string& plist, float value) {
    _particleFile = plist;
    _particleValue = value;
}

void MotionStreakEx::start() {
    _trail = MotionStreakCustom::create(_fadeTime, _minSeg, _strokeWidth, _colour, _textureFile);
    if (!_trail) return;
    _trail->setFastMode(false);
    _trail->clearPointOpacities();
    addChild(_trail.get());
    scheduleUpdate();
}

void MotionStreakEx::end() {
    unscheduleUpdate();
    if (_trail) _trail->removeFromParent();
    _trail = nullptr;
}

void MotionStreakEx::update(float) {
    engine::Node* followed = _followedNode.get();
    // A followed node without a parent has no space to convert its position from, so the streak
    // stays where it was.
    if (!_trail || !followed || !followed->getParent()) return;
    // A position is given in the parent's space, so the parent converts it. With the parent's
    // origin at (100, 50) and the node at (20, 10), unscaled and unrotated, the world point is
    // (120, 60).
    const engine::Vec2 world = followed->getParent()->convertToWorldSpace(followed->getPosition());
    _trail->setPosition(convertToNodeSpace(world));
}

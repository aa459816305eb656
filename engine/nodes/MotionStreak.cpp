/*
 * Records the node's path as fading points and draws them as a strip of triangles. Each update
 * ages and compacts the points, may append the current position, then refreshes the edge vertices
 * that draw reads. Points, opacities and edges are parallel arrays sized once in initWithFade, of
 * which the first _pointCount slots are live.
 */
#include "engine/nodes/MotionStreak.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Enough points for one per frame at 60 frames a second over the fade time; 16-bit indices
// address two vertices per point.
constexpr float kPointsPerSecond = 60;
// 16384 points make 32768 vertices, so the highest index is 32767 and fits in uint16_t.
constexpr unsigned kPointLimit = 16384;

// Multiplies two channels as fractions of 255, rounding to nearest: 200 with factor 128 gives
// 25727 / 255, which is 100.
uint8_t scaled(uint8_t channel, uint8_t factor) {
    return static_cast<uint8_t>((channel * factor + 127) / 255);
}

template <typename Init>
MotionStreak* createWith(Init init) {
    auto* streak = new MotionStreak();
    if (!init(streak)) {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

}  // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return createWith(
        [&](MotionStreak* s) { return s->initWithFade(fade, minSeg, stroke, color, textureFile); });
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    return createWith([&](MotionStreak* s) { return s->initWithFade(fade, minSeg, stroke, color, texture); });
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile) {
    Texture2D* texture = nullptr;
    if (!textureFile.empty()) {
        texture = Director::getInstance()->getTextureCache()->addImage(textureFile);
        if (!texture) {
            logPrint(LogPriority::Error, "engine", "MotionStreak: cannot load \"%s\"", textureFile.c_str());
            return false;
        }
    }
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture) {
    // Written as a negation so that NaN is refused along with zero and negative times, before the
    // division by fade below.
    if (!(fade > 0)) {
        logPrint(LogPriority::Error, "engine", "MotionStreak: fade time %g is not positive", double(fade));
        return false;
    }
    setColor(color);
    setTexture(texture);
    _fadeDelta = 1 / fade;
    _minSeg = std::max(minSeg, 0.0f);
    _stroke = stroke;
    // A fade of 0.5 s gives 30 + 2 = 32 points.
    _maxPoints = std::min(static_cast<unsigned>(fade * kPointsPerSecond) + 2, kPointLimit);
    _points.assign(_maxPoints, Vec2::ZERO);
    _pointOpacity.assign(_maxPoints, 0.0f);
    _edges.assign(_maxPoints * 2, Vec2::ZERO);
    _pointCount = 0;
    _positionSet = false;
    scheduleUpdate();
    return true;
}

void MotionStreak::setPosition(const Vec2& position) {
    _positionSet = true;
    Node::setPosition(position);
}

void MotionStreak::setTexture(Texture2D* texture) {
    // Returning early keeps a blend function chosen through setBlendFunc when the same texture is
    // set again.
    if (texture == _texture.get()) return;
    _texture = texture;
    _blendFunc = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void MotionStreak::reset() {
    // The slots keep their old values but no longer count as held. The position stays set, so the
    // next update starts again from the current one.
    _pointCount = 0;
}

void MotionStreak::update(float dt) {
    if (!_positionSet) return;
    // Points that had faded out by the last update leave; the others fade on. A point at zero stays
    // for one update, so that a subclass can see that everything has faded.
    const float fading = dt * _fadeDelta;
    // Compacts in place: kept never passes i, so no slot is overwritten before it is read. With a
    // fade of 0.5 s and dt of 0.25 a point goes 1, 0.5, 0 and leaves on the following update.
    unsigned kept = 0;
    for (unsigned i = 0; i < _pointCount; ++i) {
        if (_pointOpacity[i] <= 0) continue;
        _points[kept] = _points[i];
        _pointOpacity[kept] = _pointOpacity[i] - fading;
        // Edges move with their points because fast mode does not recompute them.
        _edges[kept * 2] = _edges[i * 2];
        _edges[kept * 2 + 1] = _edges[i * 2 + 1];
        ++kept;
    }
    _pointCount = kept;

    // The distance test is strict, so a node at rest adds nothing even with a minimum segment of
    // 0. When all slots are taken, recording waits until a point has left.
    const bool record = _pointCount < _maxPoints &&
                        (_pointCount == 0 || _position.distance(_points[_pointCount - 1]) > _minSeg);
    if (record) {
        _points[_pointCount] = _position;
        _pointOpacity[_pointCount] = 1;
        ++_pointCount;
    }
    if (!_fastMode) {
        // Dropping or adding a point changes its neighbours' segments. Recomputing everything also
        // applies a new stroke to the whole strip, whereas in fast mode older edges keep the width
        // they were computed with.
        for (unsigned i = 0; i < _pointCount; ++i) computeEdge(i);
    } else if (record) {
        computeEdge(_pointCount - 1);
        // The first point had no segment when it was recorded, so its edge gets a direction once
        // the second one exists.
        if (_pointCount == 2) computeEdge(0);
    }
}

void MotionStreak::computeEdge(unsigned i) {
    // The direction at a point: the average of the segments that meet there (in fast mode the
    // newest point only has the segment behind it).
    const Vec2 before = i > 0 ? _points[i] - _points[i - 1] : Vec2::ZERO;
    const Vec2 after = i + 1 < _pointCount ? _points[i + 1] - _points[i] : Vec2::ZERO;
    // Each segment is normalised before adding, so a long one does not outweigh a short one: right
    // (1, 0) and up (0, 1) give the diagonal.
    Vec2 direction = (before.normalized() + after.normalized()).normalized();
    // The sum is zero when the path turns straight back on itself; the segment ahead then decides,
    // or the one behind if there is none.
    if (direction == Vec2::ZERO) direction = after.length() > 0 ? after.normalized() : before.normalized();
    // A quarter turn to the left, half a stroke long: direction (1, 0) with stroke 10 gives (0,
    // 5).
    const Vec2 side = Vec2(-direction.y, direction.x) * (_stroke / 2);
    _edges[i * 2] = _points[i] + side;
    _edges[i * 2 + 1] = _points[i] - side;
}

void MotionStreak::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    // A strip needs two points, and the division by _pointCount - 1 below relies on it.
    if (!renderer || _pointCount < 2) return;
    const bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _vertices.resize(_pointCount * 2);
    for (unsigned i = 0; i < _pointCount; ++i) {
        // The last fading step can take a point below zero, and it is still held until the next
        // update.
        const float opacity = std::clamp(_pointOpacity[i], 0.0f, 1.0f);
        Color4B color(_displayedColor, static_cast<uint8_t>(opacity * _displayedOpacity + 0.5f));
        if (premultiplied) {
            color.r = scaled(color.r, color.a);
            color.g = scaled(color.g, color.a);
            color.b = scaled(color.b, color.a);
        }
        const float v = static_cast<float>(i) / static_cast<float>(_pointCount - 1);
        for (unsigned side = 0; side < 2; ++side) {
            V3F_C4B_T2F& vertex = _vertices[i * 2 + side];
            const Vec2 p = _edges[i * 2 + side];
            vertex.vertices = Vec3(p.x, p.y, 0);
            vertex.colors = color;
            vertex.texCoords = Tex2F(static_cast<float>(side), v);
        }
    }
    _indices.clear();
    for (unsigned i = 0; i + 1 < _pointCount; ++i) {
        const auto a = static_cast<uint16_t>(i * 2);
        // Two triangles join point i to the next: for i = 0 they are 0, 1, 2 and 1, 3, 2, sharing
        // the diagonal from 1 to 2.
        _indices.insert(_indices.end(), {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 1),
                                         uint16_t(a + 3), uint16_t(a + 2)});
    }
    // The points are in the parent's space: undo this node's own transform.
    const Mat4 parentTransform = transform * Mat4::fromAffine(getParentToNodeAffineTransform());
    _command.init(_globalZOrder, _texture ? _texture->getName() : 0, nullptr, _blendFunc, _vertices.data(),
                  _vertices.size(), _indices.data(), _indices.size(), parentTransform);
    renderer->addCommand(&_command);
}

}  // namespace engine

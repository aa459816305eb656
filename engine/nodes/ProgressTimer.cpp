#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

uint8_t scaled(uint8_t channel, uint8_t factor) {
    return static_cast<uint8_t>((channel * factor + 127) / 255);
}

Vec2 clamped01(const Vec2& v) {
    return Vec2(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f));
}

/// Clockwise angle from 12 o'clock of the direction d, in [0, 2 pi).
float clockwiseAngle(const Vec2& d) {
    float angle = std::atan2(d.x, d.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

/// Where the ray from c (inside the unit square) in direction d leaves the square.
Vec2 rayExit(const Vec2& c, const Vec2& d) {
    constexpr float kEpsilon = 1e-6f;
    float t = std::numeric_limits<float>::max();
    if (d.x > kEpsilon) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -kEpsilon) t = std::min(t, -c.x / d.x);
    if (d.y > kEpsilon) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -kEpsilon) t = std::min(t, -c.y / d.y);
    return clamped01(c + d * t);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    setSprite(sprite);
    _type = Type::RADIAL;
    _percentage = 0;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1, 1);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    _sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = clamped01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = clamped01(rate);
}

V3F_C4B_T2F ProgressTimer::vertexAt(float s, float t) const {
    // The sprite's quad spans the picture, so positions and texture coordinates are affine in s, t.
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    const V3F_C4B_T2F &bl = quad.bl, &br = quad.br, &tl = quad.tl;
    V3F_C4B_T2F vertex;
    vertex.vertices = bl.vertices + (br.vertices - bl.vertices) * s + (tl.vertices - bl.vertices) * t;
    vertex.texCoords =
        Tex2F(bl.texCoords.u + (br.texCoords.u - bl.texCoords.u) * s + (tl.texCoords.u - bl.texCoords.u) * t,
              bl.texCoords.v + (br.texCoords.v - bl.texCoords.v) * s + (tl.texCoords.v - bl.texCoords.v) * t);
    return vertex;
}

void ProgressTimer::buildBar() {
    const float alpha = _percentage / 100;
    // Per axis: the shown fraction, placed so that the midpoint's share of the hidden part stays
    // below it (midpoint 0 grows from the low edge, 1 from the high edge).
    const float shownX = 1 - _barChangeRate.x * (1 - alpha), shownY = 1 - _barChangeRate.y * (1 - alpha);
    const float x0 = _midpoint.x * (1 - shownX), y0 = _midpoint.y * (1 - shownY);
    const float x1 = x0 + shownX, y1 = y0 + shownY;
    if (x1 <= x0 || y1 <= y0) return;
    _vertices = {vertexAt(x0, y0), vertexAt(x1, y0), vertexAt(x0, y1), vertexAt(x1, y1)};
    _indices = {0, 1, 2, 1, 3, 2};
}

void ProgressTimer::buildRadial() {
    const float sweep = _percentage / 100 * kTwoPi;
    if (sweep <= 0) return;
    const Vec2 centre = _midpoint;
    // A fan around the midpoint through the square's boundary: the 12 o'clock point, the corners
    // the sweep passes, clockwise, and the point where the sweep ends.
    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        float angle = clockwiseAngle(corner - centre);
        if (angle > 0 && angle < sweep) corners.emplace_back(angle, corner);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const Vec2 end =
        sweep >= kTwoPi ? Vec2(centre.x, 1) : rayExit(centre, Vec2(std::sin(sweep), std::cos(sweep)));

    _vertices.push_back(vertexAt(centre.x, centre.y));
    _vertices.push_back(vertexAt(centre.x, 1));
    for (const auto& corner : corners) _vertices.push_back(vertexAt(corner.second.x, corner.second.y));
    _vertices.push_back(vertexAt(end.x, end.y));
    for (size_t i = 1; i + 1 < _vertices.size(); ++i)
        _indices.insert(_indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || !_sprite || _percentage <= 0) return;
    const Size pictureSize = _sprite->getTextureRect().size;
    if (pictureSize.width <= 0 || pictureSize.height <= 0) return;
    _vertices.clear();
    _indices.clear();
    if (_type == Type::BAR)
        buildBar();
    else
        buildRadial();
    if (_indices.empty()) return;

    // The sprite's vertex colour (its colour and opacity, premultiplied as its texture needs)
    // times this node's displayed colour and opacity.
    Color4B color = _sprite->getQuad().bl.colors;
    color.r = scaled(color.r, _displayedColor.r);
    color.g = scaled(color.g, _displayedColor.g);
    color.b = scaled(color.b, _displayedColor.b);
    color.a = scaled(color.a, _displayedOpacity);
    if (_sprite->isOpacityModifyRGB()) {
        color.r = scaled(color.r, _displayedOpacity);
        color.g = scaled(color.g, _displayedOpacity);
        color.b = scaled(color.b, _displayedOpacity);
    }
    for (V3F_C4B_T2F& vertex : _vertices) vertex.colors = color;

    Texture2D* texture = _sprite->getTexture();
    _command.init(_globalZOrder, texture ? texture->getName() : 0,
                  texture ? _sprite->getGLProgramState() : nullptr, _sprite->getBlendFunc(), _vertices.data(),
                  _vertices.size(), _indices.data(), _indices.size(), transform);
    renderer->addCommand(&_command);
}

}  // namespace engine

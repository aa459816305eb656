/*
 * Turns a direction and two colours into four corner colours. The base class's draw calls
 * updateCornerColors before it queues the quad, so a new end colour, opacity or vector takes
 * effect at the next draw. The start colour lives in the node's own colour, the rest in this
 * class's fields.
 */
#include "engine/nodes/LayerGradient.h"

#include <cmath>

namespace engine {

namespace {

template <typename Init>
LayerGradient* createWith(Init init) {
    auto* layer = new LayerGradient();
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Clamps before scaling, so an out-of-range value cannot wrap around in the byte; 0.5 gives 127.5,
// which rounds to 128.
uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255));
}

}  // namespace

LayerGradient* LayerGradient::create() {
    return createWith([](LayerGradient* l) { return l->init(); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return createWith([&](LayerGradient* l) { return l->initWithColor(start, end); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    return createWith([&](LayerGradient* l) { return l->initWithColor(start, end, vector); });
}

bool LayerGradient::init() {
    return initWithColor(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 0));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    _endColor = Color3B(end.r, end.g, end.b);
    _startOpacity = start.a;
    _endOpacity = end.a;
    _alongVector = vector;
    // The layer itself is opaque; the two opacities carry the gradient's alpha.
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255));
}

void LayerGradient::updateCornerColors() {
    const float length = _alongVector.length();
    // Returning here also avoids dividing by a zero length below.
    if (length == 0) return;
    // Corners are at (+-1, +-1) around the centre; a corner's share of the start colour falls
    // linearly with its projection on the direction, from 1 on the start side to 0 on the end side.
    const float diagonal = std::sqrt(2.0f);
    Vec2 u = _alongVector / length;
    // Stretches u until |u.x| + |u.y| equals the diagonal, so t spans exactly 0 to 1 over the
    // corners. For (0, -1), u becomes (0, -1.414): the top corners get t = 1 and the bottom ones
    // 0. Uncompressed, they get about 0.85 and 0.15.
    if (_compressedInterpolation) u = u * (diagonal / (std::fabs(u.x) + std::fabs(u.y)));

    // Opacities multiply: a start opacity of 128 under a displayed 128 ends as 64.
    const float opacity = _displayedOpacity / 255.0f;
    const float start[4] = {_displayedColor.r / 255.0f, _displayedColor.g / 255.0f,
                            _displayedColor.b / 255.0f, _startOpacity / 255.0f * opacity};
    const float end[4] = {_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f,
                          _endOpacity / 255.0f * opacity};
    auto corner = [&](Vec2 d) {
        const float t = (diagonal - u.dot(d)) / (2 * diagonal);
        float c[4];
        for (int i = 0; i < 4; ++i) c[i] = end[i] + (start[i] - end[i]) * t;
        return Color4B(toByte(c[0]), toByte(c[1]), toByte(c[2]), toByte(c[3]));
    };
    _quad.bl.colors = corner(Vec2(-1, -1));
    _quad.br.colors = corner(Vec2(1, -1));
    _quad.tl.colors = corner(Vec2(-1, 1));
    _quad.tr.colors = corner(Vec2(1, 1));
}

}  // namespace engine

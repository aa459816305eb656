#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// How far a round shape's polygon may stray inside the true circle, in points.
constexpr float kRoundTolerance = 0.25f;
// A border corner reaches out at most this many half widths from its vertex.
constexpr float kMiterLimit = 4;

Color4B toColor4B(const Color4F& c) {
    auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return Color4B(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

uint8_t scaled(uint8_t channel, uint8_t factor) {
    return static_cast<uint8_t>((channel * factor + 127) / 255);
}

Vec2 leftNormal(const Vec2& direction) {
    return Vec2(-direction.y, direction.x);
}

/// Segments a full circle of radius needs to stay within the tolerance.
int circleSegments(float radius) {
    if (radius <= kRoundTolerance) return 8;
    const int segments = static_cast<int>(std::ceil(kPi / std::acos(1 - kRoundTolerance / radius)));
    return std::clamp(segments, 8, 512);
}

/// Points of the arc around centre from angle `from` over `sweep` radians (counter-clockwise),
/// both ends included, appended to outline.
void appendArc(std::vector<Vec2>& outline, const Vec2& centre, float radius, float from, float sweep) {
    const int segments = std::max(2, static_cast<int>(std::ceil(circleSegments(radius) * sweep / (2 * kPi))));
    for (int i = 0; i <= segments; ++i) {
        const float angle = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
        outline.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
}

}  // namespace

DrawNode* DrawNode::create() {
    return createAutoreleased<DrawNode>();
}

DrawNode::Batch* DrawNode::batchFor(size_t vertexCount) {
    if (vertexCount > Renderer::MAX_VERTICES) {
        logPrint(LogPriority::Error, "engine", "DrawNode: a shape of %zu vertices is too big", vertexCount);
        return nullptr;
    }
    if (_batches.empty() || _batches.back().vertices.size() + vertexCount > Renderer::MAX_VERTICES)
        _batches.emplace_back();
    return &_batches.back();
}

void DrawNode::addFan(const std::vector<Vec2>& outline, const Color4F& color) {
    if (outline.size() < 3) return;
    Batch* batch = batchFor(outline.size());
    if (!batch) return;
    const auto base = static_cast<uint16_t>(batch->vertices.size());
    const Color4B color4B = toColor4B(color);
    for (const Vec2& point : outline)
        batch->vertices.push_back({Vec3(point.x, point.y, 0), color4B, Tex2F()});
    for (size_t i = 1; i + 1 < outline.size(); ++i)
        batch->indices.insert(batch->indices.end(),
                              {base, static_cast<uint16_t>(base + i), static_cast<uint16_t>(base + i + 1)});
}

void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color) {
    addFan({a, b, c, d}, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    const Vec2 side = leftNormal((to - from).normalized()) * 0.5f;
    if (side == Vec2::ZERO) return;
    addQuad(from + side, from - side, to - side, to + side, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    const Vec2 direction = (to - from).normalized();
    if (direction == Vec2::ZERO) {
        drawDot(from, radius, color);
        return;
    }
    // The capsule's outline: the half circle round `to`, then the one round `from`; it is convex.
    const float angle = leftNormal(direction).angle();
    std::vector<Vec2> outline;
    appendArc(outline, to, radius, angle - kPi, kPi);
    appendArc(outline, from, radius, angle, kPi);
    addFan(outline, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    std::vector<Vec2> outline(vertices, vertices + count);
    if (fillColor.a > 0) addFan(outline, fillColor);
    if (borderWidth <= 0 || borderColor.a <= 0) return;

    // Each corner moves along the mitre of its two edges' normals, so the border's long sides stay
    // borderWidth apart; very sharp corners are cut at the mitre limit.
    std::vector<Vec2> offsets(count);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 in = leftNormal((outline[i] - outline[(i + count - 1) % count]).normalized());
        const Vec2 out = leftNormal((outline[(i + 1) % count] - outline[i]).normalized());
        const Vec2 mitre = (in + out).normalized();
        const float cosine = mitre.dot(out);
        const float length = cosine > 1 / kMiterLimit ? 1 / cosine : kMiterLimit;
        offsets[i] = mitre * (length * borderWidth / 2);
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t j = (i + 1) % count;
        addQuad(outline[i] + offsets[i], outline[i] - offsets[i], outline[j] - offsets[j],
                outline[j] + offsets[j], borderColor);
    }
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    if (radius <= 0) return;
    std::vector<Vec2> outline;
    appendArc(outline, position, radius, 0, 2 * kPi);
    outline.pop_back();  // the arc's last point closes on its first
    addFan(outline, color);
}

void DrawNode::clear() {
    _batches.clear();
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    if (!renderer || _batches.empty()) return;
    const bool tinted = _displayedColor != Color3B::WHITE || _displayedOpacity != 255;
    while (_commands.size() < _batches.size()) _commands.emplace_back();
    for (size_t b = 0; b < _batches.size(); ++b) {
        const Batch& batch = _batches[b];
        if (batch.indices.empty()) continue;
        const V3F_C4B_T2F* vertices = batch.vertices.data();
        if (tinted) {
            _tinted = batch.vertices;
            for (V3F_C4B_T2F& vertex : _tinted) {
                vertex.colors.r = scaled(vertex.colors.r, _displayedColor.r);
                vertex.colors.g = scaled(vertex.colors.g, _displayedColor.g);
                vertex.colors.b = scaled(vertex.colors.b, _displayedColor.b);
                vertex.colors.a = scaled(vertex.colors.a, _displayedOpacity);
            }
            vertices = _tinted.data();
        }
        // Texture 0 without a program state: the renderer's shared position-colour state.
        _commands[b].init(_globalZOrder, 0, nullptr, _blendFunc, vertices, batch.vertices.size(),
                          batch.indices.data(), batch.indices.size(), transform);
        renderer->addCommand(&_commands[b]);
    }
}

}  // namespace engine

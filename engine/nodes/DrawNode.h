#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that draws the 2D shapes it was given, in node space, as untextured triangles in the order
/// they were added (until clear()). Colours are straight (not premultiplied) and blended with
/// {SRC_ALPHA, ONE_MINUS_SRC_ALPHA} unless told otherwise; the node's displayed colour and opacity
/// tint them. Round shapes are polygons fine enough to stay within a quarter point of the circle.
class DrawNode : public Node {
public:
    static DrawNode* create();

    /// A line one point wide.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// A line 2 x radius wide with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    /// A convex polygon filled with fillColor, with a border borderWidth wide centred on its outline
    /// (none when borderWidth <= 0) drawn over the fill in borderColor. Fewer than 3 vertices draw
    /// nothing.
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& vertices, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor) {
        drawPolygon(vertices.data(), vertices.size(), fillColor, borderWidth, borderColor);
    }
    /// A filled circle.
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// Forgets every shape.
    void clear();

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    /// Queues the shapes at the node's global z, in batches the renderer can take in one command.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Vertices and indices (relative to the batch) that fit in one command.
    struct Batch {
        std::vector<V3F_C4B_T2F> vertices;
        std::vector<uint16_t> indices;
    };

    /// Room for a shape of vertexCount vertices: the last batch, or a new one when it is full.
    /// Null (logged) when the shape cannot fit in any batch.
    Batch* batchFor(size_t vertexCount);
    /// A triangle fan over the convex outline (the first point is the hub).
    void addFan(const std::vector<Vec2>& outline, const Color4F& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

    std::vector<Batch> _batches;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> _tinted;
    // One command per batch, kept while the renderer may still hold them.
    std::deque<TrianglesCommand> _commands;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows part of a sprite's picture by a percentage (0..100), as a bar or a radial sweep. The
/// sprite is retained, not a child: its texture, texture rectangle, program state, blend function,
/// colour and opacity are read at every draw (times this node's displayed colour and opacity). The content
/// size is the sprite's; the anchor point starts at the middle. ProgressTo and ProgressFromTo
/// drive the percentage.
///
/// Fractions of the picture (midpoint, the shown region) count from its bottom-left corner.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type {
        /// A sweep around the midpoint, clockwise from 12 o'clock.
        RADIAL,
        /// A rectangle that grows from the midpoint along the axes the change rate names.
        BAR
    };

    /// Null when sprite is null.
    static ProgressTimer* create(Sprite* sprite);

    ProgressTimer();

    /// RADIAL, 0 %, midpoint (0.5, 0.5), bar change rate (1, 1); false when sprite is null.
    virtual bool initWithSprite(Sprite* sprite);

    /// Shows sprite instead; the content size becomes its content size. Null is ignored.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }

    /// Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return _percentage; }

    /// RADIAL: the centre of the sweep. BAR: where the bar grows from, per axis (0 grows from the
    /// low edge, 1 from the high edge, 0.5 both ways). Each coordinate is clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }

    /// BAR: how much of each axis the percentage governs, each coordinate clamped to 0..1. (1, 0)
    /// grows horizontally over the full height, (0, 1) vertically, (1, 1) in both directions.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Fills _vertices and _indices with the shown part of the picture, uncoloured.
    void buildBar();
    void buildRadial();
    /// The vertex at the picture point (s, t), positioned and textured from the sprite's quad.
    V3F_C4B_T2F vertexAt(float s, float t) const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
    TrianglesCommand _command;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Node.h"

namespace engine {

/// A ribbon that fades behind the node's position. Each update fades the recorded points, drops
/// those that had faded out by the previous update, and records the position as a new point when
/// it lies more than the minimum segment from the last one (or when there is none). Nothing is
/// recorded before the position was first set.
///
/// Points live in the parent's space, so the ribbon stays where it was drawn while the node moves;
/// the node's own rotation and scale do not apply to it. The ribbon is a textured strip one stroke
/// wide through the points: across it the texture runs from u = 0 to 1, along it from v = 0 at the
/// oldest point to 1 at the newest. Vertex colours are the node's displayed colour with each
/// point's remaining opacity (times the displayed opacity), premultiplied for premultiplied
/// textures; without a texture the ribbon is drawn in its colours alone.
class MotionStreak : public Node {
public:
    /// fade: seconds a point takes to fade out; minSeg: points between recorded points (negative
    /// means 0); stroke: width of the ribbon. An empty texture file draws untextured. Null (logged)
    /// when fade is not positive or the texture file cannot be read.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture);

    virtual bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                              const std::string& textureFile);
    virtual bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                              Texture2D* texture);

    /// Marks the head as placed, so that updates start recording.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;

    /// Fades the points by dt / fade and records the head (see the class comment). Runs every frame
    /// while the node is running.
    void update(float dt) override;
    /// Drops every point.
    void reset();

    /// In fast mode a new point only computes its own edge of the strip; otherwise every edge is
    /// recomputed from both neighbouring segments so that joints stay smooth. Off at start.
    void setFastMode(bool fastMode) { _fastMode = fastMode; }
    bool isFastMode() const { return _fastMode; }

    void setStroke(float stroke) { _stroke = stroke; }
    float getStroke() const { return _stroke; }

    /// The blend function follows the texture's premultiplied alpha when the texture changes.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    /// How many points the ribbon can hold: one per 1/60 s of the fade time, plus 2.
    unsigned getMaxPoints() const { return _maxPoints; }
    /// How many points it holds now.
    unsigned getPointCount() const { return _pointCount; }
    /// The remaining opacity (1 when recorded, falling to 0) of every point slot, oldest first; the
    /// first getPointCount() belong to the points held.
    const std::vector<float>& getPointOpacities() const { return _pointOpacity; }
    /// Every point slot in the parent's space, oldest first; the first getPointCount() are held.
    const std::vector<Vec2>& getPoints() const { return _points; }

    /// Queues the strip (two points or more) with the parent's transform.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Recomputes the two strip vertices of point i from its neighbouring segments.
    void computeEdge(unsigned i);

    bool _fastMode = false;
    bool _positionSet = false;
    float _fadeDelta = 0;  // opacity lost per second
    float _minSeg = 0;
    float _stroke = 0;
    unsigned _maxPoints = 0;
    unsigned _pointCount = 0;
    // Slots for _maxPoints points each; the first _pointCount are held.
    std::vector<Vec2> _points;
    std::vector<float> _pointOpacity;
    std::vector<Vec2> _edges;  // two per point: left and right of the direction of travel
    RefPtr<Texture2D> _texture;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
    TrianglesCommand _command;
};

}  // namespace engine

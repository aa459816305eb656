#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GL.h"
#include "engine/scene/Node.h"

namespace engine {
class Renderer;
}  // namespace engine

/// A node that draws coloured 3D line lists, depth-tested, in its own model space.
///
/// The lines live in a vertex array in memory that grows as lines are added and is uploaded to a
/// GL buffer object when it changed. The buffer object is made anew whenever the app comes back to
/// the foreground ("event_come_to_foreground"), since the GL context may have been lost meanwhile.
class DrawNode3D : public engine::Node {
public:
    /// One line end: position, then colour; 16 bytes.
    struct Vertex {
        engine::Vec3 position;
        engine::Color4B color;
    };

    /// The name of the custom event after which the buffer object is made anew.
    static constexpr const char* kForegroundEvent = "event_come_to_foreground";
    /// Vertices the array holds at start.
    static constexpr int kInitialCapacity = 512;

    /// Null when initialisation fails.
    static DrawNode3D* create();
    ~DrawNode3D() override;

    /// Premultiplied-alpha blending, room for kInitialCapacity more vertices, the buffer object (when
    /// a GL context is current; otherwise at the first draw) and, the first time only, the foreground
    /// listener.
    bool init() override;

    /// Appends the line from `from` to `to`; colour channels run 0..1.
    void drawLine(const engine::Vec3& from, const engine::Vec3& to, const engine::Color4F& color);
    /// The 12 edges of a box given by its corners in the order of engine::AABB::getCorners: the
    /// near-face ring 0-1-2-3, the far-face ring 4-5-6-7, then 0-7, 1-6, 2-5, 3-4.
    void drawCube(const engine::Vec3 corners[8], const engine::Color4F& color);
    /// Drops every line; the capacity stays.
    void clear();

    const engine::BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const engine::BlendFunc& blendFunc) { _blendFunc = blendFunc; }

    /// Makes room for count more vertices: when they do not fit, the capacity grows by the larger of
    /// itself and count.
    void ensureCapacity(int count);
    int getCapacity() const { return _capacity; }
    int getVertexCount() const { return _count; }
    /// The getVertexCount() vertices, two per line in the order drawn.
    const Vertex* getVertices() const { return _vertices.data(); }

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

protected:
    /// Makes a new buffer object (the old one is taken to have gone with a lost context) and marks
    /// the vertices for upload. Runs on every return to the foreground.
    virtual void recreateBuffer();

private:
    /// Generates the buffer object and uploads the vertex array to it (a GL context must be current).
    void createBuffer();
    void drawLines(engine::Renderer& renderer, const engine::Mat4& modelView);

    GLuint _buffer = 0;
    int _capacity = 0;
    int _count = 0;
    std::vector<Vertex> _vertices;  // _capacity entries, the first _count in use
    bool _dirty = true;
    engine::BlendFunc _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    engine::CustomCommand _command;
    engine::RefPtr<engine::EventListenerCustom> _foregroundListener;
};

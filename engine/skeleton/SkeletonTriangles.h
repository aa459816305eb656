#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

/// The textured triangles of one slot for one frame, in skeleton space. Pointers are valid while the
/// skeleton and its data live (for the frame they are built in).
struct SlotTriangles {
    const Slot* slot = nullptr;
    const AtlasPage* page = nullptr;  ///< the page the uvs refer to
    BlendMode blendMode = BlendMode::Normal;
    /// The GL blend function for the slot's mode and whether the page texture's colour is premultiplied.
    BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<uint16_t> indices;  ///< three per triangle, into vertices
};

/// One slot's triangles as the walk over a skeleton finds them: world positions and uvs (two floats a
/// vertex), valid until the walk's next slot.
struct SlotTrianglesView {
    const Slot* slot = nullptr;
    const AtlasPage* page = nullptr;
    BlendMode blendMode = BlendMode::Normal;
    BlendFunc blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    const float* positions = nullptr;
    const float* uvs = nullptr;
    size_t vertexCount = 0;
    Color4B color;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;

    /// Writes the vertexCount vertices to out.
    void fillVertices(V3F_C4B_T2F* out) const;
};

/// Takes the slots' triangles of a walk, in draw order.
class SlotTrianglesSink {
public:
    virtual void add(const SlotTrianglesView& triangles) = 0;

protected:
    ~SlotTrianglesSink() = default;
};

/// Hands sink each slot in draw order that shows a textured region or mesh and is not fully
/// transparent, with the colour and blend function buildSkeletonTriangles gives it.
void walkSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, SlotTrianglesSink& sink);

/// The blend function of a slot mode; premultipliedAlpha tells whether colours carry alpha already.
BlendFunc blendFuncFor(BlendMode mode, bool premultipliedAlpha);

/// Fills out with one entry per slot in draw order that shows a textured region or mesh and is not
/// fully transparent, reusing out's storage. Vertex colour is tint x skeleton colour x slot colour x
/// attachment colour, multiplied by its alpha unless the page texture holds straight alpha.
void buildSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, std::vector<SlotTriangles>& out);

}  // namespace engine::skeleton

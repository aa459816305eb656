#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTypes.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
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

/// One slot's triangles as the walk over a skeleton finds them: points in their bone's space and uvs
/// (two floats a vertex), valid until the walk's next slot. Only the walk makes them, and it sets
/// every member: they have no defaults to be written first.
struct SlotTrianglesView {
    const Slot* slot;
    const AtlasPage* page;
    BlendMode blendMode;
    BlendFunc blendFunc;
    const Bone* bone;  ///< places the points in skeleton space
    const float* localPositions;
    const float* uvs;
    size_t vertexCount;
    Color4B color;
    const uint16_t* indices;
    size_t indexCount;
    bool indicesInRange;  ///< every index names one of the vertexCount vertices

    /// Writes the vertexCount vertices to out, their points through the bone's world transform.
    void fillVertices(V3F_C4B_T2F* out) const {
        // Read once: the stores below could otherwise be taken to change them.
        const Bone& place = *bone;
        const float* points = localPositions;
        const float* textureCoords = uvs;
        const size_t count = vertexCount;
        const Color4B vertexColor = color;
        size_t i = 0;
#if defined(__SSE2__)
        // Two vertices at a time, each lane doing the scalar transform's operations in its order;
        // a vertex's point, depth and colour are written as one 16 bytes.
        static_assert(sizeof(V3F_C4B_T2F) == 24 && offsetof(V3F_C4B_T2F, colors) == 12 &&
                      offsetof(V3F_C4B_T2F, texCoords) == 16);
        const float a = place.getA(), b = place.getB(), c = place.getC(), d = place.getD();
        const float worldX = place.getWorldX(), worldY = place.getWorldY();
        const __m128 byX = _mm_setr_ps(a, c, a, c), byY = _mm_setr_ps(b, d, b, d);
        const __m128 origin = _mm_setr_ps(worldX, worldY, worldX, worldY);
        const auto colorBits =
            static_cast<int>(uint32_t{vertexColor.r} | uint32_t{vertexColor.g} << 8 |
                             uint32_t{vertexColor.b} << 16 | uint32_t{vertexColor.a} << 24);
        const __m128 depthAndColor = _mm_castsi128_ps(_mm_setr_epi32(0, colorBits, 0, colorBits));
        for (; i + 1 < count; i += 2) {
            const __m128 pair = _mm_loadu_ps(points + 2 * i);
            const __m128 xs = _mm_shuffle_ps(pair, pair, _MM_SHUFFLE(2, 2, 0, 0));
            const __m128 ys = _mm_shuffle_ps(pair, pair, _MM_SHUFFLE(3, 3, 1, 1));
            const __m128 world = _mm_add_ps(_mm_add_ps(_mm_mul_ps(byX, xs), _mm_mul_ps(byY, ys)), origin);
            _mm_storeu_ps(reinterpret_cast<float*>(out + i), _mm_movelh_ps(world, depthAndColor));
            _mm_storeu_ps(reinterpret_cast<float*>(out + i + 1), _mm_movehl_ps(depthAndColor, world));
            out[i].texCoords = Tex2F(textureCoords[2 * i], textureCoords[2 * i + 1]);
            out[i + 1].texCoords = Tex2F(textureCoords[2 * i + 2], textureCoords[2 * i + 3]);
        }
#endif
        for (; i < count; ++i) {
            const Vec2 world = place.localToWorld(Vec2(points[2 * i], points[2 * i + 1]));
            V3F_C4B_T2F& vertex = out[i];
            vertex.vertices = Vec3(world.x, world.y, 0);
            vertex.colors = vertexColor;
            vertex.texCoords = Tex2F(textureCoords[2 * i], textureCoords[2 * i + 1]);
        }
    }
};

/// The blend function of a slot mode; premultipliedAlpha tells whether colours carry alpha already.
inline BlendFunc blendFuncFor(BlendMode mode, bool premultipliedAlpha) {
    const GLenum source = premultipliedAlpha ? GL_ONE : GL_SRC_ALPHA;
    switch (mode) {
        case BlendMode::Normal:
            return {source, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Additive:
            return {source, GL_ONE};
        case BlendMode::Multiply:
            return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode::Screen:
            return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    }
    return {source, GL_ONE_MINUS_SRC_ALPHA};
}

/// The colour as vertex bytes: each channel held within 0..1, times 255, rounded half away from zero.
Color4B toVertexColor(const Color4F& color);

/// Gives triangles the slot's page, bone, blend and vertex colour (skeletonColor x slot colour x
/// attachment colour, multiplied by its alpha unless the page texture holds straight alpha); false
/// when the slot draws nothing: no page, or fully transparent.
inline bool describeSlotTriangles(const Slot& slot, const AtlasPage* page, const Color4F& attachmentColor,
                                  const Color4F& skeletonColor, SlotTrianglesView& triangles) {
    if (!page) return false;
    const Color4F& slotColor = slot.color;
    Color4F color{
        skeletonColor.r * slotColor.r * attachmentColor.r, skeletonColor.g * slotColor.g * attachmentColor.g,
        skeletonColor.b * slotColor.b * attachmentColor.b, skeletonColor.a * slotColor.a * attachmentColor.a};
    if (color.a <= 0) return false;
    const bool premultiplied = !page->texture || page->texture->hasPremultipliedAlpha();
    if (premultiplied) color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    triangles.slot = &slot;
    triangles.page = page;
    triangles.bone = &slot.getBone();
    triangles.blendMode = slot.getData().blendMode;
    triangles.blendFunc = blendFuncFor(triangles.blendMode, premultiplied);
    triangles.color = toVertexColor(color);
    return true;
}

/// Hands sink.add (any object with add(const SlotTrianglesView&)) each slot in draw order that shows a
/// textured region or mesh and is not fully transparent, with the colour and blend function
/// buildSkeletonTriangles gives it. Every region or mesh in draw order whose page has no texture is
/// first handed to sink.pageWithoutTexture(const AtlasPage&), which may give the page one.
template <typename Sink>
void walkSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, Sink& sink) {
    static constexpr uint16_t kQuadIndices[] = {0, 1, 2, 2, 3, 0};
    const Color4F skeletonColor{tint.r * skeleton.color.r, tint.g * skeleton.color.g,
                                tint.b * skeleton.color.b, tint.a * skeleton.color.a};
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        // Each kind is handed over from its own call, so that the sink's code inlined for a region
        // sees the quad's fixed counts and indices.
        SlotTrianglesView triangles;
        if (attachment->getType() == AttachmentType::Region) {
            const auto& region = static_cast<const RegionAttachment&>(*attachment);
            const AtlasPage* page = region.getPage();
            if (page && !page->texture) sink.pageWithoutTexture(*page);
            if (!describeSlotTriangles(*slot, page, region.getColor(), skeletonColor, triangles)) continue;
            triangles.localPositions = region.getOffset().data();
            triangles.uvs = region.getUVs().data();
            triangles.vertexCount = RegionAttachment::kCornerCount;
            triangles.indices = kQuadIndices;
            triangles.indexCount = std::size(kQuadIndices);
            triangles.indicesInRange = true;
            sink.add(triangles);
        } else if (attachment->getType() == AttachmentType::Mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*attachment);
            const AtlasPage* page = mesh.getPage();
            if (page && !page->texture) sink.pageWithoutTexture(*page);
            if (mesh.getUVs().size() != mesh.getVertices().size() ||
                !describeSlotTriangles(*slot, page, mesh.getColor(), skeletonColor, triangles))
                continue;
            triangles.localPositions = mesh.getVertices().data();
            triangles.uvs = mesh.getUVs().data();
            triangles.vertexCount = mesh.getVertices().size() / 2;
            triangles.indices = mesh.getTriangles().data();
            triangles.indexCount = mesh.getTriangles().size();
            const size_t vertexCount = triangles.vertexCount;
            triangles.indicesInRange =
                std::all_of(triangles.indices, triangles.indices + triangles.indexCount,
                            [vertexCount](uint16_t index) { return index < vertexCount; });
            sink.add(triangles);
        }
    }
}

/// Fills out with one entry per slot in draw order that shows a textured region or mesh and is not
/// fully transparent, reusing out's storage. Vertex colour is tint x skeleton colour x slot colour x
/// attachment colour, multiplied by its alpha unless the page texture holds straight alpha.
void buildSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, std::vector<SlotTriangles>& out);

}  // namespace engine::skeleton

#include "engine/skeleton/SkeletonTriangles.h"

#include <algorithm>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace engine::skeleton {

namespace {

/// The channel held within 0..1 as a byte, rounded half away from zero: in double precision a half added
/// to a float of at most 255 is exact, so truncating the sum rounds exactly.
uint8_t toByte(float channel) {
    if (!(channel > 0)) return 0;
    const float scaled = std::min(channel, 1.0f) * 255;
    return static_cast<uint8_t>(static_cast<double>(scaled) + 0.5);
}

Color4F multiply(const Color4F& first, const Color4F& second) {
    return {first.r * second.r, first.g * second.g, first.b * second.b, first.a * second.a};
}

void fill(SlotTriangles& triangles, const float* positions, const float* uvs, size_t vertexCount,
          Color4B color) {
    triangles.vertices.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        V3F_C4B_T2F& vertex = triangles.vertices[i];
        vertex.vertices = Vec3(positions[2 * i], positions[2 * i + 1], 0);
        vertex.colors = color;
        vertex.texCoords = Tex2F(uvs[2 * i], uvs[2 * i + 1]);
    }
}

}  // namespace

BlendFunc blendFuncFor(BlendMode mode, bool premultipliedAlpha) {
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

void buildSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, std::vector<SlotTriangles>& out) {
    static constexpr uint16_t kQuadIndices[] = {0, 1, 2, 2, 3, 0};
    const Color4F skeletonColor = multiply(tint, skeleton.color);
    float corners[2 * RegionAttachment::kCornerCount];
    std::vector<float> meshVertices;
    size_t count = 0;
    for (const Slot* slot : skeleton.getDrawOrder()) {
        const Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        const RegionAttachment* region = nullptr;
        const MeshAttachment* mesh = nullptr;
        if (attachment->getType() == AttachmentType::Region)
            region = static_cast<const RegionAttachment*>(attachment);
        else if (attachment->getType() == AttachmentType::Mesh)
            mesh = static_cast<const MeshAttachment*>(attachment);
        const AtlasPage* page = region ? region->getPage() : mesh ? mesh->getPage() : nullptr;
        if (!page || (mesh && mesh->getUVs().size() != mesh->getVertices().size())) continue;

        Color4F color =
            multiply(multiply(skeletonColor, slot->color), region ? region->getColor() : mesh->getColor());
        if (color.a <= 0) continue;
        const bool premultiplied = !page->texture || page->texture->hasPremultipliedAlpha();
        if (premultiplied) color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
        const Color4B vertexColor(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));

        if (count == out.size()) out.emplace_back();
        SlotTriangles& triangles = out[count++];
        triangles.slot = slot;
        triangles.page = page;
        triangles.blendMode = slot->getData().blendMode;
        triangles.blendFunc = blendFuncFor(triangles.blendMode, premultiplied);
        if (region) {
            region->computeWorldVertices(slot->getBone(), corners);
            fill(triangles, corners, region->getUVs().data(), RegionAttachment::kCornerCount, vertexColor);
            triangles.indices.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
        } else {
            meshVertices.resize(mesh->getVertices().size());
            mesh->computeWorldVertices(slot->getBone(), meshVertices.data());
            fill(triangles, meshVertices.data(), mesh->getUVs().data(), meshVertices.size() / 2, vertexColor);
            triangles.indices = mesh->getTriangles();
        }
    }
    out.resize(count);
}

}  // namespace engine::skeleton

#include "engine/skeleton/SkeletonTriangles.h"

#include <algorithm>
#include <iterator>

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

void SlotTrianglesView::fillVertices(V3F_C4B_T2F* out) const {
    for (size_t i = 0; i < vertexCount; ++i) {
        V3F_C4B_T2F& vertex = out[i];
        vertex.vertices = Vec3(positions[2 * i], positions[2 * i + 1], 0);
        vertex.colors = color;
        vertex.texCoords = Tex2F(uvs[2 * i], uvs[2 * i + 1]);
    }
}

void walkSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, SlotTrianglesSink& sink) {
    static constexpr uint16_t kQuadIndices[] = {0, 1, 2, 2, 3, 0};
    const Color4F skeletonColor = multiply(tint, skeleton.color);
    float corners[2 * RegionAttachment::kCornerCount];
    std::vector<float> meshVertices;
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

        SlotTrianglesView triangles;
        triangles.slot = slot;
        triangles.page = page;
        triangles.blendMode = slot->getData().blendMode;
        triangles.blendFunc = blendFuncFor(triangles.blendMode, premultiplied);
        triangles.color = Color4B(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
        if (region) {
            region->computeWorldVertices(slot->getBone(), corners);
            triangles.positions = corners;
            triangles.uvs = region->getUVs().data();
            triangles.vertexCount = RegionAttachment::kCornerCount;
            triangles.indices = kQuadIndices;
            triangles.indexCount = std::size(kQuadIndices);
        } else {
            meshVertices.resize(mesh->getVertices().size());
            mesh->computeWorldVertices(slot->getBone(), meshVertices.data());
            triangles.positions = meshVertices.data();
            triangles.uvs = mesh->getUVs().data();
            triangles.vertexCount = meshVertices.size() / 2;
            triangles.indices = mesh->getTriangles().data();
            triangles.indexCount = mesh->getTriangles().size();
        }
        sink.add(triangles);
    }
}

void buildSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, std::vector<SlotTriangles>& out) {
    struct Store final : SlotTrianglesSink {
        explicit Store(std::vector<SlotTriangles>& list) : list(list) {}
        void add(const SlotTrianglesView& view) override {
            if (count == list.size()) list.emplace_back();
            SlotTriangles& triangles = list[count++];
            triangles.slot = view.slot;
            triangles.page = view.page;
            triangles.blendMode = view.blendMode;
            triangles.blendFunc = view.blendFunc;
            triangles.vertices.resize(view.vertexCount);
            view.fillVertices(triangles.vertices.data());
            triangles.indices.assign(view.indices, view.indices + view.indexCount);
        }
        std::vector<SlotTriangles>& list;
        size_t count = 0;
    } store(out);
    walkSkeletonTriangles(skeleton, tint, store);
    out.resize(store.count);
}

}  // namespace engine::skeleton

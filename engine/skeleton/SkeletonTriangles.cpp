/*
 * Copies the triangles a posed skeleton shows into the caller's list, reusing the entries already
 * there. walkSkeletonTriangles visits the slots and hands its sink a view of one slot at a time;
 * the sink copies that view into an entry, with the vertices placed through the slot's bone. The
 * walk gets its vertex colours from toVertexColor, whose SSE2 and scalar forms follow the same
 * rounding steps.
 */
#include "engine/skeleton/SkeletonTriangles.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::skeleton {

Color4B toVertexColor(const Color4F& color) {
    // A channel's integer part, plus one where the fraction left (exact: both lie within 0..255) is at
    // least a half.
#if defined(__SSE2__)
    // The four channels at once; a NaN channel is held to 0.
    const __m128 held = _mm_min_ps(
        _mm_max_ps(_mm_set_ps(color.a, color.b, color.g, color.r), _mm_setzero_ps()), _mm_set1_ps(1));
    const __m128 scaled = _mm_mul_ps(held, _mm_set1_ps(255));
    const __m128i whole = _mm_cvttps_epi32(scaled);
    const __m128 fraction = _mm_sub_ps(scaled, _mm_cvtepi32_ps(whole));
    // The comparison gives all ones, which is -1 as an integer, where the fraction is at least a
    // half, so subtracting it adds one: 0.5 becomes 127.5, then 127 + 1 = 128.
    const __m128i rounded = _mm_sub_epi32(whole, _mm_castps_si128(_mm_cmpge_ps(fraction, _mm_set1_ps(0.5f))));
    const __m128i words = _mm_packs_epi32(rounded, rounded);
    const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    return Color4B(static_cast<uint8_t>(bytes), static_cast<uint8_t>(bytes >> 8),
                   static_cast<uint8_t>(bytes >> 16), static_cast<uint8_t>(bytes >> 24));
#else
    auto toByte = [](float channel) -> uint8_t {
        // Written as a negation so that NaN, which fails the comparison, also gives 0 and does not
        // reach the integer cast.
        if (!(channel > 0)) return 0;
        const float scaled = std::min(channel, 1.0f) * 255;
        const int whole = static_cast<int>(scaled);
        return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    return Color4B(toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
#endif
}

void buildSkeletonTriangles(const Skeleton& skeleton, const Color4F& tint, std::vector<SlotTriangles>& out) {
    struct Store {
        explicit Store(std::vector<SlotTriangles>& list) : list(list) {}
        void pageWithoutTexture(const AtlasPage&) {}
        void add(const SlotTrianglesView& view) {
            // An entry left from an earlier call is overwritten, so its vectors keep their
            // capacity.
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
    // Drops the entries beyond those filled: 5 held and 3 added leaves 3.
    out.resize(store.count);
}

}  // namespace engine::skeleton

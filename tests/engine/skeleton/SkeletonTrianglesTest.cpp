/*
 * Checks the conversion of a posed skeleton into one batch of triangles per visible slot, along
 * with the colour and blend helpers used for it. buildSkeletonTriangles walks the slots in draw
 * order and fills a caller's vector with vertices, indices, page and blend function. The tests
 * compare those with what the attachments and bones themselves report, first within float
 * tolerance and then bit for bit. toVertexColor and blendFuncFor are also called directly, since
 * their edge cases are hard to reach through a fixture.
 */
#include "engine/skeleton/SkeletonTriangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine::skeleton;
using engine::Color4F;
using engine::RefPtr;

// Of these five slots only the first three give triangles: "gone" has zero alpha and "hit" holds a
// bounding box. The slot colour on "back" and the attachment colour on its box both differ from
// white, so a factor left out of the product changes the result.
constexpr const char* kThreeSlots = R"({
  "bones": [ { "name": "root", "x": 50, "y": 10, "rotation": 30 } ],
  "slots": [ { "name": "back", "bone": "root", "attachment": "box", "color": "ff8040ff" },
             { "name": "glow", "bone": "root", "attachment": "box", "blend": "additive" },
             { "name": "mesh", "bone": "root", "attachment": "mesh", "blend": "multiply" },
             { "name": "gone", "bone": "root", "attachment": "box", "color": "ffffff00" },
             { "name": "hit", "bone": "root", "attachment": "hit" } ],
  "skins": { "default": {
    "back": { "box": { "width": 20, "height": 10, "color": "ffffff80" } },
    "glow": { "box": { "width": 20, "height": 10 } },
    "mesh": { "mesh": { "type": "mesh", "path": "turned", "uvs": [0, 0, 1, 0, 1, 1, 0, 1],
                        "vertices": [0, 0, 8, 0, 8, -16, 0, -16], "triangles": [0, 1, 2, 2, 3, 0] } },
    "gone": { "box": { "width": 20, "height": 10 } },
    "hit": { "hit": { "type": "boundingbox", "vertices": [0, 0, 1, 1, 1, 0] } } } }
})";

// Expects a value within 0..1, as the cast would wrap anything that rounds outside 0..255.
uint8_t byte(float value) {
    return static_cast<uint8_t>(std::lround(value * 255));
}

TEST(SkeletonTrianglesTest, SlotsInDrawOrderWithWorldVerticesUvsPremultipliedColourAndBlend) {
    RefPtr<SkeletonData> data = skeletontest::loadFixture(kThreeSlots);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.color = {1, 1, 1, 0.5f};
    std::vector<SlotTriangles> out;
    const Color4F tint{0.5f, 1, 1, 1};
    buildSkeletonTriangles(skeleton, tint, out);

    // Fully transparent slots and bounding boxes draw nothing.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].slot, skeleton.findSlot("back"));
    EXPECT_EQ(out[1].slot, skeleton.findSlot("glow"));
    EXPECT_EQ(out[2].slot, skeleton.findSlot("mesh"));

    // This reference and the one to the mesh point into out, so they are used only before the
    // second build rewrites its entries.
    const SlotTriangles& back = out[0];
    const auto& box = static_cast<const RegionAttachment&>(*skeleton.findSlot("back")->getAttachment());
    float world[8];
    box.computeWorldVertices(*skeleton.findBone("root"), world);
    ASSERT_EQ(back.vertices.size(), 4u);
    // Two triangles share the diagonal between corners 0 and 2.
    EXPECT_EQ(back.indices, (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(back.vertices[i].vertices.x, world[2 * i]);
        EXPECT_FLOAT_EQ(back.vertices[i].vertices.y, world[2 * i + 1]);
        EXPECT_FLOAT_EQ(back.vertices[i].texCoords.u, box.getUVs()[2 * i]);
        EXPECT_FLOAT_EQ(back.vertices[i].texCoords.v, box.getUVs()[2 * i + 1]);
    }
    // tint (0.5, 1, 1, 1) x skeleton (1, 1, 1, 0.5) x slot ff8040ff x attachment ffffff80, then
    // multiplied by alpha (a page without a texture counts as premultiplied).
    const float alpha = 0.5f * (128.0f / 255);
    // In bytes, alpha is 0.5 x 128 = 64. Red is 0.5 x 64 = 32, green 128 / 255 x 64 = 32.1 and
    // blue 64 / 255 x 64 = 16.1, which gives (32, 32, 16, 64).
    const Color4F colour{0.5f * alpha, (128.0f / 255) * alpha, (64.0f / 255) * alpha, alpha};
    EXPECT_EQ(back.vertices[0].colors,
              engine::Color4B(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)));
    // Checked first so that the next comparison cannot pass with two null pages.
    EXPECT_NE(back.page, nullptr);
    EXPECT_EQ(back.page, box.getPage());
    EXPECT_EQ(back.blendFunc, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(out[1].blendMode, BlendMode::Additive);
    EXPECT_EQ(out[1].blendFunc, (engine::BlendFunc{GL_ONE, GL_ONE}));

    const SlotTriangles& mesh = out[2];
    EXPECT_EQ(mesh.blendMode, BlendMode::Multiply);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    // (8, -16) is the mesh's third point in the fixture, hence vertex 2 below.
    const engine::Vec2 corner = skeleton.findBone("root")->localToWorld(engine::Vec2(8, -16));
    EXPECT_FLOAT_EQ(mesh.vertices[2].vertices.x, corner.x);
    EXPECT_FLOAT_EQ(mesh.vertices[2].vertices.y, corner.y);

    // The draw order decides the order; storage is reused across frames.
    skeleton.setDrawOrder({2, 1, 0, 3, 4});
    buildSkeletonTriangles(skeleton, tint, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].slot, skeleton.findSlot("mesh"));
    EXPECT_EQ(out[2].slot, skeleton.findSlot("back"));
    // This entry held the mesh after the first build. Its old vertices must be dropped, as
    // appending would leave eight.
    EXPECT_EQ(out[2].vertices.size(), 4u);
}

// The comparisons are exact, so any wide code path must do the same float operations as
// localToWorld. The uneven numbers and the negative scaleY make differences in rounding visible,
// where round values could hide them.
TEST(SkeletonTrianglesTest, VerticesAreTheirPointsThroughTheBoneToTheBit) {
    // Vertices are written two at a time where the machine allows: an odd mesh ends with one alone.
    RefPtr<SkeletonData> data = skeletontest::loadFixture(R"({
      "bones": [ { "name": "root", "x": 13.7, "y": -4.1, "rotation": 33.3, "scaleX": 1.3, "scaleY": -0.7 } ],
      "slots": [ { "name": "box", "bone": "root", "attachment": "box", "color": "80c0ff40" },
                 { "name": "mesh", "bone": "root", "attachment": "mesh" } ],
      "skins": { "default": {
        "box": { "box": { "x": 1.1, "y": 2.3, "rotation": 17, "width": 20.5, "height": 9.7 } },
        "mesh": { "mesh": { "type": "mesh", "path": "turned", "uvs": [0, 0, 1, 0, 1, 1, 0, 1, 0.5, 0.5],
                            "vertices": [0.1, 0.3, 8.7, 0, 8, -16.3, 0, -16, 4.9, -7.7],
                            "triangles": [0, 1, 4, 1, 2, 4, 2, 3, 4] } } } }
    })");
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    std::vector<SlotTriangles> out;
    buildSkeletonTriangles(skeleton, Color4F{1, 1, 1, 1}, out);
    ASSERT_EQ(out.size(), 2u);
    const Bone& root = *skeleton.findBone("root");
    // getOffset holds the region's corners already placed in the bone's space, so they can go
    // through localToWorld just like mesh points.
    const auto& box = static_cast<const RegionAttachment&>(*skeleton.findSlot("box")->getAttachment());
    const auto& mesh = static_cast<const MeshAttachment&>(*skeleton.findSlot("mesh")->getAttachment());
    // Puts region and mesh into one shape for the loop below: four points make an even count, five
    // an odd one.
    const struct {
        const SlotTriangles& triangles;
        const float* points;
        const float* uvs;
        size_t count;
    } slots[] = {{out[0], box.getOffset().data(), box.getUVs().data(), 4},
                 {out[1], mesh.getVertices().data(), mesh.getUVs().data(), 5}};
    for (const auto& slot : slots) {
        ASSERT_EQ(slot.triangles.vertices.size(), slot.count);
        // A slot has a single colour, so its first vertex stands for the others.
        const engine::Color4B colour = slot.triangles.vertices[0].colors;
        for (size_t i = 0; i < slot.count; ++i) {
            const engine::V3F_C4B_T2F& vertex = slot.triangles.vertices[i];
            const engine::Vec2 world =
                root.localToWorld(engine::Vec2(slot.points[2 * i], slot.points[2 * i + 1]));
            EXPECT_EQ(vertex.vertices.x, world.x) << slot.count << " " << i;
            EXPECT_EQ(vertex.vertices.y, world.y) << slot.count << " " << i;
            EXPECT_EQ(vertex.vertices.z, 0.0f) << slot.count << " " << i;
            EXPECT_EQ(vertex.colors, colour) << slot.count << " " << i;
            EXPECT_EQ(vertex.texCoords.u, slot.uvs[2 * i]) << slot.count << " " << i;
            EXPECT_EQ(vertex.texCoords.v, slot.uvs[2 * i + 1]) << slot.count << " " << i;
        }
    }
    // Red is 128 x 64 / 255 = 32.1, green 192 x 64 / 255 = 48.2, and blue 255 x 64 / 255 = 64.
    EXPECT_EQ(out[0].vertices[0].colors, engine::Color4B(32, 48, 64, 64));  // 80c0ff40 premultiplied
}

TEST(SkeletonTrianglesTest, VertexColourBytesRoundHalfAwayFromZeroAtEveryStep) {
    // Around each byte's halfway point, a few floats either side; and values outside 0..1.
    auto expected = [](float channel) -> uint8_t {
        // Written as a negation so that NaN, for which every comparison is false, also gives 0.
        if (!(channel > 0)) return 0;
        return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255));
    };
    std::vector<float> values = {0.0f, -0.0f, -1.0f, 1.0f, 1.5f, std::nanf(""), INFINITY, -INFINITY, 1e-30f};
    // There are 255 halfway points between the 256 byte values; the first, 0.5 / 255, separates
    // byte 0 from byte 1.
    for (int byte = 0; byte < 255; ++byte) {
        float value = (byte + 0.5f) / 255;
        // Steps four floats down, after which the next loop collects eight in a row: four below
        // the computed halfway point, the point itself and three above.
        for (int i = 0; i < 4; ++i) value = std::nextafter(value, 0.0f);
        for (int i = 0; i < 8; ++i, value = std::nextafter(value, 1.0f)) values.push_back(value);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        // Pairs each value with a distant one so that the channels differ. The list has 9 + 255 x
        // 8 = 2049 entries, which shares no factor with 7, so every value also appears once as the
        // second channel.
        const float value = values[i], other = values[(i * 7 + 3) % values.size()];
        const engine::Color4B bytes = toVertexColor({value, other, 1 - value, value / 2});
        EXPECT_EQ(bytes,
                  engine::Color4B(expected(value), expected(other), expected(1 - value), expected(value / 2)))
            << value << " " << other;
    }
}

// With premultiplied colours the source factor is GL_ONE, since alpha is already in them;
// otherwise GL_SRC_ALPHA multiplies it in while blending. Multiply is checked only with
// premultiplied alpha and Screen only without.
TEST(SkeletonTrianglesTest, BlendFunctionsForEachModeAndAlphaKind) {
    const struct {
        BlendMode mode;
        bool premultiplied;
        engine::BlendFunc expected;
    } cases[] = {
        {BlendMode::Normal, true, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
        {BlendMode::Normal, false, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {BlendMode::Additive, true, {GL_ONE, GL_ONE}},
        {BlendMode::Additive, false, {GL_SRC_ALPHA, GL_ONE}},
        {BlendMode::Multiply, true, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA}},
        {BlendMode::Screen, false, {GL_ONE, GL_ONE_MINUS_SRC_COLOR}},
    };
    for (const auto& c : cases) EXPECT_EQ(blendFuncFor(c.mode, c.premultiplied), c.expected);
}

}  // namespace

#include "engine/skeleton/SkeletonTriangles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/RegionAttachment.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using namespace engine::skeleton;
using engine::Color4F;
using engine::RefPtr;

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

    const SlotTriangles& back = out[0];
    const auto& box = static_cast<const RegionAttachment&>(*skeleton.findSlot("back")->getAttachment());
    float world[8];
    box.computeWorldVertices(*skeleton.findBone("root"), world);
    ASSERT_EQ(back.vertices.size(), 4u);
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
    const Color4F colour{0.5f * alpha, (128.0f / 255) * alpha, (64.0f / 255) * alpha, alpha};
    EXPECT_EQ(back.vertices[0].colors,
              engine::Color4B(byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)));
    EXPECT_NE(back.page, nullptr);
    EXPECT_EQ(back.page, box.getPage());
    EXPECT_EQ(back.blendFunc, engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(out[1].blendMode, BlendMode::Additive);
    EXPECT_EQ(out[1].blendFunc, (engine::BlendFunc{GL_ONE, GL_ONE}));

    const SlotTriangles& mesh = out[2];
    EXPECT_EQ(mesh.blendMode, BlendMode::Multiply);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    const engine::Vec2 corner = skeleton.findBone("root")->localToWorld(engine::Vec2(8, -16));
    EXPECT_FLOAT_EQ(mesh.vertices[2].vertices.x, corner.x);
    EXPECT_FLOAT_EQ(mesh.vertices[2].vertices.y, corner.y);

    // The draw order decides the order; storage is reused across frames.
    skeleton.setDrawOrder({2, 1, 0, 3, 4});
    buildSkeletonTriangles(skeleton, tint, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].slot, skeleton.findSlot("mesh"));
    EXPECT_EQ(out[2].slot, skeleton.findSlot("back"));
    EXPECT_EQ(out[2].vertices.size(), 4u);
}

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

/*
 * Draws 3D sprites into a real frame and reads pixels back. The fixture writes small models,
 * material files and one-colour or two-by-two textures to a temporary folder and makes it the
 * search path, so the tests can load them by bare name. Each draw clears the frame to black, lets
 * the node queue its commands and then has the renderer carry them out. The tests cover texture
 * orientation and tint, depth between meshes, flat drawing queued after 3D, and agreement between
 * drawn pixels and ray hits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/3d/Camera.h"
#include "engine/3d/OBB.h"
#include "engine/3d/Ray.h"
#include "engine/3d/Sprite3D.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessGLTest.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Sprite3D;
using engine::Vec3;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kYellow(255, 255, 0, 255);

// Two quads 20 apart in depth, overlapping in x from -4 to 4: the red one in front is listed first.
const char* const kLayers =
    "mtllib layers.mtl\n"
    "v -12 -8 10\nv 4 -8 10\nv 4 8 10\nv -12 8 10\n"
    "v -4 -8 -10\nv 12 -8 -10\nv 12 8 -10\nv -4 8 -10\n"
    "o front\nusemtl red\nf 1 2 3 4\n"
    "o back\nusemtl blue\nf -4 -3 -2 -1\n";

class Sprite3DDrawTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::FileUtils::instance().setSearchPaths({_folder.path()});
        // Rows are listed from the top: red and green above, blue and white below.
        writePng("checker.png", 2, 2, {kRed, kGreen, kBlue, kWhite});
        writePng("red.png", 1, 1, {kRed});
        writePng("blue.png", 1, 1, {kBlue});
        writePng("yellow.png", 1, 1, {kYellow});
        // The quad is 32 units wide and high with its origin at the bottom-left, so the sprite's
        // position is its lower left corner. Four pixel colours then show any flip or swap.
        write("quad.obj",
              "mtllib quad.mtl\nv 0 0 0\nv 32 0 0\nv 32 32 0\nv 0 32 0\n"
              "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl checker\nf 1/1 2/2 3/3 4/4\n");
        write("quad.mtl", "newmtl checker\nmap_Kd checker.png\n");
        write("layers.obj", kLayers);
        write("layers.mtl", "newmtl red\nmap_Kd red.png\nnewmtl blue\nmap_Kd blue.png\n");
    }
    void TearDown() override {
        // The director and the shared search paths are cleared before the base class takes down
        // what the tests drew with.
        engine::Director::destroyInstance();
        engine::FileUtils::instance().setSearchPaths({});
        HeadlessGLTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(text, _folder.path() + name));
    }
    // Pixels go in as four bytes each, so the list has to hold width * height colours: 4 for the
    // checker, making 16 bytes.
    void writePng(const std::string& name, int width, int height, const std::vector<Color4B>& topFirst) {
        std::vector<uint8_t> bytes;
        for (Color4B c : topFirst) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        engine::RefPtr<engine::Image> image(new engine::Image());
        image->release();
        ASSERT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), width, height));
        ASSERT_TRUE(image->saveToFile(_folder.path() + name, false));
    }

    // Visiting only queues commands; nothing reaches the frame until render(). The node needs no
    // scene, as it is visited directly with an identity parent transform.
    void draw(engine::Node* node) {
        clearFrame(kBlack);
        node->visit(&renderer(), engine::Mat4::IDENTITY, 0);
        renderer().render();
    }

private:
    TempDirectory _folder{"fs-sprite3d"};
};

TEST_F(Sprite3DDrawTest, TexturedQuadAppearsAtItsPixelsTheRightWayUp) {
    engine::RefPtr<Sprite3D> sprite = Sprite3D::create("quad.obj");
    ASSERT_TRUE(sprite);
    engine::Texture2D* texture = sprite->getMeshByIndex(0)->getTexture();
    ASSERT_NE(texture, nullptr);
    // Without smoothing, each of the two texels across fills exactly 16 of the 32 pixels. Blended
    // edges would spoil the comparisons near the middle and the border.
    texture->setAliasTexParameters();
    sprite->setPosition(16, 16);
    // Cleared just before drawing so that the batch and vertex counts below belong to this one
    // draw.
    renderer().clearDrawStats();
    draw(sprite.get());
    EXPECT_TRUE(colorNear(pixelAt(20, 44), kRed));
    EXPECT_TRUE(colorNear(pixelAt(44, 44), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(20, 20), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(44, 20), kWhite));
    // The quad covers pixels 16 to 47 both ways. These corners lie just inside and the next three
    // points just outside, so a shift by one pixel fails.
    EXPECT_TRUE(colorNear(pixelAt(16, 16), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(47, 47), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(15, 30), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(48, 30), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(30, 48), kBlack));
    EXPECT_EQ(renderer().getDrawnBatches(), 1u);
    // Two triangles from four vertices: the shared corners are not doubled.
    EXPECT_EQ(renderer().getDrawnVertices(), 4u);

    // A texture given to the sprite replaces the material's; colour and opacity tint it.
    engine::RefPtr<Sprite3D> yellow = Sprite3D::create("quad.obj", "yellow.png");
    ASSERT_TRUE(yellow);
    yellow->setPosition(16, 16);
    // Yellow (255, 255, 0) times magenta (255, 0, 255) leaves red, which neither the texture nor
    // the tint gives alone.
    yellow->setColor(engine::Color3B(255, 0, 255));
    draw(yellow.get());
    EXPECT_TRUE(colorNear(pixelAt(30, 30), kRed));
    yellow->setColor(engine::Color3B::WHITE);
    yellow->setOpacity(128);
    draw(yellow.get());
    // Half opacity over black leaves about half of yellow; the tolerance of 2 allows for rounding.
    EXPECT_TRUE(colorNear(pixelAt(30, 30), Color4B(128, 128, 0, 255), 2));
}

TEST_F(Sprite3DDrawTest, DepthDecidesWhichOverlappingMeshIsSeen) {
    engine::RefPtr<Sprite3D> sprite = Sprite3D::create("layers.obj");
    ASSERT_TRUE(sprite);
    // Centred at 32, the red quad covers x 20 to 36 and the blue one 28 to 44. So x 24 shows red
    // alone, 32 lies in both and 40 shows blue alone.
    sprite->setPosition(32, 32);
    draw(sprite.get());
    EXPECT_TRUE(colorNear(pixelAt(24, 32), kRed));
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kRed)) << "the nearer mesh wins though it is drawn first";
    EXPECT_TRUE(colorNear(pixelAt(40, 32), kBlue));

    // Turned round, the blue quad comes to the front (and the two swap sides).
    sprite->setRotation3D(Vec3(0, 180, 0));
    draw(sprite.get());
    EXPECT_TRUE(colorNear(pixelAt(24, 32), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(40, 32), kRed));

    // Hiding one mesh leaves the other in place: x 24 had blue alone and goes black, while at 32
    // the red behind it appears.
    sprite->getMeshByName("back")->setVisible(false);
    draw(sprite.get());
    EXPECT_TRUE(colorNear(pixelAt(24, 32), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kRed));
}

TEST_F(Sprite3DDrawTest, TwoDDrawingAfterwardsRunsWithoutDepth) {
    engine::RefPtr<Sprite3D> sprite = Sprite3D::create("layers.obj");
    ASSERT_TRUE(sprite);
    sprite->setPosition(32, 32);
    clearFrame(kBlack);
    // Queued but not rendered yet, so that the 3D meshes and the flat quad below go through the
    // same render() call.
    sprite->visit(&renderer(), engine::Mat4::IDENTITY, 0);
    // A flat quad at z 0, behind the red mesh at z 10 in depth, queued after it.
    engine::V3F_C4B_T2F_Quad quad = makeQuad(engine::Rect(28, 28, 8, 8), kGreen);
    const uint16_t indices[] = {0, 1, 2, 3, 2, 1};
    engine::TrianglesCommand command;
    // The command, its vertices and its indices are locals that stay in scope past render(), since
    // the renderer is handed a pointer.
    command.init(0, 0, nullptr, engine::BlendFunc::ALPHA_PREMULTIPLIED, &quad.tl, 4, indices, 6,
                 engine::Mat4::IDENTITY);
    renderer().addCommand(&command);
    renderer().render();
    // With the depth test still on, the quad at z 0 would lose to the red mesh at z 10. The pixel
    // at x 24 lies left of the quad and proves that the red mesh was drawn at all.
    EXPECT_TRUE(colorNear(pixelAt(32, 32), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(24, 32), kRed));
    // The depth test must not stay enabled after the frame either, or later flat drawing would be
    // affected.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Where the turned sample box is drawn is where a ray through the renderer's own projection hits it.
TEST_F(Sprite3DDrawTest, RayHitsMatchDrawnPixels) {
    engine::RefPtr<Sprite3D> sprite = Sprite3D::create("3d/gift_box.obj");
    ASSERT_TRUE(sprite);
    ASSERT_NE(sprite->getMeshByName("box")->getTexture(), nullptr);
    // With the lid hidden, what is drawn is the box alone, a shape that one oriented box can
    // match.
    sprite->getMeshByName("lid")->setVisible(false);
    sprite->setPosition(30, 34);
    sprite->setScale(0.6f);
    sprite->setRotation3D(Vec3(30, 40, 10));
    draw(sprite.get());

    engine::RefPtr<engine::Camera> camera = engine::Camera::createOrthographic(kSize, kSize, -1024, 1024);
    engine::OBB box(sprite->getAABB());
    // The bounds are placed with the sprite's own world transform, which carries its position,
    // scale and three rotations, so both sides of the comparison start from the same matrix.
    box.transform(sprite->getNodeToWorldTransform3D());
    auto drawn = [&](int x, int y) { return !colorNear(pixelAt(x, y), kBlack); };
    int hits = 0;
    // Every third row is enough. The one-pixel margin keeps the neighbour lookups below inside the
    // frame.
    for (int y = 1; y < kSize - 1; y += 3)
        for (int x = 1; x < kSize - 1; ++x) {
            // Half a pixel is added because a pixel is drawn according to its centre. The ray runs
            // from depth 0 to depth 1, through the whole view volume.
            Vec3 nearPoint = camera->unproject(engine::Size(kSize, kSize), Vec3(x + 0.5f, y + 0.5f, 0));
            Vec3 farPoint = camera->unproject(engine::Size(kSize, kSize), Vec3(x + 0.5f, y + 0.5f, 1));
            bool hit = engine::Ray(nearPoint, farPoint - nearPoint).intersects(box);
            hits += hit;
            // Where neighbours on opposite sides differ, the outline passes through, and rounding
            // may decide the pixel and the ray differently. Such pixels are left out.
            bool edge = drawn(x - 1, y) != drawn(x + 1, y) || drawn(x, y - 1) != drawn(x, y + 1);
            if (!edge) {
                EXPECT_EQ(hit, drawn(x, y)) << "pixel " << x << ", " << y;
            }
        }
    // Guards against an empty success: with nothing drawn and nothing hit, the comparisons above
    // would agree everywhere.
    EXPECT_GT(hits, 50);
}

}  // namespace
}  // namespace enginetest

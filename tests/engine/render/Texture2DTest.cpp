/*
 * Uploads small textures, draws them over the whole headless frame and reads pixels back, so that
 * orientation, filtering, partial updates and row packing are judged by what GL really shows.
 * Expected positions follow from texel size: a texture two texels wide splits the frame between
 * columns 31 and 32. Texture rows count from the top while pixelAt counts from the bottom, so row
 * 0 of the data appears at the high y values. Invalid uploads are checked through return values.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/Log.h"
#include "engine/render/QuadCommand.h"
#include "tests/support/HeadlessGLTest.h"

namespace enginetest {
namespace {

using engine::BlendFunc;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Texture2D;
using PixelFormat = engine::Texture2D::PixelFormat;

/// count RGBA8888 pixels of one colour.
std::vector<uint8_t> solidPixels(Color4B color, int count) {
    // The cast comes before the multiplication, so the byte count is worked out in size_t rather
    // than int.
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * 4);
    for (size_t i = 0; i < bytes.size(); i += 4) {
        bytes[i] = color.r;
        bytes[i + 1] = color.g;
        bytes[i + 2] = color.b;
        bytes[i + 3] = color.a;
    }
    return bytes;
}

class Texture2DTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before clearFrame touches GL.
        if (IsSkipped() || HasFatalFailure()) return;
        // Starts with an empty log, so a line left by an earlier test cannot satisfy the check for
        // "Texture2D:".
        engine::Log::clearCaptured();
        clearFrame(Color4B::BLACK);
    }

    /// Draws texture over the whole frame without blending, v = 0 at the top.
    void drawFullFrame(const Texture2D& texture) {
        engine::V3F_C4B_T2F_Quad q = makeQuad(Rect(0, 0, kSize, kSize));
        engine::QuadCommand command;
        // With blending off, the texel's own alpha lands in the frame, which the alpha checks
        // below rely on. The quad and command are locals, so render() has to run before this
        // function returns.
        command.init(0, texture.getName(), nullptr, BlendFunc::DISABLE, &q, 1, engine::Mat4::IDENTITY);
        renderer().addCommand(&command);
        renderer().render();
    }
};

// One rejected upload. The length is what the call claims, not the size of the buffer, which is 64
// bytes in each case: 4 x 4 RGBA needs 4 * 4 * 4 = 64, so a claim of 63 is one byte short.
struct BadInit {
    const char* name;
    size_t length;
    int width, height;
};

class Texture2DBadInitTest : public Texture2DTest, public ::testing::WithParamInterface<BadInit> {};

TEST_P(Texture2DBadInitTest, FailsWithALogLine) {
    std::vector<uint8_t> data(64, 255);
    Texture2D texture;
    const BadInit& c = GetParam();
    EXPECT_FALSE(texture.initWithData(data.data(), c.length, PixelFormat::RGBA8888, c.width, c.height,
                                      Size(c.width, c.height)));
    // A failed init must leave the name at 0, so no GL texture is attached to the object.
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_TRUE(engine::Log::contains("Texture2D:"));
}

// The last argument turns the name field into the test's suffix; GoogleTest needs these to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Texture2DBadInitTest,
                         ::testing::Values(BadInit{"ZeroWidth", 64, 0, 4},
                                           BadInit{"NegativeHeight", 64, 4, -1},
                                           BadInit{"DataTooShort", 63, 4, 4},
                                           BadInit{"BeyondTheGLLimit", 64, 1 << 20, 1}),
                         [](const ::testing::TestParamInfo<BadInit>& param) { return param.param.name; });

TEST_F(Texture2DTest, FirstRowIsTheTopOfTheTexture) {
    engine::RefPtr<Texture2D> texture = makeTexture(1, 2, {Color4B::RED, Color4B::GREEN});
    texture->setAliasTexParameters();
    drawFullFrame(*texture);
    EXPECT_TRUE(colorNear(pixelAt(10, 63), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(10, 32), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(10, 31), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(10, 0), Color4B::GREEN));
}

TEST_F(Texture2DTest, AliasSamplesNearestAndAntiAliasInterpolates) {
    engine::RefPtr<Texture2D> texture = makeTexture(2, 1, {Color4B::BLACK, Color4B::WHITE});
    EXPECT_TRUE(texture->isAntiAlias());
    drawFullFrame(*texture);
    // Pixel 32 has its centre at 32.5 / 64 of the width, just past the middle, so linear filtering
    // gives about 0.52 * 255 = 131. The wide bounds leave room for rounding in the driver.
    Color4B middle = pixelAt(32, 10);
    EXPECT_GT(middle.r, 100);
    EXPECT_LT(middle.r, 155);

    texture->setAliasTexParameters();
    drawFullFrame(*texture);
    EXPECT_TRUE(colorNear(pixelAt(31, 10), Color4B::BLACK));
    EXPECT_TRUE(colorNear(pixelAt(32, 10), Color4B::WHITE));
}

TEST_F(Texture2DTest, UpdateReplacesABlockCountedFromTheTopLeft) {
    engine::RefPtr<Texture2D> texture = makeTexture(4, 4, std::vector<Color4B>(16, Color4B::RED));
    texture->setAliasTexParameters();
    std::vector<uint8_t> green = solidPixels(Color4B::GREEN, 4);
    // Each texel covers 16 x 16 pixels. The block takes columns 2 and 3 of the top two rows, which
    // is x >= 32 and y >= 32 in the frame.
    EXPECT_TRUE(texture->updateWithData(green.data(), 2, 0, 2, 2));
    drawFullFrame(*texture);
    EXPECT_TRUE(colorNear(pixelAt(48, 48), Color4B::GREEN));  // top-right quarter
    EXPECT_TRUE(colorNear(pixelAt(32, 32), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(31, 48), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(48, 31), Color4B::RED));

    // Rejected in turn: a block reaching column 3 + 2 = 5 of 4, a negative row, and null data.
    EXPECT_FALSE(texture->updateWithData(green.data(), 3, 0, 2, 2));
    EXPECT_FALSE(texture->updateWithData(green.data(), 0, -1, 2, 2));
    EXPECT_FALSE(texture->updateWithData(nullptr, 0, 0, 2, 2));
}

TEST_F(Texture2DTest, StorageWithoutDataCanBeFilledLater) {
    Texture2D texture;
    // Null data with length 0 reserves storage and is not treated as a buffer that is too short.
    // The contents are undefined until updateWithData fills them.
    ASSERT_TRUE(texture.initWithData(nullptr, 0, PixelFormat::RGBA8888, 2, 2, Size(2, 2)));
    std::vector<uint8_t> blue = solidPixels(Color4B::BLUE, 4);
    ASSERT_TRUE(texture.updateWithData(blue.data(), 0, 0, 2, 2));
    drawFullFrame(texture);
    EXPECT_TRUE(colorNear(pixelAt(20, 20), Color4B::BLUE));
}

TEST_F(Texture2DTest, RowsThatAreNotFourByteAlignedUploadIntact) {
    // Three RGB pixels make 9-byte rows, one alpha pixel a 1-byte row.
    const uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0, 255};
    // GL assumes 4-byte row alignment by default and would look for the second row at byte 12
    // instead of 9. That would put black, not white, at the bottom left.
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(rgb, sizeof(rgb), PixelFormat::RGB888, 3, 2, Size(3, 2)));
    texture.setAliasTexParameters();
    drawFullFrame(texture);
    EXPECT_TRUE(colorNear(pixelAt(5, 60), Color4B::RED));
    EXPECT_TRUE(colorNear(pixelAt(32, 60), Color4B::GREEN));
    EXPECT_TRUE(colorNear(pixelAt(60, 60), Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B::WHITE));
    EXPECT_TRUE(colorNear(pixelAt(60, 5), Color4B(255, 0, 255, 255)));

    // With the default alignment the second row would be read from byte 4, beyond this two-byte
    // array. A sampled alpha texture yields 0 for red, green and blue.
    const uint8_t alpha[] = {64, 200};
    Texture2D mask;
    ASSERT_TRUE(mask.initWithData(alpha, sizeof(alpha), PixelFormat::A8, 1, 2, Size(1, 2)));
    mask.setAliasTexParameters();
    drawFullFrame(mask);
    EXPECT_TRUE(colorNear(pixelAt(5, 60), Color4B(0, 0, 0, 64)));
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B(0, 0, 0, 200)));
}

TEST_F(Texture2DTest, ImageUploadKeepsSizeAndPremultipliedFlag) {
    // Premultiplied data: no colour channel exceeds its alpha of 128. The true passed to
    // initWithRawData declares this, and the texture has to carry the flag on.
    const uint8_t pixels[] = {128, 0, 0, 128, 0, 128, 0, 128, 0, 0, 128, 128, 128, 128, 128, 128};
    engine::RefPtr<engine::Image> image(new engine::Image());
    // The RefPtr holds its own reference, so the one that came with new is given up here;
    // otherwise the image would leak.
    image->release();
    ASSERT_TRUE(image->initWithRawData(pixels, sizeof(pixels), 2, 2, 8, true));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(image.get()));
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    EXPECT_EQ(texture.getPixelsWide(), 2);
    EXPECT_EQ(texture.getPixelsHigh(), 2);
    EXPECT_EQ(texture.getContentSize(), Size(2, 2));
    texture.setAliasTexParameters();
    drawFullFrame(texture);
    EXPECT_TRUE(colorNear(pixelAt(5, 60), Color4B(128, 0, 0, 128)));
    EXPECT_TRUE(colorNear(pixelAt(60, 5), Color4B(128, 128, 128, 128)));

    // An image that was never given pixels is refused just like a null pointer.
    engine::RefPtr<engine::Image> empty(new engine::Image());
    empty->release();
    EXPECT_FALSE(texture.initWithImage(empty.get()));
    EXPECT_FALSE(texture.initWithImage(nullptr));
}

}  // namespace
}  // namespace enginetest

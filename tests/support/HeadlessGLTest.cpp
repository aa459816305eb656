#include "tests/support/HeadlessGLTest.h"

#include <cstdlib>
#include <string>

#include "tests/support/FramePixels.h"

namespace enginetest {

void prepareGLDriverForTests() {
    // Mesa's llvmpipe keeps a pool of worker threads alive until the process exits; the leak
    // checker of this toolchain's sanitizer runtime can crash while walking their thread-local
    // storage at exit. Tiny test frames draw as fast on the calling thread alone.
    setenv("LP_NUM_THREADS", "0", 0);
    // Nor should tests leave compiled shaders in the user's cache folder.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

void HeadlessGLTest::SetUp() {
    prepareGLDriverForTests();
    _view = engine::HeadlessGLView::create("test", engine::Size(kSize, kSize));
    if (!_view) {
        if (runningUnderCI()) FAIL() << "no EGL display for a headless GL context under CI";
        GTEST_SKIP() << "no EGL display for a headless GL context";
    }
    _renderer = std::make_unique<engine::Renderer>();
    ASSERT_TRUE(_renderer->init(_view.get()));
}

void HeadlessGLTest::TearDown() {
    // Textures and programs delete their GL names only while the context is still current.
    engine::AutoreleasePool::instance().drain();
    _renderer.reset();
    _view.reset();
    engine::AutoreleasePool::instance().drain();
}

void HeadlessGLTest::clearFrame(engine::Color4B color) {
    renderer().setClearColor(engine::Color4F(color));
    renderer().clear();
}

engine::Color4B HeadlessGLTest::pixelAt(int x, int y) const { return framePixel(*_view, x, y); }

engine::V3F_C4B_T2F_Quad HeadlessGLTest::makeQuad(const engine::Rect& rect, engine::Color4B color) {
    engine::V3F_C4B_T2F_Quad quad;
    quad.tl = {engine::Vec3(rect.getMinX(), rect.getMaxY(), 0), color, engine::Tex2F(0, 0)};
    quad.bl = {engine::Vec3(rect.getMinX(), rect.getMinY(), 0), color, engine::Tex2F(0, 1)};
    quad.tr = {engine::Vec3(rect.getMaxX(), rect.getMaxY(), 0), color, engine::Tex2F(1, 0)};
    quad.br = {engine::Vec3(rect.getMaxX(), rect.getMinY(), 0), color, engine::Tex2F(1, 1)};
    return quad;
}

engine::RefPtr<engine::Texture2D> HeadlessGLTest::makeTexture(
    int width, int height, const std::vector<engine::Color4B>& pixelsTopFirst) {
    std::vector<uint8_t> bytes;
    for (engine::Color4B c : pixelsTopFirst) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();  // the RefPtr holds the only reference
    EXPECT_TRUE(texture->initWithData(bytes.data(), bytes.size(), engine::Texture2D::PixelFormat::RGBA8888,
                                      width, height, engine::Size(width, height)));
    return texture;
}

::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected, int tolerance) {
    auto far = [tolerance](int a, int b) { return std::abs(a - b) > tolerance; };
    if (far(actual.r, expected.r) || far(actual.g, expected.g) || far(actual.b, expected.b) ||
        far(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ") within " << tolerance;
    return ::testing::AssertionSuccess();
}

}  // namespace enginetest

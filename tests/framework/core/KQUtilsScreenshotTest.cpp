// Screenshots of KQUtils drawn offscreen on a headless GL view, saved as PNG and JPEG and read back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/image/Image.h"
#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/core/KQUtils.h"
#include "tests/support/HeadlessGLTest.h"
#include "tests/support/TempDirectory.h"

namespace {

using engine::Color4B;
using engine::Director;
using engine::Image;
using engine::JavaCall;
using engine::Rect;
using engine::RefPtr;
using enginetest::colorNear;

/// A node that draws its content size in one premultiplied colour and notes the capture state it saw.
class ColorQuad : public engine::Node {
public:
    // The quad comes back autoreleased, so a parent has to take it with addChild before the pool
    // drains. Raw pointers to it stay valid just as long as that parent holds it.
    static ColorQuad* create(const Rect& rect, Color4B colour) {
        return engine::createAutoreleased<ColorQuad>(rect, colour);
    }
    using engine::Node::init;
    // The rectangle's origin becomes the node position and its size the content size, with y
    // counted from the bottom. Rect(16, 0, 48, 32) thus covers x from 16 to 64 and the lower 32
    // units.
    bool init(const Rect& rect, Color4B colour) {
        setPosition(rect.origin);
        setContentSize(rect.size);
        _colour = colour;
        return true;
    }

    // The capture flags are static state of KQUtils that is switched back once drawing is over, so
    // a test can learn their value during the capture just by having a node copy them from inside
    // draw.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) override {
        sawCapture = KQUtils::s_isCaptureScreen;
        sawFrameSize = KQUtils::s_isCaptureScreenFrameSize;
        sawOffset = KQUtils::s_isCaptureScreenOffset;
        // Read afresh for each draw, so a test may resize the quad between two captures without
        // rebuilding it.
        const engine::Size size = getContentSize();
        engine::V3F_C4B_T2F_Quad quad;
        quad.bl = {engine::Vec3(0, 0, 0), _colour, engine::Tex2F(0, 1)};
        quad.br = {engine::Vec3(size.width, 0, 0), _colour, engine::Tex2F(1, 1)};
        quad.tl = {engine::Vec3(0, size.height, 0), _colour, engine::Tex2F(0, 0)};
        quad.tr = {engine::Vec3(size.width, size.height, 0), _colour, engine::Tex2F(1, 0)};
        // With premultiplied blending the colour is taken as already multiplied by its alpha.
        // Drawn over a transparent target, (100, 50, 25, 128) therefore lands in the picture
        // unchanged.
        _command.init(0, 0, nullptr, engine::BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, transform);
        // The renderer is handed an address, which is why the command is a member: a local one
        // would be gone as soon as draw returned.
        renderer->addCommand(&_command);
    }

    bool sawCapture = false;
    bool sawFrameSize = false;
    // Starts at a value no test here expects, so a quad that was never drawn can't pass for one
    // drawn with a zero offset.
    engine::Vec2 sawOffset{-1, -1};

private:
    engine::QuadCommand _command;
    Color4B _colour;
};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// Reads four bytes per pixel, rows stored from the top. In an image 64 wide, x = 5 and yFromTop =
// 10 give the byte offset (10 * 64 + 5) * 4 = 2580. Callers keep both coordinates inside the image
// and pass one with an alpha channel.
Color4B pixel(const Image* image, int x, int yFromTop) {
    const uint8_t* p = image->getData() + (static_cast<size_t>(yFromTop) * image->getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// Binary mode keeps the bytes exact, which the copy-or-re-encode comparison relies on. A file that
// can't be opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A new Image starts with one reference and RefPtr adds its own; the release gives up the first,
// leaving RefPtr as the sole owner. A failed load is recorded with the path, but the image is
// still returned and the test goes on.
RefPtr<Image> readImage(const std::string& path) {
    RefPtr<Image> image(new Image());
    image->release();
    EXPECT_TRUE(image->initWithImageFile(path, false)) << path;
    return image;
}

// Gives each test a fresh folder, Java simulator and scene, and wires them into the global
// singletons that KQUtils reads. The scene has three regions of different colour, so a picture
// that is flipped, shifted or wrongly scaled shows up in a few sampled pixels.
class KQUtilsScreenshotTest : public enginetest::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // The base class may skip or fail the setup; the view and renderer used below can't be
        // relied on then.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::FileUtils& files = engine::FileUtils::instance();
        // The writable path and the search path both point at the temporary folder, so files saved
        // under a default name land there and are found again by the tests.
        files.setWritablePath(folder());
        files.setSearchPaths({folder()});
        engine::KeyValueStore::resetInstance();
        engine::Log::clearCaptured();
        Director::getInstance()->setOpenGLView(&view());
        Director::getInstance()->setRenderer(&renderer());
        engine::JavaBridge::setSimulator(_java);
        // KQUtils keeps static state that outlives a test. It is reset here, after the simulator
        // is in place, so that nothing from an earlier test is left over.
        KQUtils::resetPlatformState();

        // The left quarter red, the bottom half of the rest green, the top right transparent.
        _root = RefPtr<engine::Node>(engine::Node::create());
        // Both quads are held through _root, which owns its children; _red and _green are plain
        // pointers for looking at them later.
        _red = ColorQuad::create(Rect(0, 0, 16, 64), kRed);
        _green = ColorQuad::create(Rect(16, 0, 48, 32), kGreen);
        _root->addChild(_red);
        _root->addChild(_green);
    }

    // googletest also runs this after a skipped or failed SetUp. The KQUtils state, the scene and
    // the director are let go before the base class tears down the GL side they depend on.
    void TearDown() override {
        KQUtils::resetPlatformState();
        engine::JavaBridge::setSimulator(nullptr);
        _root.reset();
        Director::destroyInstance();
        engine::FileUtils::instance().setSearchPaths({});
        engine::KeyValueStore::resetInstance();
        HeadlessGLTest::TearDown();
    }

    const std::string& folder() const { return _folder.path(); }
    engine::JavaSideSimulator& java() { return *_java; }
    // Asked from the director on each use and not stored, since destroyInstance ends the director
    // with every test.
    engine::TextureCache& cache() { return *Director::getInstance()->getTextureCache(); }

    /// A w x h image of one colour written to the folder.
    std::string writeImage(const std::string& name, Color4B colour, int w = 4, int h = 4) {
        std::vector<uint8_t> bytes;
        // Appends four bytes per pixel in the order r, g, b, a. The default 4 x 4 image makes 4 *
        // 4 * 4 = 64 bytes.
        for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {colour.r, colour.g, colour.b, colour.a});
        RefPtr<Image> image(new Image());
        image->release();
        EXPECT_TRUE(image->initWithRawData(bytes.data(), bytes.size(), w, h));
        EXPECT_TRUE(image->saveToFile(folder() + name, false));
        // The folder path ends with a slash, so the name can be appended directly. The full path
        // returned also serves as the key of the texture in the cache.
        return folder() + name;
    }

    RefPtr<engine::Node> _root;
    ColorQuad* _red = nullptr;
    ColorQuad* _green = nullptr;

private:
    enginetest::TempDirectory _folder{"fs-screenshot"};
    // Shared, because the bridge is given the same simulator that the tests configure and
    // question.
    std::shared_ptr<engine::JavaSideSimulator> _java = std::make_shared<engine::JavaSideSimulator>();
};

TEST_F(KQUtilsScreenshotTest, CapturesTheVisibleAreaUprightAndPutsTheNodeBack) {
    // An offset the picture must not show. If the root stayed at x = 7, red would cover columns 7
    // to 22 and the sample at column 5 would be empty.
    _root->setPosition(7, 9);
    _root->setAnchorPoint({0.5f, 0.5f});
    engine::Texture2D* texture = KQUtils::captureScreen(_root.get(), false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 64);
    EXPECT_EQ(cache().getTextureForKey("_K_KQ_SC"), texture);
    EXPECT_EQ(KQUtils::getLastScreenShotTexture(), texture);

    const Image* image = KQUtils::getLastScreenShotImage();
    ASSERT_NE(image, nullptr);
    // Rows count from the top. Row 50 lies in the lower half, where green is, and row 10 above it,
    // where nothing is drawn; an upside-down picture would swap the two.
    EXPECT_TRUE(colorNear(pixel(image, 5, 10), kRed));
    EXPECT_TRUE(colorNear(pixel(image, 5, 60), kRed));
    EXPECT_TRUE(colorNear(pixel(image, 40, 50), kGreen)) << "the bottom rows come last";
    EXPECT_TRUE(colorNear(pixel(image, 40, 10), kClear));

    EXPECT_TRUE(_red->sawCapture);
    EXPECT_FALSE(_red->sawFrameSize);
    EXPECT_FALSE(KQUtils::s_isCaptureScreen) << "only while drawing";
    // The anchor and position must be back to what the caller had set, whatever the capture
    // changed while drawing.
    EXPECT_EQ(_root->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(_root->getPosition(), engine::Vec2(7, 9));
}

TEST_F(KQUtilsScreenshotTest, CapturesARectangleWithTheNodeMovedToItsCorner) {
    _root->setAnchorPoint({0.5f, 0.5f});
    // This rectangle lies wholly inside the green quad and touches its left, lower and upper
    // edges. One pixel too far left would bring in red, one too far up or down an empty row, so
    // the four corners are enough to check.
    engine::Texture2D* texture = KQUtils::captureScreen(_root.get(), Rect(16, 0, 32, 32), false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 32);
    const Image* image = KQUtils::getLastScreenShotImage();
    // Naming std::pair once fixes the element type of the list; the other braces convert to it.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(colorNear(pixel(image, x, y), kGreen)) << x << "," << y;
    // The offset seen while drawing is the negated corner of the rectangle: the corner (16, 0)
    // moves the node by (-16, 0).
    EXPECT_EQ(_green->sawOffset, engine::Vec2(-16, 0));
    EXPECT_EQ(_root->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(KQUtilsScreenshotTest, FrameSizeModeCapturesScreenPixels) {
    // A design of 32 x 32 units stretched over the 64 x 64 frame makes one unit two pixels. The
    // quads are halved below to keep the proportions of the usual scene.
    view().setDesignResolutionSize(32, 32, engine::ResolutionPolicy::ExactFit);
    _red->setContentSize({8, 32});
    _green->setPosition(8, 0);
    _green->setContentSize({24, 16});
    _root->setScale(1, 1);
    const struct {
        bool frameSize;
        int size;
    } cases[] = {{true, 64}, {false, 32}};
    // The frame-size case runs first, so the second case also shows that the mode doesn't stick.
    for (const auto& c : cases) {
        engine::Texture2D* texture = KQUtils::captureScreen(_root.get(), c.frameSize);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.size) << c.frameSize;
        EXPECT_EQ(texture->getPixelsHigh(), c.size) << c.frameSize;
        const Image* image = KQUtils::getLastScreenShotImage();
        // An eighth of the picture: 8 pixels at size 64, 4 at size 32. The samples then hit the
        // same spots in both, for instance (5 * unit, 7 * unit) is (40, 56) or (20, 28), both in
        // the green part.
        const int unit = c.size / 8;
        EXPECT_TRUE(colorNear(pixel(image, unit, unit), kRed)) << c.frameSize;
        EXPECT_TRUE(colorNear(pixel(image, 5 * unit, 7 * unit), kGreen)) << c.frameSize;
        EXPECT_TRUE(colorNear(pixel(image, 5 * unit, unit), kClear)) << c.frameSize;
        EXPECT_EQ(_red->sawFrameSize, c.frameSize);
        EXPECT_FLOAT_EQ(_root->getScaleX(), 1.0f);
    }
}

TEST_F(KQUtilsScreenshotTest, SavedPngAndJpegReadBackAsCaptured) {
    ASSERT_NE(KQUtils::captureScreen(_root.get(), false), nullptr);
    const Image* kept = KQUtils::getLastScreenShotImage();

    // The two flags after the path are JPEG and unblending. Saving must leave the kept image in
    // place, as the pointer taken above is used again below.
    ASSERT_TRUE(KQUtils::saveLastScreenShot((folder() + "shot.png").c_str(), false, false));
    RefPtr<Image> png = readImage(folder() + "shot.png");
    ASSERT_EQ(png->getDataLen(), kept->getDataLen());
    // PNG is lossless, so the whole buffer can be compared byte for byte.
    EXPECT_EQ(std::vector<uint8_t>(png->getData(), png->getData() + png->getDataLen()),
              std::vector<uint8_t>(kept->getData(), kept->getData() + kept->getDataLen()));

    // Without a path the function picks the name itself, puts the file in the writable folder and
    // returns the full path.
    const std::string jpegPath = KQUtils::saveLastScreenShot(true, false);
    EXPECT_EQ(jpegPath, folder() + "screenshot.jpg");
    RefPtr<Image> jpeg = readImage(jpegPath);
    ASSERT_EQ(jpeg->getWidth(), 64);
    // JPEG is lossy, hence the tolerance of 12 and samples well away from the borders between
    // colours. The empty area comes back as opaque black because the format has no alpha.
    EXPECT_TRUE(colorNear(pixel(jpeg.get(), 5, 10), kRed, 12));
    EXPECT_TRUE(colorNear(pixel(jpeg.get(), 40, 50), kGreen, 12));
    EXPECT_TRUE(colorNear(pixel(jpeg.get(), 50, 10), Color4B(0, 0, 0, 255), 12)) << "alpha dropped";
}

TEST_F(KQUtilsScreenshotTest, UnblendingWritesStraightAlphaAndLeavesTheKeptImage) {
    // The root held the references that kept these quads, so _red and _green are not to be used
    // after this point.
    _green->removeFromParent();
    _red->removeFromParent();
    _root->addChild(ColorQuad::create(Rect(0, 0, 64, 64), Color4B(100, 50, 25, 128)));
    ASSERT_NE(KQUtils::captureScreen(_root.get(), false), nullptr);
    const Color4B drawn(100, 50, 25, 128);
    EXPECT_TRUE(colorNear(pixel(KQUtils::getLastScreenShotImage(), 10, 10), drawn, 1));

    // The unblended file is written first. If unblending touched the kept image, the premultiplied
    // file and the last check would both show it.
    ASSERT_TRUE(KQUtils::saveLastScreenShot((folder() + "straight.png").c_str(), false, true));
    ASSERT_TRUE(KQUtils::saveLastScreenShot((folder() + "premultiplied.png").c_str(), false, false));
    // Unblending multiplies by 255 / 128: 100 becomes 199.2, 50 becomes 99.6 and 25 becomes 49.8.
    // The tolerance leaves room for rounding either way.
    EXPECT_TRUE(
        colorNear(pixel(readImage(folder() + "straight.png").get(), 10, 10), Color4B(199, 99, 49, 128), 2));
    EXPECT_TRUE(colorNear(pixel(readImage(folder() + "premultiplied.png").get(), 10, 10), drawn, 1));
    EXPECT_TRUE(colorNear(pixel(KQUtils::getLastScreenShotImage(), 10, 10), drawn, 1))
        << "unblended on a copy";
}

TEST_F(KQUtilsScreenshotTest, FileScreenshotsAreCopiedOrReencodedByFormat) {
    const std::string png = writeImage("pic.png", kRed);
    const std::string jpg = folder() + "pic.jpg";
    {
        RefPtr<Image> image = readImage(png);
        ASSERT_TRUE(image->saveToFile(jpg, true));
    }
    // A plain copy is expected when the source is already in the format the flag asks for. When
    // the bytes are encoded anew, the target's extension decides the file format.
    const struct {
        std::string source, target;
        bool jpeg;
        bool copied;  // else re-encoded in the target's format
    } cases[] = {
        {png, "a.jpg", true, false},  {jpg, "b.jpg", true, true},  {png, "c.png", false, true},
        {jpg, "d.png", false, false}, {png, "e.png", true, false},  // jpeg drops alpha even for a PNG target
    };
    for (const auto& c : cases) {
        ASSERT_NE(KQUtils::captureScreenFromFile(c.source.c_str()), nullptr);
        // A screenshot taken from a file keeps no decoded image, so saving has to work from the
        // file itself.
        EXPECT_EQ(KQUtils::getLastScreenShotImage(), nullptr);
        ASSERT_TRUE(KQUtils::saveLastScreenShot((folder() + c.target).c_str(), c.jpeg, false)) << c.target;
        const std::string written = fileBytes(folder() + c.target);
        EXPECT_EQ(written == fileBytes(c.source), c.copied) << c.target;
        // A JPEG file begins with the bytes FF D8, so the format is judged by content and not by
        // name.
        const bool isJpeg = written.compare(0, 2, "\xFF\xD8") == 0;
        EXPECT_EQ(isJpeg, engine::FileUtils::getFileExtension(c.target) == ".jpg") << c.target;
        EXPECT_TRUE(colorNear(pixel(readImage(folder() + c.target).get(), 1, 1), kRed, 12)) << c.target;
    }
    // Saving doesn't use up the screenshot: the one from the last case can be written again under
    // the default name.
    EXPECT_EQ(KQUtils::saveLastScreenShot(false, false), folder() + "screenshot.png");
}

TEST_F(KQUtilsScreenshotTest, NothingToSaveWithoutAScreenshot) {
    EXPECT_FALSE(KQUtils::saveLastScreenShot((folder() + "none.png").c_str(), false, false));
    EXPECT_EQ(KQUtils::saveLastScreenShot(true, false), "");
    EXPECT_EQ(KQUtils::getLastScreenShotTexture(), nullptr);
    // A failed load must not leave a half-made screenshot behind, so the save after it is refused
    // just like the first one.
    EXPECT_EQ(KQUtils::captureScreenFromFile("missing.png"), nullptr);
    EXPECT_FALSE(KQUtils::saveLastScreenShot((folder() + "none.png").c_str(), false, false));
}

TEST_F(KQUtilsScreenshotTest, ReleaseDropsTheTexturesAndANewCaptureReplacesTheOld) {
    const std::string png = writeImage("pic.png", kGreen);
    ASSERT_NE(KQUtils::captureScreenFromFile(png.c_str()), nullptr);
    EXPECT_NE(KQUtils::getLastScreenShotTexture(), nullptr);
    ASSERT_NE(KQUtils::captureScreen(_root.get(), false), nullptr);
    // A texture loaded from a file is cached under its path. Replacing the screenshot has to
    // remove that entry too, or the old texture would stay in the cache.
    EXPECT_EQ(cache().getTextureForKey(png), nullptr) << "the file's texture went with it";
    EXPECT_NE(KQUtils::getLastScreenShotImage(), nullptr);

    KQUtils::releaseLastScreenShot();
    EXPECT_EQ(KQUtils::getLastScreenShotTexture(), nullptr);
    EXPECT_EQ(KQUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(cache().getTextureForKey("_K_KQ_SC"), nullptr);
}

TEST_F(KQUtilsScreenshotTest, TexturePurgeAnswerDropsUnusedTexturesAndTheScreenshotComesBack) {
    KQUtils::start();
    ASSERT_NE(KQUtils::captureScreen(_root.get(), false), nullptr);
    // The RefPtr adds a reference besides the cache's own, which marks this texture as in use. The
    // loose one and the screenshot have no such holder here, so of the three entries one survives
    // the purge.
    RefPtr<engine::Texture2D> held(cache().addImage(writeImage("held.png", kRed)));
    cache().addImage(writeImage("loose.png", kRed));
    ASSERT_EQ(cache().getTextureCount(), 3u);
    // Delivers the answer with code 15 as the Java side would, which sets off the purge. KQUtils
    // was started beforehand.
    engine::JavaBridge::deliverAnswer(15, "", 0);
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("_K_KQ_SC"), nullptr);
    // The cache entry is gone at this point, so the getter has to supply a texture again and not
    // return null or a stale pointer.
    engine::Texture2D* again = KQUtils::getLastScreenShotTexture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 64);
}

TEST_F(KQUtilsScreenshotTest, RenderTextureImageBecomesTheScreenshot) {
    RefPtr<engine::RenderTexture> target(engine::RenderTexture::create(8, 4));
    ASSERT_TRUE(target);
    // Switched off so that the clear takes effect at once; the test draws no frame that would work
    // off a queue.
    target->setQueueRenderMode(false);
    target->clear(0, 0, 1, 1);
    engine::Texture2D* texture = KQUtils::captureScreenFromRender(target.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    // The far corner of the 8 x 4 picture. Clearing with blue and alpha at 1 gives (0, 0, 255,
    // 255).
    EXPECT_TRUE(colorNear(pixel(KQUtils::getLastScreenShotImage(), 7, 3), Color4B(0, 0, 255, 255)));
}

TEST_F(KQUtilsScreenshotTest, AlbumSaveNamesTheFileByTimeAndTellsTheJavaSide) {
    ASSERT_NE(KQUtils::captureScreen(_root.get(), false), nullptr);
    java().settings().albumFolder = folder() + "album";  // without the closing "/"
    engine::FileUtils::instance().createDirectory(folder() + "album");
    KQUtils::saveLastScreenShotToSystemAlbum("my/photos", true, false);
    // Two repairs show in this path: the missing slash after the folder is added, and the slash in
    // the given name is dropped so that it can't point into a subfolder.
    const std::string path = folder() + "album/myphotos" + KQUtils::getSystemYMDHMS() + ".jpg";
    // The order matters: the folder is asked for with the name as given, then the finished path is
    // announced, then code 34 follows without text.
    const std::vector<JavaCall> expected = {
        {"cpp_action_retstring", 5, 0, "my/photos"},
        {"cpp_actionvoid", 17, 0, path},
        {"cpp_actionvoid", 34, 0, ""},
    };
    EXPECT_EQ(java().getCalls(), expected);
    EXPECT_EQ(fileBytes(path).compare(0, 2, "\xFF\xD8"), 0);

    java().clearCalls();
    KQUtils::releaseLastScreenShot();
    KQUtils::saveLastScreenShotToSystemAlbum(nullptr, false, false);
    // With a single call recorded, the pair of codes 17 and 34 can't have been sent.
    ASSERT_EQ(java().getCalls().size(), 1u) << "nothing written: the album is not told";
    EXPECT_TRUE(engine::Log::contains("saveLastScreenShotToSystemAlbum: nothing written"));
}

}  // namespace

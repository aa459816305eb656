/*
 * Draws a small skeleton doll into a 64 x 64 frame and checks single pixels against the expected
 * colours. The fixture builds the scene and puts one doll in it. The tests then change skins,
 * opacity, slot pictures or the page pixels, call frame() and sample points that lie in one known
 * part. A change shows in the pixels only after the next frame(), so the order is change, frame,
 * compare. Some tests add a second skeleton, to show what two nodes share or that data built on
 * another thread can be drawn.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Scene.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/SlotTextureMap.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "framework/scene/KQSkeletonTextureLoader.h"
#include "tests/framework/scene/KQSkeletonFixture.h"
#include "tests/support/FramePixels.h"

namespace {

using engine::Color4B;
using engine::RefPtr;
using enginetest::colorNear;

const Color4B kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255), kYellow(255, 255, 0, 255), kMagenta(255, 0, 255, 255);
const Color4B kCyan(0, 255, 255, 255);

// The doll stands at (32, 8) of the 64 x 64 frame: the body covers (28..36, 24..32), the skirt
// (28..36, 20..28) under it, a hat (28..36, 32..40) and the arm (38..46, 30..34).
constexpr int kBodyX = 32, kBodyY = 30, kSkirtY = 21, kHatY = 36, kArmX = 42, kArmY = 32;

// Both pointers stay null until SetUp has run to its end, so the helpers may only be used from
// test bodies. The scene has to exist before add() is called, because add() puts the node straight
// into it.
class KQSkeletonDrawTest : public kqtest::SkeletonDrawTest {
protected:
    void SetUp() override {
        kqtest::SkeletonDrawTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without this check the code below would go on to run a scene on a
        // fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        _scene = runScene();
        _doll = add(KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1));
        ASSERT_NE(_doll, nullptr);
    }

    KQSkeletonAnimation* add(KQSkeletonAnimation* node) {
        // Null is handed back instead of being added, so a failed creation reaches the caller's
        // ASSERT_NE rather than crashing here.
        if (!node) return nullptr;
        node->setPosition(32, 8);
        _scene->addChild(node);
        return node;
    }

    KQSkeletonAnimation& dollNode() { return *_doll; }
    Color4B body() { return pixelAt(kBodyX, kBodyY); }

    /// Writes a width x height PNG of one colour into the test's folder.
    std::string writePng(const std::string& name, int width, int height, Color4B color) {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(enginetest::writeTestPng(
            path, width, height, std::vector<Color4B>(static_cast<size_t>(width * height), color)));
        return path;
    }

private:
    engine::Scene* _scene = nullptr;
    KQSkeletonAnimation* _doll = nullptr;
};

TEST_F(KQSkeletonDrawTest, DrawsTheSlotsInDrawOrderWithTheSkinAndTint) {
    frame();
    EXPECT_TRUE(colorNear(body(), kRed));
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kSkirtY), kYellow));
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 26), kRed));  // the body over the skirt
    // No skin is set yet, so the hat slot shows nothing and the black background is seen. Skin a
    // then gives a green hat and skin b a blue one.
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kHatY), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(kArmX, kArmY), kMagenta));
    dollNode().setSkin("a");
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kHatY), kGreen));
    dollNode().setSkin("b");
    dollNode().setOpacity(128);
    frame();
    // Opacity 128 over black leaves 255 * 128 / 255 = 128 of the blue channel. The tolerance of 2
    // allows for rounding in the blend.
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kHatY), Color4B(0, 0, 128, 255), 2));
    EXPECT_TRUE(colorNear(body(), Color4B(128, 0, 0, 255), 2));
    dollNode().setOpacity(255);
    dollNode().setGrayEnabled(true, false);
    frame();
    // Pure red turns into its luminance: 0.299 * 255 is about 76, the same in the three colour
    // channels.
    EXPECT_TRUE(colorNear(body(), Color4B(76, 76, 76, 255), 2));
}

TEST_F(KQSkeletonDrawTest, DataBuiltOnALoaderThreadGetsItsTextureOnTheMainThread) {
    const kqtest::DollFiles other = kqtest::writeDoll(writablePath(), "other");
    KQSkeletonTextureLoader::install();
    std::thread loader([&] {
        KQSkeletonDataCache::getInstance()->addSkeletonData(other.json.c_str(), other.atlas.c_str());
    });
    // Joining first means the cache is read only after the loader has finished, so the lookup
    // below cannot race with it.
    loader.join();
    KQSkeletonData* holder = KQSkeletonDataCache::getInstance()->getSkeletonData(other.json.c_str());
    ASSERT_NE(holder, nullptr);
    engine::skeleton::AtlasPage& page = *holder->getAtlas()->getPages().front();
    EXPECT_FALSE(page.texture);  // decoded only
    EXPECT_EQ(page.width, 32);

    // The second skeleton stands at the same place as the doll. If the doll stayed visible, its
    // own red body would satisfy the colour check even when the new one drew nothing.
    dollNode().setVisible(false);
    add(KQSkeletonAnimation::createWithData(holder));
    frame();
    EXPECT_TRUE(page.texture);
    EXPECT_TRUE(colorNear(body(), kRed));
}

TEST_F(KQSkeletonDrawTest, ShowsAWholeTextureInPlaceOfTheSlotAttachment) {
    const std::string cyan = writePng("cyan.png", 4, 4, kCyan);
    dollNode().setSlotTexture("body", cyan.c_str(), "RGBA8888", false);
    frame();
    EXPECT_TRUE(colorNear(body(), kCyan));
    // The body's centre is (32, 28), so an unstretched 4 x 4 picture would cover only (30..34,
    // 26..30) and miss this point.
    EXPECT_TRUE(colorNear(pixelAt(29, 25), kCyan));  // stretched over the body's 8 x 8
    // A weak pointer does not keep the attachment alive, so it turns empty once the next
    // setSlotTexture has let the first picture go.
    engine::WeakPtr<engine::skeleton::Attachment> first(dollNode().findSlot("body")->getAttachment());

    // A texture object, top half white and bottom half blue, then the same upside down; the second
    // picture of the slot disposes the first and keeps the setup placement.
    RefPtr<engine::Texture2D> halves =
        kqtest::textureOf(*kqtest::quarteredImage(4, 4, {kWhite, kWhite, kBlue, kBlue}));
    dollNode().setSlotTexture("body", halves.get(), false);
    EXPECT_FALSE(first);
    EXPECT_FALSE(engine::skeleton::_getSlotAttachmentTexture("_slotTextureKey_"));
    frame();
    // The body spans y 24..32 with its middle at 28, so y 30 samples the upper half and y 26 the
    // lower. The last argument of setSlotTexture turns the picture upside down, which swaps the
    // two colours.
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 30), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 26), kBlue));
    dollNode().setSlotTexture("body", halves.get(), true);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 30), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 26), kWhite));

    // A hat placed as the skin's hat.
    dollNode().setSkin("a");
    dollNode().setSlotTexture("hat", cyan.c_str(), nullptr, false);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kHatY), kCyan));

    dollNode().clearSlotTexture("body");
    frame();
    // Clearing leaves the slot empty and does not bring the setup picture back. The sample at y 30
    // lies above the skirt, which ends at 28, so the background shows there.
    EXPECT_EQ(dollNode().findSlot("body")->getAttachment(), nullptr);
    EXPECT_TRUE(colorNear(body(), kBlack));
}

TEST_F(KQSkeletonDrawTest, LeavesTheSlotAloneWithoutPlacementOrTexture) {
    const std::string cyan = writePng("cyan.png", 4, 4, kCyan);
    dollNode().setSlotTexture("hand", cyan.c_str(), "RGBA8888", false);  // no setup attachment, none shown
    EXPECT_EQ(dollNode().findSlot("hand")->getAttachment(), nullptr);
    EXPECT_EQ(
        kqtest::countKQLogLines("setSlotTexture: no region attachment to place the picture in slot hand"), 1);

    engine::skeleton::Attachment* setup = dollNode().findSlot("body")->getAttachment();
    const std::string missing = writablePath() + "missing.png";
    dollNode().setSlotTexture("body", missing.c_str(), "RGBA8888", false);
    // The same pointer as before the call proves that a texture which fails to load leaves the old
    // attachment in place, not a rebuilt copy of it.
    EXPECT_EQ(dollNode().findSlot("body")->getAttachment(), setup);
    EXPECT_EQ(kqtest::countKQLogLines("setSlotTexture: cannot load the texture " + missing), 1);
    dollNode().setSlotTexture("nope", cyan.c_str(), "RGBA8888", false);
    frame();
    EXPECT_TRUE(colorNear(body(), kRed));
}

TEST_F(KQSkeletonDrawTest, ASlotTheRendererRefusesDoesNotTakeItsNeighboursWithIt) {
    // The skirt shares its page and blend function with the body drawn next; its broken triangle
    // names a point the mesh does not have.
    auto* skirt =
        static_cast<engine::skeleton::MeshAttachment*>(dollNode().findSlot("skirt")->getAttachment());
    ASSERT_NE(skirt, nullptr);
    // The list is copied, spoiled in its last index and set back, so the mesh keeps its triangle
    // count and only one corner is out of range.
    std::vector<uint16_t> triangles = skirt->getTriangles();
    triangles.back() = 99;
    skirt->setTriangles(triangles);
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kSkirtY), kBlack));
    EXPECT_TRUE(colorNear(body(), kRed));
    EXPECT_TRUE(colorNear(pixelAt(kArmX, kArmY), kMagenta));
}

TEST_F(KQSkeletonDrawTest, WritesPixelsOverTheSharedPageRegion) {
    KQSkeletonAnimation* twin = add(KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1));
    ASSERT_NE(twin, nullptr);
    twin->setPosition(10, 8);  // body at (6..14, 24..32)
    // The body's region is 8 x 8, and a picture with one row too many is accepted. A null
    // attachment name stands for the attachment the slot shows now.
    EXPECT_TRUE(dollNode().setSlotAttachmentTexture("body", nullptr, kqtest::solidImage(8, 9, kGreen).get()));
    frame();
    EXPECT_TRUE(colorNear(body(), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(10, kBodyY), kGreen));  // the twin shares the page
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, 34), kBlack));  // nothing written past the region

    // The mesh's region, from a file; then no image makes the body's region transparent.
    const std::string blue = writePng("blue.png", 8, 8, kBlue);
    EXPECT_TRUE(dollNode().setSlotAttachmentTexture("skirt", nullptr, blue));
    // The cast selects the overload that takes an image rather than a file path. Here the
    // attachment is named outright, which works as well as null does for a slot that shows it.
    EXPECT_TRUE(
        dollNode().setSlotAttachmentTexture("body", "body", static_cast<const engine::Image*>(nullptr)));
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kSkirtY), kBlue));
    EXPECT_TRUE(colorNear(body(), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(10, kBodyY), kBlack));

    // The turned region is written turned: the picture's top towards the arm's root, its left down.
    EXPECT_TRUE(dollNode().setSlotAttachmentTexture(
        "arm", nullptr, kqtest::quarteredImage(4, 8, {kWhite, kRed, kGreen, kBlue}).get()));
    frame();
    // The picture is 4 wide and 8 high but lies on screen as 8 x 4 over (38..46, 30..34). Its top
    // left quarter, white, lands at the lower left, and its top right, red, above that. The lower
    // quarters, green and blue, fall on the right half.
    EXPECT_TRUE(colorNear(pixelAt(40, 31), kWhite));
    EXPECT_TRUE(colorNear(pixelAt(40, 33), kRed));
    EXPECT_TRUE(colorNear(pixelAt(44, 31), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(44, 33), kBlue));
}

TEST_F(KQSkeletonDrawTest, RefusesImagesThatDoNotFitTheRegion) {
    struct Case {
        const char* slot;
        const char* attachment;
        int width, height;
    };
    // The width has to match exactly, so 7 and 9 both fail against 8, and the height must not fall
    // short, so 7 fails. The arm is measured upright as 4 x 8, which is why 8 x 4 is refused. The
    // last two cases have no region to write to: one slot does not exist, the other shows nothing
    // and no attachment is named.
    const Case cases[] = {{"body", nullptr, 7, 8}, {"body", nullptr, 9, 8}, {"body", nullptr, 8, 7},
                          {"arm", nullptr, 8, 4},  {"nope", nullptr, 8, 8}, {"hand", nullptr, 4, 4}};
    for (const Case& c : cases)
        EXPECT_FALSE(dollNode().setSlotAttachmentTexture(c.slot, c.attachment,
                                                         kqtest::solidImage(c.width, c.height, kGreen).get()))
            << c.slot << " " << c.width << " x " << c.height;
    EXPECT_FALSE(
        dollNode().setSlotAttachmentTexture("body", nullptr, std::string(writablePath() + "missing.png")));
    // Named but not shown: the glove's region (hat_a) takes the picture.
    EXPECT_TRUE(dollNode().setSlotAttachmentTexture("hand", "glove", kqtest::solidImage(8, 8, kCyan).get()));
    frame();
    // The body is still red, so the refused pictures above changed nothing in its region.
    EXPECT_TRUE(colorNear(body(), kRed));
    // The hat of skin a draws from the same region as the glove, so the write made through the
    // hand slot becomes visible here.
    dollNode().setSkin("a");
    frame();
    EXPECT_TRUE(colorNear(pixelAt(kBodyX, kHatY), kCyan));
}

}  // namespace

/*
 * Checks the map from names to textures and how atlas pages draw on it. The map is shared state
 * behind free functions, so both fixtures clear it after each test. Reference counts show who
 * holds a texture: the test's own RefPtr, a binding in the map or an atlas page. When an atlas is
 * created from text, a page looks in the map first and then asks the texture loader, and the size
 * of the texture it gets sets the scale of its regions' coordinates.
 */
#include "engine/skeleton/SlotTextureMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/AdoptRef.h"
#include "engine/skeleton/Atlas.h"
#include "tests/support/HeadlessGLTest.h"

namespace {

using engine::RefPtr;
using engine::Texture2D;
using namespace engine::skeleton;

class SlotTextureMapTest : public ::testing::Test {
protected:
    void TearDown() override { _clearSlotAttachmentTexture(); }
};

TEST_F(SlotTextureMapTest, AddGetRemoveAndClearRetainAndReleaseTheirTextures) {
    // adoptRef takes over the reference from new, so each count starts at 1 and a binding raises
    // it to 2.
    RefPtr<Texture2D> first = adoptRef(new Texture2D());
    RefPtr<Texture2D> second = adoptRef(new Texture2D());
    EXPECT_FALSE(_getSlotAttachmentTexture("hat"));

    _addSlotAttachmentTexture("hat", first.get());
    EXPECT_EQ(first->getReferenceCount(), 2u);
    _addSlotAttachmentTexture("hat", second.get());  // the first binding stays
    EXPECT_EQ(_getSlotAttachmentTexture("hat").get(), first.get());
    EXPECT_EQ(second->getReferenceCount(), 1u);

    _addSlotAttachmentTexture("shoe", second.get());
    EXPECT_EQ(_getSlotAttachmentTexture("shoe").get(), second.get());
    _removeSlotAttachmentTexture("hat");
    EXPECT_FALSE(_getSlotAttachmentTexture("hat"));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    _removeSlotAttachmentTexture("hat");  // absent: nothing happens
    EXPECT_EQ(_getSlotAttachmentTexture("shoe").get(), second.get());

    // A name can be bound again once its earlier binding has been removed.
    _addSlotAttachmentTexture("hat", first.get());
    _clearSlotAttachmentTexture();
    EXPECT_FALSE(_getSlotAttachmentTexture("hat"));
    EXPECT_FALSE(_getSlotAttachmentTexture("shoe"));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);

    // A null name or a null texture adds no binding, and looking up a null name gives nothing.
    _addSlotAttachmentTexture(nullptr, first.get());
    _addSlotAttachmentTexture("none", nullptr);
    EXPECT_FALSE(_getSlotAttachmentTexture(nullptr));
    EXPECT_FALSE(_getSlotAttachmentTexture("none"));
}

class AtlasPageTextureTest : public enginetest::HeadlessGLTest {
protected:
    // Bindings and loader go before the base class tears down, so the map no longer holds textures
    // by then.
    void TearDown() override {
        _clearSlotAttachmentTexture();
        Atlas::setTextureLoader(nullptr);
        HeadlessGLTest::TearDown();
    }
    // Only the dimensions matter to these tests; the pixels are default-constructed.
    static RefPtr<Texture2D> texture(int width, int height) {
        return makeTexture(width, height, std::vector<engine::Color4B>(static_cast<size_t>(width * height)));
    }
};

TEST_F(AtlasPageTextureTest, PagesTakeTheMappedTextureFirstThenTheLoadersAndItsPixelSize) {
    RefPtr<Texture2D> mapped = texture(32, 16);
    RefPtr<Texture2D> loaded = texture(8, 4);
    std::vector<std::string> asked;
    // The loader refers to locals of this test, so it must not outlive it; TearDown resets it.
    Atlas::setTextureLoader([&](const std::string& path) {
        asked.push_back(path);
        return loaded;
    });
    // The key is the folder followed by the page name, the same path the loader would be given.
    _addSlotAttachmentTexture("pics/mapped.png", mapped.get());

    RefPtr<Atlas> atlas = Atlas::createFromText(
        "\nmapped.png\nsize: 64, 64\nr\n  xy: 16, 8\n  size: 8, 8\n\nloaded.png\ns\n  xy: 2, 1\n  size: 2, "
        "2\n",
        "pics/");
    ASSERT_TRUE(atlas);
    // Both references point into the atlas and may not be used after atlas.reset() below.
    const AtlasPage& first = *atlas->getPages()[0];
    const AtlasPage& second = *atlas->getPages()[1];
    EXPECT_EQ(first.texture.get(), mapped.get());
    EXPECT_EQ(first.width, 32);  // the texture's size wins over the text's
    EXPECT_EQ(first.height, 16);
    EXPECT_EQ(second.texture.get(), loaded.get());
    // Only the second page reached the loader, because the map had already answered for the first.
    EXPECT_EQ(asked, std::vector<std::string>{"pics/loaded.png"});
    // Pixel positions are divided by the real texture width: 16 / 32 = 0.5, where the 64 in the
    // text would give 0.25.
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->u, 16.0f / 32);
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->v2, 16.0f / 16);
    EXPECT_FLOAT_EQ(atlas->findRegion("s")->u2, 4.0f / 8);

    // A page keeps its texture after the binding goes, and lets go of it with the atlas.
    _removeSlotAttachmentTexture("pics/mapped.png");
    // One reference is the test's and one the page's.
    EXPECT_EQ(mapped->getReferenceCount(), 2u);
    atlas.reset();
    EXPECT_EQ(mapped->getReferenceCount(), 1u);
}

TEST_F(AtlasPageTextureTest, TextAtlasWithoutFolderLooksThePageNameUp) {
    RefPtr<Texture2D> picture = texture(20, 10);
    _addSlotAttachmentTexture("_slotTextureKey_", picture.get());
    // The text gives no page size, so the coordinates can only come from the texture's 20 x 10
    // pixels. The page name itself serves as the key.
    RefPtr<Atlas> atlas = Atlas::createFromText(
        "\n_slotTextureKey_\nformat: RGBA8888\nkqattachment\n"
        "  xy: 0, 0\n  size: 20.000000, 10.000000\n",
        "");
    // Removed before the checks to show that the page holds the texture by itself.
    _removeSlotAttachmentTexture("_slotTextureKey_");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getPages()[0]->texture.get(), picture.get());
    const AtlasRegion* region = atlas->findRegion("kqattachment");
    EXPECT_FLOAT_EQ(region->u2, 1);
    EXPECT_FLOAT_EQ(region->v2, 1);
}

}  // namespace

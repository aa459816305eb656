#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "tests/support/HeadlessGLTest.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {
namespace {

using engine::Director;
using engine::Image;
using engine::RefPtr;
using engine::Texture2D;
using engine::TextureCache;

class TextureCacheTest : public HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::FileUtils::instance().setSearchPaths({_folder.path()});
        writePng("red.png", 4, 2, {255, 0, 0, 255});
        writePng("half.png", 1, 1, {200, 100, 50, 128});
        std::string garbage = "not an image at all";
        engine::FileUtils::instance().writeStringToFile(garbage, _folder.path() + "broken.png");
    }
    void TearDown() override {
        Director::destroyInstance();
        engine::FileUtils::instance().setSearchPaths({});
        HeadlessGLTest::TearDown();
    }

    void writePng(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        RefPtr<Image> image(new Image());
        image->release();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h));
        ASSERT_TRUE(image->saveToFile(_folder.path() + name, false));
    }

    /// Frames until pred holds (at most 200 frames of real loader time).
    template <typename Pred>
    bool runUntil(Pred pred) {
        for (int i = 0; i < 2000 && !pred(); ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }

    TextureCache& cache() { return *Director::getInstance()->getTextureCache(); }

    TempDirectory _folder{"fs-textures"};
};

TEST_F(TextureCacheTest, AddImageCachesByFullPathAndFailsCleanly) {
    Texture2D* red = cache().addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelsWide(), 4);
    EXPECT_EQ(red->getPixelsHigh(), 2);
    EXPECT_EQ(cache().addImage(_folder.path() + "red.png"), red) << "same file, same key";
    EXPECT_EQ(cache().getTextureForKey("red.png"), red);
    EXPECT_EQ(cache().addImage("missing.png"), nullptr);
    EXPECT_EQ(cache().addImage("broken.png"), nullptr);
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    RefPtr<Texture2D> held(cache().addImage("red.png"));
    cache().addImage("half.png");
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("red.png"), held.get());
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache().getTextureCount(), 1u);
    held.reset();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadAndMergesRequests) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> loaded;
    std::vector<std::string> failed;
    bool onMain = true;
    auto onLoaded = [&](Texture2D* texture) {
        onMain = onMain && std::this_thread::get_id() == mainThread;
        loaded.push_back(texture);
    };
    auto onFailed = [&](const std::string& path) { failed.push_back(path); };
    cache().addImageAsync("red.png", onLoaded, onFailed);
    cache().addImageAsync("red.png", onLoaded, onFailed);
    cache().addImageAsync("broken.png", onLoaded, onFailed);
    cache().addImageAsync("missing.png", onLoaded, onFailed);
    EXPECT_TRUE(loaded.empty()) << "never called back before a frame runs";
    ASSERT_TRUE(runUntil([&] { return loaded.size() == 2 && failed.size() == 2; }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(loaded[0], loaded[1]);
    EXPECT_EQ(loaded[0], cache().getTextureForKey("red.png"));
    EXPECT_EQ(failed, (std::vector<std::string>{"missing.png", "broken.png"}));
}

TEST_F(TextureCacheTest, AsyncDecodeUsesThePremultiplySwitchAsItWasWhenAsked) {
    Image::setPNGPremultipliedAlphaEnabled(false);
    Texture2D* result = nullptr;
    cache().addImageAsync("half.png", [&](Texture2D* texture) { result = texture; });
    Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }));
    EXPECT_FALSE(result->hasPremultipliedAlpha());
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithLoadsPendingIsSafe) {
    bool called = false;
    cache().addImageAsync("red.png", [&](Texture2D*) { called = true; });
    Director::destroyInstance();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace enginetest

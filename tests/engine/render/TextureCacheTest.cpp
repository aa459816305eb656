/*
 * Exercises the texture cache against real PNG files in temporary folders, through both the
 * blocking and the asynchronous path. Names are resolved by FileUtils to a full path, which is the
 * key, so a bare name and its full path share one texture. Asynchronous results are delivered only
 * while Director::mainLoop runs, so those tests must pump frames. The director and the file
 * lookups are process-wide, and the fixture resets them around each test.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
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
        // Lets the tests ask for bare names; it has to be set before the first lookup.
        engine::FileUtils::instance().setSearchPaths({_folder.path()});
        writePng("red.png", 4, 2, {255, 0, 0, 255});
        writePng("half.png", 1, 1, {200, 100, 50, 128});
        // This file is found but cannot be decoded, a different failure from missing.png, which is
        // never written.
        std::string garbage = "not an image at all";
        engine::FileUtils::instance().writeStringToFile(garbage, _folder.path() + "broken.png");
    }
    void TearDown() override {
        // The cache belongs to the director, so dropping it gives the next test an empty one.
        // Search paths outlive the director and are cleared separately.
        Director::destroyInstance();
        engine::FileUtils::instance().setSearchPaths({});
        HeadlessGLTest::TearDown();
    }

    void writePng(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
        writePngAt(_folder.path() + name, w, h, std::move(rgba));
    }
    void writePngAt(const std::string& path, int w, int h, std::vector<uint8_t> rgba) {
        std::vector<uint8_t> pixels;
        // Repeats the one RGBA value for each pixel. Tests tell files apart by their width, so the
        // colour matters little.
        for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        RefPtr<Image> image(new Image());
        image->release();
        ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h));
        ASSERT_TRUE(image->saveToFile(path, false));
    }

    /// Frames until pred holds (at most 200 frames of real loader time).
    template <typename Pred>
    bool runUntil(Pred pred) {
        // Runs up to 2000 frames and stops early once pred holds. The 1 ms sleep gives the loader
        // thread time to work between frames.
        for (int i = 0; i < 2000 && !pred(); ++i) {
            Director::getInstance()->mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }

    // Asks the director each time; a reference kept across destroyInstance() would dangle.
    TextureCache& cache() { return *Director::getInstance()->getTextureCache(); }

    // Created before SetUp and destroyed after TearDown, so the folder exists for as long as the
    // tests use it.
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
    // Neither failed load may leave an entry behind, and the two spellings of red.png count once.
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsTexturesSomeoneHolds) {
    // This reference is what keeps red.png in the cache; half.png is held by nobody else and goes
    // at the first clean-up. Once held is reset, the same purge that spared red.png removes it.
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

// A name asked again is answered from what it led to last time, until the file lookups or the
// textures change: then it is looked up again.
TEST_F(TextureCacheTest, ANameAskedAgainFollowsLookupAndTextureChanges) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // TearDown does not reset the resource root, so this guard does it from its destructor, even
    // when an ASSERT leaves the test early.
    struct RootRestored {
        std::string root = engine::FileUtils::instance().getResourceRoot();
        ~RootRestored() { engine::FileUtils::instance().setResourceRoot(root); }
    } restored;
    // Both folders get a pic.png, 4 pixels wide in one and 2 in the other, so the width of the
    // texture reveals which file was loaded.
    TempDirectory wide{"fs-wide"}, narrow{"fs-narrow"};
    // One change made between two requests for pic.png. sameTexture says whether the second
    // request must return the very same object, width which file it must come from.
    struct Case {
        const char* change;
        std::vector<std::string> searchPaths;  // before the change
        std::function<void(TextureCache&, Texture2D* first)> apply;
        int width;  // of the texture asked for afterwards; 0: none
        bool sameTexture;
    };
    const std::vector<Case> cases = {
        {"another name asked and loaded",
         {wide.path()},
         [](TextureCache& cache, Texture2D*) { cache.addImage("other.png"); },
         4,
         true},
        {"search paths set",
         {wide.path()},
         [&](TextureCache&, Texture2D*) { files.setSearchPaths({narrow.path()}); },
         2,
         false},
        {"search path added in front",
         {wide.path()},
         [&](TextureCache&, Texture2D*) { files.addSearchPath(narrow.path(), true); },
         2,
         false},
        {"resource root set",
         {},
         [&](TextureCache&, Texture2D*) { files.setResourceRoot(narrow.path()); },
         2,
         false},
        {"a file appears in front and the lookups are purged",
         {narrow.path() + "later", wide.path()},
         [&](TextureCache&, Texture2D*) {
             // The first search path names a folder that does not exist yet, so the earlier lookup
             // fell through to the wide one. After the purge the new file in front has to win.
             std::filesystem::create_directories(narrow.path() + "later");
             writePngAt(narrow.path() + "later/pic.png", 2, 2, {0, 0, 255, 255});
             files.purgeCachedEntries();
         },
         2,
         false},
        {"the file found is removed",
         {wide.path(), narrow.path()},
         [&](TextureCache&, Texture2D*) { files.removeFile(wide.path() + "pic.png"); },
         2,
         false},
        {"the only file is removed",
         {wide.path()},
         [&](TextureCache&, Texture2D*) { files.removeFile(wide.path() + "pic.png"); },
         0,
         false},
        {"the texture removed by name",
         {wide.path()},
         [](TextureCache& cache, Texture2D*) { cache.removeTextureForKey("pic.png"); },
         4,
         false},
        {"the texture removed",
         {wide.path()},
         [](TextureCache& cache, Texture2D* first) { cache.removeTexture(first); },
         4,
         false},
        {"every texture removed",
         {wide.path()},
         [](TextureCache& cache, Texture2D*) { cache.removeAllTextures(); },
         4,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Cases delete files and change paths, so each round rebuilds everything: both pictures,
        // the root and search paths, and an empty cache. The "later" folder must go too, or its
        // case would find the file from the start.
        writePngAt(wide.path() + "pic.png", 4, 2, {255, 0, 0, 255});
        writePngAt(wide.path() + "other.png", 1, 1, {0, 255, 0, 255});
        writePngAt(narrow.path() + "pic.png", 2, 2, {0, 0, 255, 255});
        std::filesystem::remove_all(narrow.path() + "later");
        files.setResourceRoot(wide.path());
        files.setSearchPaths(c.searchPaths);
        cache().removeAllTextures();
        RefPtr<Texture2D> first(cache().addImage("pic.png"));  // held: a new texture cannot take its address
        ASSERT_NE(first.get(), nullptr);
        // The repeat makes sure a remembered answer is in use before the change is applied.
        ASSERT_EQ(cache().addImage("pic.png"), first.get());
        c.apply(cache(), first.get());
        Texture2D* again = cache().addImage("pic.png");
        // When nothing can be loaded, again is null and differs from first, so sameTexture is
        // false and the width is taken as 0.
        EXPECT_EQ(again == first.get(), c.sameTexture);
        EXPECT_EQ(again ? again->getPixelsWide() : 0, c.width);
    }
}

TEST_F(TextureCacheTest, ANameAskedAgainAfterUnusedTexturesWentIsLoadedAgain) {
    // Nothing holds the texture, so the clean-up destroys it and a remembered pointer would
    // dangle. The new one may land at the old address, so width and count are checked instead of
    // identity.
    ASSERT_NE(cache().addImage("red.png"), nullptr);
    cache().removeUnusedTextures();
    ASSERT_EQ(cache().getTextureCount(), 0u);
    Texture2D* again = cache().addImage("red.png");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getPixelsWide(), 4);
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainThreadAndMergesRequests) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> loaded;
    std::vector<std::string> failed;
    bool onMain = true;
    auto onLoaded = [&](Texture2D* texture) {
        // Accumulates over the calls, so a single callback on another thread leaves it false.
        onMain = onMain && std::this_thread::get_id() == mainThread;
        loaded.push_back(texture);
    };
    auto onFailed = [&](const std::string& path) { failed.push_back(path); };
    cache().addImageAsync("red.png", onLoaded, onFailed);
    cache().addImageAsync("red.png", onLoaded, onFailed);
    cache().addImageAsync("broken.png", onLoaded, onFailed);
    cache().addImageAsync("missing.png", onLoaded, onFailed);
    EXPECT_TRUE(loaded.empty()) << "never called back before a frame runs";
    // Waits for all four callbacks, which also matters because they write to locals of this test
    // by reference.
    ASSERT_TRUE(runUntil([&] { return loaded.size() == 2 && failed.size() == 2; }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(loaded[0], loaded[1]);
    EXPECT_EQ(loaded[0], cache().getTextureForKey("red.png"));
    // Failures come in the order they are reported, not asked: missing.png precedes broken.png
    // although it was requested after it.
    EXPECT_EQ(failed, (std::vector<std::string>{"missing.png", "broken.png"}));
}

TEST_F(TextureCacheTest, AsyncDecodeUsesThePremultiplySwitchAsItWasWhenAsked) {
    Image::setPNGPremultipliedAlphaEnabled(false);
    Texture2D* result = nullptr;
    cache().addImageAsync("half.png", [&](Texture2D* texture) { result = texture; });
    // The switch is flipped back before any frame has run. The load must still use the value from
    // the moment of the request, so the result is not premultiplied.
    Image::setPNGPremultipliedAlphaEnabled(true);
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }));
    EXPECT_FALSE(result->hasPremultipliedAlpha());
}

TEST_F(TextureCacheTest, DestroyingTheCacheWithLoadsPendingIsSafe) {
    bool called = false;
    cache().addImageAsync("red.png", [&](Texture2D*) { called = true; });
    Director::destroyInstance();
    // Gives a load still under way time to finish after its cache is gone. The frame that follows
    // runs on a new director and would deliver any callback left in a queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace enginetest

/*
 * Queues scene files and skeleton pairs on the preloader, runs frames while its threads work, and
 * checks what the requester is told, in what order and on which thread. The fixture gathers
 * everything in one list: event listeners add the start and complete notifications, and the
 * callback passed by its queue helper adds the callbacks. A typical test writes its input files,
 * queues them, runs frames until nothing is pending, and then reads the list and the texture and
 * skeleton caches. The preloader and the skeleton cache are singletons shared by the tests, so
 * work in flight has to be finished before a test ends.
 */
#include "framework/scene/KQLayerJsonPreload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/framework/scene/KQSkeletonFixture.h"

namespace {

using engine::Color4B;

/// One thing the requester saw, in the order it saw it.
struct Seen {
    std::string what;  ///< "start", "callback" or "complete"
    void* userData;
    std::string file;  ///< the callback's file
    int taskCount;     ///< getTaskCount() when it was seen
    // Compared with the test's own thread, to show that notifications and callbacks arrive from
    // the frames and not from a worker.
    std::thread::id thread;
};

// The preloader with a director that draws (pictures become textures), the doll skeleton in the
// test's folder, and a record of both notifications.
class KQLayerJsonPreloadTest : public kqtest::SkeletonDrawTest {
protected:
    void SetUp() override {
        kqtest::SkeletonDrawTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // asked for here before the director is used.
        if (IsSkipped() || HasFatalFailure()) return;
        const std::pair<const char*, const char*> notifications[] = {
            {"AsyncPreloadStartNotification", "start"}, {"AsyncPreloadCompleteNotification", "complete"}};
        for (const auto& [name, what] : notifications) {
            // The init capture gives each listener its own copy of the word: before C++20 a
            // structured binding cannot be captured by name, and the loop variables are gone when
            // an event arrives.
            director()->getEventDispatcher()->addCustomEventListener(
                name, [this, kind = std::string(what)](engine::EventCustom* event) {
                    // The notification is recorded without a file name. The task count is read
                    // during the dispatch, so it shows the count at that very moment.
                    seen.push_back({kind, event->getUserData(), "", preloader().getTaskCount(),
                                    std::this_thread::get_id()});
                });
        }
    }
    // Waiting comes before the base teardown because it runs frames through the director. A failed
    // wait only leaves runUntilDone, so the base teardown still follows.
    void TearDown() override {
        // The preloader outlives the director: leave it with nothing in flight.
        if (!IsSkipped()) runUntilDone();
        kqtest::SkeletonDrawTest::TearDown();
    }

    static KQLayerJsonPreload& preloader() { return *KQLayerJsonPreload::getInstance(); }

    // Written files and texture lookups both go through this function, so the path a scene names
    // is also the key that texture() asks for.
    std::string path(const std::string& name) const { return writablePath() + name; }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before a worker can open it.
        std::ofstream(path(name), std::ios::binary) << text;
    }
    void writePicture(const std::string& name, int width, int height, Color4B color) {
        // A failed assertion here leaves only this helper; the calling test goes on without the
        // picture.
        ASSERT_TRUE(
            enginetest::writeTestPng(path(name), width, height, std::vector<Color4B>(width * height, color)));
    }
    // The path is pasted in without JSON escaping, so names must not hold quotes or backslashes.
    std::string file(const std::string& name) const { return R"({"Path": ")" + path(name) + R"("})"; }
    // Gives one node object without a trailing comma; callers join several with ", " before
    // scene2x wraps them.
    std::string sprite(const std::string& picture) const {
        return R"({"ctype": "SpriteObjectData", "FileData": )" + file(picture) + "}";
    }
    // A node that refers to another scene file, which the preloader turns into a further request.
    std::string nested(const std::string& scene) const {
        return R"({"ctype": "ProjectNodeObjectData", "FileData": )" + file(scene) + "}";
    }

    /// Queues a scene file whose callback is recorded.
    void queue(const std::string& name, void* userData) {
        // The callback captures the fixture, so the fixture must outlive the request; the wait in
        // TearDown keeps that true even when a test stops early.
        preloader().asyncPreload(path(name).c_str(), userData, [this](std::string done, void* data) {
            seen.push_back({"callback", data, done, preloader().getTaskCount(), std::this_thread::get_id()});
        });
    }

    int count(const std::string& what) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Seen& s : seen) n += s.what == what;
        return n;
    }
    // The task count alone is not enough: it reaches 0 while a parsed file still waits for its
    // callback. Starts equal to completes covers that last stretch, and the task count covers
    // requests queued but not yet started.
    bool done() const { return preloader().getTaskCount() == 0 && count("start") == count("complete"); }
    /// Runs frames, the workers working in real time meanwhile, until every started request is done.
    void runUntilDone() {
        // The limit is in real time because the workers' progress does not depend on the number of
        // frames.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            advance(1);
            // The pause leaves the workers time to run; without it the loop would mostly spin
            // through frames with nothing new to collect.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done()) << "preloading did not finish";
    }
    // The preloader's step is expected to be scheduled while tasks are counted and to be
    // unscheduled once the count is 0.
    bool stepScheduled() const { return director()->getScheduler()->isUpdateScheduled(&preloader()); }
    engine::TextureCache& textures() const { return *director()->getTextureCache(); }
    // Looks in the cache without loading, so null means that no request has made this texture.
    engine::Texture2D* texture(const std::string& name) const {
        return textures().getTextureForKey(path(name));
    }

    // Filled without a lock, which holds only because entries are added on the test's own thread;
    // the first test checks that thread for each entry.
    std::vector<Seen> seen;
};

// Mixes good, broken and missing input in one batch: each request must start and complete once,
// failures included, and each usable picture must end up as a texture.
TEST_F(KQLayerJsonPreloadTest, LoadsABatchOfScenesWhileTheFramesRun) {
    // The sizes differ from picture to picture, so the later width and height checks also show
    // that each key got its own image.
    writePicture("red.png", 2, 2, Color4B::RED);
    writePicture("green.png", 4, 2, Color4B::GREEN);
    writePicture("blue.png", 2, 4, Color4B::BLUE);
    writePicture("frame.png", 1, 1, Color4B::WHITE);
    writePicture("nested.png", 3, 3, Color4B::RED);
    writePicture("sheet.png", 8, 8, Color4B::GREEN);
    writePicture("unused.png", 5, 5, Color4B::BLUE);
    write("broken.png", "not a picture");
    // a: pictures, a skeleton, a timeline picture, a nested file and a missing nested file.
    write("a.json",
          kqtest::scene2x(sprite("red.png") + R"(, {"ctype": "ButtonObjectData", "NormalFileData": )" +
                              file("green.png") + R"(, "PressedFileData": )" + file("blue.png") +
                              R"(, "DisabledFileData": )" + file("gone.png") +
                              R"(}, {"ctype": "ZDSpineObjectData", "JsonFile": )" + file("doll.json") +
                              "}, " + nested("b.json") + ", " + nested("missing.json"),
                          kqtest::animation2x(10, R"({"Property": "FileData", "Frames": [{"TextureFile": )" +
                                                      file("frame.png") + "}]}")));
    // b nests a, which nested it, and itself.
    write("b.json",
          kqtest::scene2x(sprite("red.png") + ", " + sprite("nested.png") + ", " + sprite("broken.png") +
                          ", " + nested("a.json") + ", " + nested("b.json")));
    // c, a 1.x file: its sheet picture and the skeleton, not the image view's own picture.
    write("c.json", R"({"textures": ["sheet.plist"], "texturesPng": ["sheet.png"], "widgetTree":
        {"classname": "Panel", "options": {}, "children": [
            {"classname": "ImageView", "options": {"fileNameData": {"path": ")" +
                        path("unused.png") + R"("}}},
            {"classname": "ZDSpineView", "options": {"customProperty":
                "{\"JsonFile\": \")" +
                        doll.json + R"(\", \"AtlasFile\": \")" + doll.atlas + R"(\"}"}}]}})");
    // This file exists but does not parse, while gone.json below is never written: two ways to
    // fail that must both still reach the callback.
    write("bad.json", "{ not json");

    // Only the addresses matter: they serve as user data that tells the requests apart. The values
    // are never read.
    int a = 0, c = 0, bad = 0, gone = 0;
    queue("a.json", &a);
    queue("c.json", &c);
    // Requests are counted as soon as they are queued, before a frame has run.
    EXPECT_EQ(preloader().getTaskCount(), 2);
    EXPECT_TRUE(stepScheduled());
    // Lets the first two requests get going, so that the next two join a preloader already at
    // work.
    advance(2);
    queue("bad.json", &bad);
    queue("gone.json", &gone);
    runUntilDone();

    // Four requests and two nested files (b, missing.json); what b nests was queued already.
    EXPECT_EQ(count("start"), 6);
    EXPECT_EQ(count("complete"), 6);
    // The two nested requests have no callback of their own, so there are 6 completes but 4
    // callbacks.
    EXPECT_EQ(count("callback"), 4);
    EXPECT_FALSE(stepScheduled());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].thread, std::this_thread::get_id());
        if (seen[i].what != "callback") continue;
        // The callback, with the file as queued, and right after it the complete notification.
        const std::pair<const void*, const char*> requests[] = {
            {&a, "a.json"}, {&c, "c.json"}, {&bad, "bad.json"}, {&gone, "gone.json"}};
        // Finds the request by its user data; the file handed back must be the path as queued,
        // also for the two that failed.
        for (const auto& [userData, name] : requests) {
            if (seen[i].userData == userData) {
                EXPECT_EQ(seen[i].file, path(name));
            }
        }
        // Guards the index: a callback as the last entry would mean that its complete notification
        // never came.
        ASSERT_LT(i + 1, seen.size());
        EXPECT_EQ(seen[i + 1].what, "complete");
        EXPECT_EQ(seen[i + 1].userData, seen[i].userData);
    }
    // Null stands for the nested requests, which are started without the requester's user data.
    for (void* userData : {static_cast<void*>(&a), static_cast<void*>(&c), static_cast<void*>(&bad),
                           static_cast<void*>(&gone), static_cast<void*>(nullptr)}) {
        int starts = 0, completes = 0;
        for (const Seen& s : seen) {
            starts += s.what == "start" && s.userData == userData;
            completes += s.what == "complete" && s.userData == userData;
            // Checked after each entry, so a complete seen before its start fails even if the
            // totals agree in the end.
            EXPECT_LE(completes, starts);
        }
        // Four requests with one start each and two nested ones under null give the 6 counted
        // above.
        EXPECT_EQ(starts, userData ? 1 : 2);
        EXPECT_EQ(completes, starts);
    }
    EXPECT_TRUE(engine::Log::contains("read json file failed: " + path("gone.json")));
    EXPECT_TRUE(engine::Log::contains("read json file failed: " + path("missing.json")));
    // Only the path is looked for, so the wording of the parse error stays free.
    EXPECT_TRUE(engine::Log::contains(path("bad.json")));

    // The pictures are textures now, as a synchronous load would make them: loading them again
    // finds them in the cache.
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"red.png", 2, 2},    {"green.png", 4, 2}, {"blue.png", 2, 4},  {"frame.png", 1, 1},
                    {"nested.png", 3, 3}, {"sheet.png", 8, 8}, {"doll.png", 32, 16}};
    // Taken before the pictures are asked for again; an unchanged count afterwards proves that
    // addImage loaded nothing new.
    const size_t loaded = textures().getTextureCount();
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        engine::Texture2D* preloaded = texture(picture.name);
        ASSERT_NE(preloaded, nullptr);
        EXPECT_EQ(preloaded->getPixelsWide(), picture.width);
        EXPECT_EQ(preloaded->getPixelsHigh(), picture.height);
        EXPECT_EQ(textures().addImage(path(picture.name)), preloaded);
    }
    EXPECT_EQ(textures().getTextureCount(), loaded);
    // Neither the picture named only by the 1.x image view nor the file that is no picture may
    // leave an entry behind.
    EXPECT_EQ(texture("unused.png"), nullptr);
    EXPECT_EQ(texture("broken.png"), nullptr);

    // The skeleton data equals a synchronous load of the same files, its page on the cached texture.
    KQSkeletonData* preloaded = KQSkeletonDataCache::getInstance()->getSkeletonData(doll.json.c_str());
    ASSERT_NE(preloaded, nullptr);
    // A second set of doll files under other paths forces a real synchronous load; the same paths
    // would only give back the preloaded entry.
    const kqtest::DollFiles other = kqtest::writeDoll(writablePath(), "other");
    KQSkeletonData* synchronous =
        KQSkeletonDataCache::getInstance()->addSkeletonData(other.json.c_str(), other.atlas.c_str());
    ASSERT_NE(synchronous, nullptr);
    const engine::skeleton::SkeletonData& p = *preloaded->getSkeletonData();
    const engine::skeleton::SkeletonData& s = *synchronous->getSkeletonData();
    // The sizes must match before the loops below, which index both skeletons with the same
    // counter.
    ASSERT_EQ(p.getBones().size(), s.getBones().size());
    ASSERT_EQ(p.getSlots().size(), s.getSlots().size());
    ASSERT_EQ(p.getAnimations().size(), s.getAnimations().size());
    for (size_t i = 0; i < p.getSlots().size(); ++i) EXPECT_EQ(p.getSlots()[i]->name, s.getSlots()[i]->name);
    for (size_t i = 0; i < p.getAnimations().size(); ++i) {
        EXPECT_EQ(p.getAnimations()[i]->getName(), s.getAnimations()[i]->getName());
        // Exact equality is intended: both loads parse the same numbers, so the durations may not
        // differ at all.
        EXPECT_EQ(p.getAnimations()[i]->getDuration(), s.getAnimations()[i]->getDuration());
    }
    const auto& page = *preloaded->getAtlas()->getPages().front();
    EXPECT_EQ(page.texture.get(), texture("doll.png"));
    // Both atlases share one page texture, so the synchronous load reused the preloaded picture
    // instead of adding a second.
    EXPECT_EQ(synchronous->getAtlas()->getPages().front()->texture.get(), page.texture.get());
}

// Compares texture counts: a synchronous build sets the expected number, preloading must reach it
// alone, and building the scene afterwards must not raise it.
TEST_F(KQLayerJsonPreloadTest, ScenesBuiltAfterPreloadingLoadNothingMore) {
    writePicture("red.png", 2, 2, Color4B::RED);
    writePicture("green.png", 4, 2, Color4B::GREEN);
    writePicture("blue.png", 2, 4, Color4B::BLUE);
    write("inner.json", kqtest::scene2x(sprite("blue.png")));
    write("outer.json",
          kqtest::scene2x(sprite("red.png") +
                          R"(, {"ctype": "ButtonObjectData", "Name": "button", "NormalFileData": )" +
                          file("green.png") + R"(, "PressedFileData": )" + file("red.png") +
                          R"(}, {"ctype": "ZDSpineObjectData", "Name": "doll", "JsonFile": )" +
                          file("doll.json") + "}, " + nested("inner.json")));
    write("old.json",
          R"({"widgetTree": {"classname": "Panel", "options": {"classname": "Panel"}, "children": [
        {"classname": "ImageView", "options": {"classname": "ImageView", "fileNameData": {"path": ")" +
              path("green.png") + R"("}}},
        {"classname": "ZDSpineView", "options": {"classname": "ZDSpineView", "name": "doll", "customProperty":
            "{\"JsonFile\": \")" +
              doll.json + R"(\", \"AtlasFile\": \")" + doll.atlas + R"(\"}"}}]}})");
    for (const char* scene : {"outer.json", "old.json"}) {
        SCOPED_TRACE(scene);
        // Both caches are emptied for each scene, or what the first scene loaded would hide a gap
        // in the second.
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        textures().removeAllTextures();
        // What a synchronous build loads by itself.
        const size_t placeholder = textures().addImage("base/none.png") ? 1 : 0;
        engine::RefPtr<KQLayerJson> synchronous(KQLayerJson::create(path(scene).c_str()));
        ASSERT_TRUE(synchronous);
        const size_t synchronousTextures = textures().getTextureCount();
        // Dropping this reference does not free the layer yet, since create() also left one in the
        // autorelease pool. The drain releases that one, so the old layer no longer holds on to
        // what it loaded.
        synchronous.reset();
        engine::AutoreleasePool::instance().drain();
        KQSkeletonDataCache::getInstance()->removeAllSkeletonData();
        textures().removeAllTextures();
        // The placeholder is loaded ahead in both measurements and must succeed or fail as before,
        // or the two counts would differ for a reason unrelated to preloading.
        ASSERT_EQ(textures().addImage("base/none.png") != nullptr, placeholder == 1);

        queue(scene, nullptr);
        runUntilDone();
        // Equality rules out both a picture that was missed and one loaded needlessly.
        EXPECT_EQ(textures().getTextureCount(), synchronousTextures);
        KQSkeletonData* preloaded = KQSkeletonDataCache::getInstance()->getSkeletonData(doll.json.c_str());
        ASSERT_NE(preloaded, nullptr);
        engine::RefPtr<KQLayerJson> layer(KQLayerJson::create(path(scene).c_str()));
        ASSERT_TRUE(layer);
        EXPECT_EQ(textures().getTextureCount(), synchronousTextures);  // everything was there already
        ASSERT_NE(layer->getSubSkeleton("doll"), nullptr);
        // The same holder object, not merely equal data: the built layer took the skeleton from
        // the cache.
        EXPECT_EQ(layer->getSubSkeleton("doll")->getSkeletonDataHolder(), preloaded);
    }
}

// Follows nested files through the task counts, and shows that a file nested twice within one
// request is loaded once for it.
TEST_F(KQLayerJsonPreloadTest, NestedFilesAreRequestsOfTheirOwn) {
    write("outer.json", kqtest::scene2x(nested("one.json") + ", " + nested("two.json")));
    write("one.json", kqtest::scene2x(""));
    write("two.json", kqtest::scene2x(nested("one.json")));  // queued already for this request
    int outer = 0;
    queue("outer.json", &outer);
    // The nested files are not known until outer.json has been parsed, so only the outer request
    // counts here.
    EXPECT_EQ(preloader().getTaskCount(), 1);
    runUntilDone();

    // The start notification goes out before its own request is counted: outer sees 0, one.json
    // sees outer and so 1, two.json sees both and so 2.
    std::vector<int> countsAtStart;
    for (const Seen& s : seen)
        if (s.what == "start") countsAtStart.push_back(s.taskCount);
    // Both nested files are queued before the outer result stops counting: 1, 2, 3.
    EXPECT_EQ(countsAtStart, (std::vector<int>{0, 1, 2}));
    // outer, one and two; the second mention of one.json inside two.json adds no fourth request.
    EXPECT_EQ(count("complete"), 3);
    EXPECT_EQ(preloader().getTaskCount(), 0);
    EXPECT_FALSE(stepScheduled());

    // The same file queued again is a new request: its nested files come again too.
    seen.clear();
    queue("outer.json", &outer);
    runUntilDone();
    EXPECT_EQ(count("start"), 3);
}

// Pins down the gap between the task count reaching 0 and the callback, which is exactly one frame
// when there are no pictures to wait for.
TEST_F(KQLayerJsonPreloadTest, AnEmptySceneCompletesOnTheFrameAfterItIsTaken) {
    write("empty.json", kqtest::scene2x(""));
    int user = 0;
    queue("empty.json", &user);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Written out instead of calling runUntilDone, which would run on past the state to be
    // examined: count 0 and callback still owed.
    while (preloader().getTaskCount() > 0 && std::chrono::steady_clock::now() < limit) {
        advance(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(preloader().getTaskCount(), 0);  // taken in the last frame
    // The step is already unscheduled here, so the callback due in the next frame cannot depend on
    // it.
    EXPECT_FALSE(stepScheduled());
    EXPECT_EQ(count("callback"), 0);
    advance(1);
    EXPECT_EQ(count("callback"), 1);
    EXPECT_EQ(count("complete"), 1);
    // More frames must not deliver the same callback again.
    advance(3);
    EXPECT_EQ(count("callback"), 1);
    EXPECT_EQ(count("complete"), 1);
}

// With the threads idle before each frame, timing depends on frames alone, so a second round must
// repeat the first exactly.
TEST_F(KQLayerJsonPreloadTest, WaitingForTheLoadingThreadsBeforeEachFrameFinishesEachLoadAtTheSameFrame) {
    // Two rounds of the same three scenes (their own files and pictures each round, so nothing is
    // cached): the frame each one is called back at, and the order, are the same in both.
    auto round = [this](const std::string& prefix) {
        for (const char* name : {"a", "b", "c"}) {
            writePicture(prefix + name + ".png", 4, 4, Color4B::RED);
            writePicture(prefix + name + "2.png", 2, 2, Color4B::GREEN);
        }
        write(prefix + "a.json", kqtest::scene2x(sprite(prefix + "a.png")));
        write(prefix + "b.json", kqtest::scene2x(sprite(prefix + "b.png") + ", " + sprite(prefix + "b2.png") +
                                                 ", " + nested(prefix + "c.json")));
        write(prefix + "c.json",
              kqtest::scene2x(sprite(prefix + "c.png") + ", " + sprite(prefix + "c2.png")));
        seen.clear();
        // Queued out of alphabetical order, with c both queued here and nested in b, so the result
        // reflects how requests are handled and not how files are named.
        for (const char* name : {"b", "a", "c"}) queue(prefix + name + ".json", nullptr);
        std::vector<std::pair<std::string, int>> calledBack;
        // The cap of 120 frames makes a stuck request end in a failure instead of an endless loop.
        for (int frame = 1; frame <= 120 && !done(); ++frame) {
            // Once the workers and the texture loader have both finished, the frame finds the same
            // results ready in each round, however fast the threads were.
            preloader().waitForWorkers();
            textures().waitForLoaderThread();
            const size_t before = seen.size();
            advance(1);
            // Looks only at entries added in this frame. Cutting off the folder and prefix turns
            // "first_b.json" into "b.json", so that both rounds can be compared.
            for (size_t i = before; i < seen.size(); ++i)
                if (seen[i].what == "callback")
                    calledBack.emplace_back(seen[i].file.substr(path(prefix).size()), frame);
        }
        EXPECT_TRUE(done()) << "round " << prefix;
        return calledBack;
    };
    const auto first = round("first_");
    // The c nested in b runs without a callback, so three callbacks are expected, not four.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].first, "b.json");
    // Compares names, order and frame numbers in one go.
    EXPECT_EQ(round("second_"), first);
}

// Queues from inside a callback, at a point where the step is already unscheduled, so the new
// request has to schedule it again.
TEST_F(KQLayerJsonPreloadTest, ARequestQueuedFromACallbackIsProcessed) {
    writePicture("red.png", 2, 2, Color4B::RED);
    write("first.json", kqtest::scene2x(sprite("red.png")));
    write("second.json", kqtest::scene2x(""));
    int first = 0, second = 0;
    // Starts at a value no count can have, so the 0 expected later also proves that the callback
    // ran.
    int countInCallback = -1;
    // Captures locals by reference, which is why the requests have to finish before the test body
    // ends.
    preloader().asyncPreload(path("first.json").c_str(), &first, [&](std::string, void*) {
        countInCallback = preloader().getTaskCount();
        queue("second.json", &second);
    });
    runUntilDone();
    EXPECT_EQ(countInCallback, 0);  // the step had stopped
    // Only the second request was queued through the recording helper; the first one's callback
    // adds no entry.
    ASSERT_EQ(count("callback"), 1);
    EXPECT_EQ(seen.back().what, "complete");
    EXPECT_EQ(seen.back().userData, &second);
    EXPECT_FALSE(stepScheduled());
}

// Skeleton pairs go through the same requests as scenes, so the same notifications and the same
// wait apply.
TEST_F(KQLayerJsonPreloadTest, SkeletonPairsLoadInTheBackground) {
    struct Call {
        std::string json, atlas;
        void* userData;
        // Both are worked out inside the callback, so they describe the caches at that moment and
        // not after the test has run on.
        bool cached, pageTextured;
    };
    std::vector<Call> calls;
    const auto record = [&](std::string json, std::string atlas, void* userData) {
        KQSkeletonData* data = KQSkeletonDataCache::getInstance()->getSkeletonData(json.c_str());
        calls.push_back({json, atlas, userData, data != nullptr,
                         data && data->getAtlas()->getPages().front()->texture.get() == texture("doll.png")});
    };
    const kqtest::DollFiles other = kqtest::writeDoll(writablePath(), "other");
    // Neither file is written, so this pair must fail yet still call back.
    const std::string ghost = path("ghost.json"), missingAtlas = path("missing.atlas");
    int user = 0;
    KQSkeletonDataCache& cache = *KQSkeletonDataCache::getInstance();
    cache.addSkeletonDataAsync(doll.json.c_str(), doll.atlas.c_str(), &user, record);
    cache.addSkeletonDataAsync(ghost.c_str(), missingAtlas.c_str(), nullptr, record);
    cache.addSkeletonDataAsync(other.json.c_str(), other.atlas.c_str(), nullptr, nullptr);
    // Queueing must not load on the spot; the entry appears only after frames have run.
    EXPECT_EQ(cache.getSkeletonData(doll.json.c_str()), nullptr);
    runUntilDone();

    // The third pair has no callback. The order of the two calls is left open, so the loop tells
    // them apart by user data.
    ASSERT_EQ(calls.size(), 2u);
    for (const Call& call : calls) {
        if (call.userData == &user) {
            EXPECT_EQ(call.json, doll.json);
            EXPECT_EQ(call.atlas, doll.atlas);
            EXPECT_TRUE(call.cached);
            EXPECT_TRUE(call.pageTextured);  // given on the main thread before the callback
        } else {
            EXPECT_EQ(call.json, ghost);
            EXPECT_EQ(call.atlas, missingAtlas);
            EXPECT_FALSE(call.cached);
        }
    }
    EXPECT_EQ(kqtest::countKQLogLines("create spine atlas failed: " + ghost + ", " + missingAtlas), 1);
    EXPECT_NE(cache.getSkeletonData(other.json.c_str()), nullptr);  // loaded without a callback
    EXPECT_EQ(count("start"), 3);
    EXPECT_EQ(count("complete"), 3);
}

// Cancels picture loads between the request for them and their arrival; the request must still
// complete, and the preloader must stay usable.
TEST_F(KQLayerJsonPreloadTest, ARequestWhosePictureLoadsWereDroppedCompletesAndOthersFollow) {
    writePicture("red.png", 2, 2, Color4B::RED);
    writePicture("green.png", 4, 2, Color4B::GREEN);
    write("pictures.json", kqtest::scene2x(sprite("red.png") + ", " + sprite("green.png")));
    write("after.json", kqtest::scene2x(sprite("green.png")));
    int dropped = 0, after = 0;
    queue("pictures.json", &dropped);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The frame that takes the parsed file asks for its pictures; they arrive in a later frame.
    while (preloader().getTaskCount() > 0 && std::chrono::steady_clock::now() < limit) {
        advance(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(preloader().getTaskCount(), 0);
    // Together with the count of 0 this fixes the state to be tested: file parsed, pictures asked
    // for, none delivered.
    ASSERT_EQ(count("callback"), 0);
    // Drops the pending picture loads, so nothing is left that could complete the request by
    // arriving.
    textures().unbindAllImageAsync();
    advance(1);
    EXPECT_EQ(count("callback"), 1);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_TRUE(engine::Log::contains("were dropped; 2 of 2 pictures are missing"));
    EXPECT_EQ(texture("red.png"), nullptr);

    queue("after.json", &after);
    runUntilDone();
    ASSERT_EQ(count("callback"), 2);
    EXPECT_EQ(seen.back().userData, &after);
    // green.png was among the dropped pictures, so this shows that a dropped load can be asked for
    // again.
    EXPECT_NE(texture("green.png"), nullptr);
}

// Ends a process while workers still have plenty to do; the process must exit with code 0 and not
// crash.
TEST_F(KQLayerJsonPreloadTest, WorkersStopBeforeStaticObjectsAreDestroyedAtExit) {
    // Files named relative to the search paths keep the workers reading the file utilities' folders
    // while the program exits.
    std::string sprites;
    // Names p0.png to p399.png, none of which is written, so each one is a lookup that finds
    // nothing.
    for (int i = 0; i < 400; ++i) {
        sprites += std::string(i ? ", " : "") + R"({"ctype": "SpriteObjectData", "FileData": {"Path": "p)" +
                   std::to_string(i) + R"(.png"}})";
    }
    write("many.json", kqtest::scene2x(sprites));
    engine::FileUtils::instance().addSearchPath(writablePath());
    // This style starts the program afresh for the child process instead of going on from a bare
    // fork, which would copy only the calling thread and not the workers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 200 requests of 400 pictures each keep the workers busy well into exit. std::exit destroys
    // static objects, so a worker that still used one could end the child by a signal, which does
    // not count as exit code 0.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 200; ++i) preloader().asyncPreload("many.json", nullptr, nullptr);
            // What the test made goes first, so that the leak checker looks only at what exit leaves.
            engine::Director::destroyInstance();
            engine::AutoreleasePool::instance().drain();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

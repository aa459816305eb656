/*
 * Checks how skeleton data is shared, counted and dropped by the one cache that nodes load
 * through. Holders are stored under their JSON path, and reference counts tell who still uses
 * them: one for the cache and one for each node. The tests follow a holder from loading through
 * the different ways of removal, then look at failed loads and at two threads loading the same
 * path at once. The cache is shared by the whole process, so the counts depend on the base fixture
 * emptying it around each test.
 */
#include "framework/scene/KQSkeletonDataCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/skeleton/Atlas.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonTextureLoader.h"
#include "tests/framework/scene/KQSkeletonFixture.h"

namespace {

using kqtest::countKQLogLines;

class KQSkeletonDataCacheTest : public kqtest::SkeletonTest {
protected:
    KQSkeletonDataCache& cache() { return *KQSkeletonDataCache::getInstance(); }
};

TEST_F(KQSkeletonDataCacheTest, LoadsAPathOnceAndSharesItsHolder) {
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), nullptr);  // never loads
    KQSkeletonData* first = cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getSkeletonData(), nullptr);
    ASSERT_NE(first->getAtlas(), nullptr);
    EXPECT_NE(first->getSkeletonData()->findAnimation("walk"), nullptr);
    // The returned pointer brings no reference for the caller; it stays valid while the cache or a
    // node holds the entry.
    EXPECT_EQ(first->getReferenceCount(), 1u);  // the cache's

    // Another atlas path on the second call still gives the cached holder.
    EXPECT_EQ(cache().addSkeletonData(doll.json.c_str(), "no/such.atlas"), first);
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), first);

    // Two nodes of one JSON path share one data set and one atlas; the paths of the nodes stay empty.
    KQSkeletonAnimation* a = KQSkeletonAnimation::createWithFile(doll.base.c_str(), 1);
    // Asking for scale 2 does not lead to a second data set: the path is already cached, and b
    // shares what was read before.
    KQSkeletonAnimation* b = KQSkeletonAnimation::createWithFile(doll.json.c_str(), doll.atlas.c_str(), 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getSkeletonDataHolder(), first);
    EXPECT_EQ(b->getSkeletonData(), a->getSkeletonData());
    EXPECT_FALSE(a->isOwnsSkeletonData());
    EXPECT_EQ(a->getSkeletonDataFile(), "");
    EXPECT_EQ(a->getAtlasFile(), "");
    // The cache, a and b hold one reference each.
    EXPECT_EQ(first->getReferenceCount(), 3u);
}

// An entry is unused when the cache's reference is the only one left. A second doll under another
// JSON path gives the removal something to drop while the first is in use.
TEST_F(KQSkeletonDataCacheTest, RemovesUnusedHoldersOnly) {
    const kqtest::DollFiles other = kqtest::writeDoll(writablePath(), "other");
    KQSkeletonData* used = cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str());
    ASSERT_TRUE(used && cache().addSkeletonData(other.json.c_str(), other.atlas.c_str()));
    {
        engine::RefPtr<KQSkeletonAnimation> node(KQSkeletonAnimation::createWithData(used));
        // Takes the pool's reference away, so that the node dies at the end of this block.
        // Otherwise it would still keep its holder, and the last removal would find the entry in
        // use.
        engine::AutoreleasePool::instance().drain();
        cache().removeUnusedSkeletonData();
        EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), used);
        EXPECT_EQ(cache().getSkeletonData(other.json.c_str()), nullptr);
        EXPECT_EQ(used->getReferenceCount(), 2u);
    }
    cache().removeUnusedSkeletonData();
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), nullptr);
}

TEST_F(KQSkeletonDataCacheTest, RemoveReleasesTheEntryWhileNodesKeepTheirHolder) {
    KQSkeletonData* holder = cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str());
    ASSERT_NE(holder, nullptr);
    engine::WeakPtr<KQSkeletonData> watch(holder);
    engine::RefPtr<KQSkeletonAnimation> node(KQSkeletonAnimation::createWithData(holder));
    // Unlike removeUnusedSkeletonData, this drops the entry although a node uses it. The node's
    // own reference keeps the holder alive, and an unknown path is ignored.
    cache().removeSkeletonData(doll.json.c_str());
    cache().removeSkeletonData("never/loaded.json");
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), nullptr);
    EXPECT_TRUE(watch);
    node->update(0.1f);  // the data lives on with the node
    node.reset();
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(watch);

    ASSERT_TRUE(cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str()));
    cache().removeAllSkeletonData();
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), nullptr);
}

TEST_F(KQSkeletonDataCacheTest, LoadingFailuresAreLoggedAndLeaveTheMapAlone) {
    const std::string missingAtlas = writablePath() + "missing.atlas";
    EXPECT_EQ(cache().addSkeletonData(doll.json.c_str(), missingAtlas.c_str()), nullptr);
    EXPECT_EQ(countKQLogLines("create spine atlas failed: " + doll.json + ", " + missingAtlas), 1);
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), nullptr);

    const std::string broken = writablePath() + "broken.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. The text is valid JSON, but a bone names a parent that does not exist.
    std::ofstream(broken) << R"({ "bones": [ { "name": "root" }, { "name": "leg", "parent": "nobody" } ] })";
    // Leaves out the lines of the first failure, so the counts below belong to the broken JSON
    // alone.
    engine::Log::clearCaptured();
    EXPECT_EQ(cache().addSkeletonData(broken.c_str(), doll.atlas.c_str()), nullptr);
    int errorLines = 0;
    const std::string errorTail = ", " + broken + ", " + doll.atlas;
    // The middle of the line is the reader's own error text, so only its beginning and its end are
    // compared. The size check comes first because the subtraction would wrap around on a shorter
    // line.
    for (const engine::LogLine& line : engine::Log::captured())
        if (line.tag == "KQUtils" &&
            line.text.rfind("create spine read skeleton data file error: ", 0) == 0 &&
            line.text.size() > errorTail.size() &&
            line.text.compare(line.text.size() - errorTail.size(), errorTail.size(), errorTail) == 0)
            ++errorLines;
    EXPECT_EQ(errorLines, 1);
    EXPECT_EQ(countKQLogLines("create spine data failed: " + broken + ", " + doll.atlas), 1);
    EXPECT_EQ(cache().getSkeletonData(broken.c_str()), nullptr);

    // A node asked for such a pair is not made.
    EXPECT_EQ(KQSkeletonAnimation::createWithFile(broken.c_str(), doll.atlas.c_str(), 1), nullptr);
}

TEST_F(KQSkeletonDataCacheTest, TwoThreadsLoadingOnePathGetTheFirstInsertion) {
    // Each loader is held inside its atlas's page loading until both are there: both have missed the
    // cache and both load and insert.
    std::mutex mutex;
    std::condition_variable bothThere;
    int arrived = 0;
    // The atlas has one page, so each load calls this once and arrived counts the loads. The time
    // limit keeps a single loader from waiting for ever; arrived would then be 1 and the check
    // below would fail. A null texture does not stop the load.
    engine::skeleton::Atlas::setTextureLoader([&](const std::string&) -> engine::RefPtr<engine::Texture2D> {
        std::unique_lock<std::mutex> lock(mutex);
        ++arrived;
        bothThere.notify_all();
        bothThere.wait_for(lock, std::chrono::seconds(10), [&] { return arrived >= 2; });
        return nullptr;
    });
    KQSkeletonData* results[2] = {nullptr, nullptr};
    std::thread first([&] { results[0] = cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str()); });
    std::thread second([&] { results[1] = cache().addSkeletonData(doll.json.c_str(), doll.atlas.c_str()); });
    first.join();
    second.join();
    // Runs after both joins and before any ASSERT can leave the test: the loader above refers to
    // locals of this function and must not outlive it.
    KQSkeletonTextureLoader::install();

    EXPECT_EQ(arrived, 2);
    ASSERT_NE(results[0], nullptr);
    ASSERT_EQ(results[0], results[1]);
    EXPECT_EQ(cache().getSkeletonData(doll.json.c_str()), results[0]);
    // The load that came second was not stored, and its thread was handed the first holder, which
    // still has the cache's reference alone.
    EXPECT_EQ(results[0]->getReferenceCount(), 1u);
}

}  // namespace

/*
 * Tests the table of named nodes that a JSON layer keeps beside its child tree, along with the
 * node factory and the rounding helper. A node can be in the tree, in the table or in both, and
 * much of the checking is about which of the two an operation changes. The table holds its nodes
 * weakly, so tests that look at a node after its removal keep a reference of their own.
 */
#include "framework/scene/KQLayerJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "engine/nodes/Label.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "framework/scene/KQSkeletonDataCache.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using kqtest::TableLayer;

// Gives each test an empty layer; the entries are put in by the tests themselves.
class KQLayerJsonTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = TableLayer::create();
    }

    /// A sprite added to parent and registered under name.
    KQSprite* addSprite(const char* name, engine::Node* parent = nullptr) {
        // The sprite is autoreleased, so its parent is what keeps it alive after the pool drains;
        // the returned pointer owns nothing.
        KQSprite* sprite = KQSprite::create();
        (parent ? parent : layer.get())->addChild(sprite);
        // Registered with the layer even when another node is the parent: the table is not tied to
        // direct children.
        layer->addSubNode(name, sprite);
        return sprite;
    }

    engine::RefPtr<TableLayer> layer;
};

TEST(KQLayerJsonTruncateTest, HundredthsAreTheSinglePrecisionTruncationOfEveryFloat) {
    // value x 100 truncated toward zero, / 100, all in single precision: the same bits, the sign of
    // a zero included, for floats across the whole range and the special values.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // For 12.349 this gives 1234.9, then 1234, then 12.34. For -0.005 it gives -0.5, then -0, and
    // the sign must survive, which is why bits are compared and not values.
    const auto reference = [](float value) { return std::trunc(value * 100.0f) / 100.0f; };
    // The counter has 64 bits because a 32-bit one would wrap around and never pass the limit.
    // Steps of 9973 visit about 430,000 bit patterns.
    for (uint64_t bits = 0; bits <= UINT32_MAX; bits += 9973) {
        const auto pattern = static_cast<uint32_t>(bits);
        float value;
        // Copies the bits, which is the well-defined way to read an integer pattern as a float.
        std::memcpy(&value, &pattern, sizeof value);
        // NaN results may differ in their bits, so they are left out here and checked by kind at
        // the end.
        if (std::isnan(value)) continue;
        ASSERT_TRUE(same(KQLayerJson::truncateToHundredths(value), reference(value))) << value;
    }
    // 83886.08 x 100 is about 8388608, or 2^23, from where a float has no fraction left to cut;
    // 1e30 is far beyond what an integer type could carry.
    for (float value : {0.0f, -0.0f, -0.005f, 12.349f, -12.349f, 83886.07f, 83886.08f, -83886.08f, 1e30f,
                        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(same(KQLayerJson::truncateToHundredths(value), reference(value))) << value;
    EXPECT_TRUE(std::isnan(KQLayerJson::truncateToHundredths(std::numeric_limits<float>::quiet_NaN())));
}

// Fills the table with a repeated name, a name differing only in case and an empty one, then
// checks lookups in both directions.
TEST_F(KQLayerJsonTest, RepeatedNamesFindTheFirstEntryAndNamesAreCaseSensitive) {
    KQSprite* first = addSprite("star");
    addSprite("Star");
    KQSprite* second = addSprite("star");
    addSprite("");

    EXPECT_EQ(layer->getSubNodeCount(), 4);
    EXPECT_EQ(layer->getSubNode("star"), first);
    // A repeated name gives the index of its first entry; the second "star", at index 2, can be
    // reached only by index or by node.
    EXPECT_EQ(layer->getSubNodeIndexByKey("star"), 0);
    EXPECT_EQ(layer->getSubNodeIndexByKey("Star"), 1);
    EXPECT_EQ(layer->getSubNodeIndexByKey("STAR"), -1);
    EXPECT_EQ(layer->getSubNodeIndexByKey(""), 3);  // an empty name is a name like any other
    EXPECT_EQ(layer->getSubNode("STAR"), nullptr);
    // The search by node compares nodes, so it finds the later entry although its name is taken by
    // an earlier one.
    EXPECT_EQ(layer->getSubKeyByNode(second), "star");
    EXPECT_EQ(layer->getSubNodeByIndex(2), second);
}

TEST_F(KQLayerJsonTest, OutOfRangeIndexesAndUnknownNodesGiveNullAndEmptyNames) {
    addSprite("a");
    // With one entry only index 0 is valid: 1 lies just past the end and -1 just before the start.
    for (int index : {-1, 1, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(layer->getSubNodeByIndex(index), nullptr);
        EXPECT_EQ(layer->getSubKeyByIndex(index), "");
    }
    EXPECT_EQ(layer->getSubKeyByIndex(0), "a");
    // Held by the test because it has no parent; it is a live node that was never registered.
    engine::RefPtr<engine::Node> stranger(engine::Node::create());
    EXPECT_EQ(layer->getSubKeyByNode(stranger.get()), "");
    EXPECT_EQ(layer->getSubKeyByNode(nullptr), "");
    EXPECT_EQ(layer->getSubNode("missing"), nullptr);
    // A null name counts as not found.
    EXPECT_EQ(layer->getSubNode(nullptr), nullptr);
}

TEST_F(KQLayerJsonTest, TheTableHoldsItsNodesWeakly) {
    KQSprite* sprite = addSprite("gone");
    EXPECT_EQ(layer->getSubSprite("gone"), sprite);
    // Releases the pool's reference from create(); without this the sprite would outlive its
    // removal and the weak entry would still find it.
    engine::AutoreleasePool::instance().drain();
    sprite->removeFromParent();  // destroyed: the layer held the only reference
    EXPECT_EQ(layer->getSubNode("gone"), nullptr);
    EXPECT_EQ(layer->getSubSprite("gone"), nullptr);
    EXPECT_EQ(layer->getSubNodeIndexByKey("gone"), 0);  // the entry stays
    // An expired entry is treated like a missing node, so there is nothing to attach the click to.
    EXPECT_EQ(layer->setSubNodeOnClick("gone", nullptr, 0, 0, true), nullptr);
    // The stale entry can still be removed by name, although it has no node to take out of a
    // parent.
    layer->removeSubNode("gone", true);
    EXPECT_EQ(layer->getSubNodeCount(), 0);
}

// A typed lookup finds the first entry with the name and then checks its type; it does not search
// on for a later entry that would fit.
TEST_F(KQLayerJsonTest, TypedLookupsLookAtTheFirstEntryOnly) {
    engine::Label* label = engine::Label::create();
    layer->addChild(label);
    layer->addSubNode("title", label);
    addSprite("title");
    KQLayer* panel = KQLayer::create();
    layer->addChild(panel);
    layer->addSubNode("panel", panel);

    EXPECT_EQ(layer->getSubLabel("title"), label);
    EXPECT_EQ(layer->getSubSprite("title"), nullptr);  // the first "title" is a label
    // A label is an engine node without the framework's mix-in, so the lookup for that base gives
    // null too.
    EXPECT_EQ(layer->getSubBase("title"), nullptr);
    EXPECT_EQ(layer->getSubLayer("panel"), panel);
    // The cast converts to the mix-in's own address within the object, which need not be the
    // address of the node.
    EXPECT_EQ(layer->getSubBase("panel"), static_cast<KQBase*>(panel));
    EXPECT_EQ(layer->getSubSprite("panel"), nullptr);
    EXPECT_EQ(layer->getSubLayerJson("panel"), nullptr);
    EXPECT_EQ(layer->getSubSkeleton("panel"), nullptr);
    EXPECT_EQ(layer->getSubParticle("panel"), nullptr);
    EXPECT_EQ(layer->getSubTMXTiledMap("panel"), nullptr);
    EXPECT_EQ(layer->getSubLabel("missing"), nullptr);
}

// Repointing a name must leave the child tree alone: the old node stays attached and the new one
// stays without a parent.
TEST_F(KQLayerJsonTest, SetSubNodeChangesOnlyTheTable) {
    KQSprite* old = addSprite("a");
    KQSprite* other = KQSprite::create();
    layer->setSubNode("a", other);
    EXPECT_EQ(layer->getSubNode("a"), other);
    EXPECT_EQ(old->getParent(), layer.get());
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(layer->getSubNodeCount(), 1);
    // An unknown name is appended as a new entry, here at index 1, instead of being ignored.
    layer->setSubNode("b", old);
    EXPECT_EQ(layer->getSubNodeCount(), 2);
    EXPECT_EQ(layer->getSubKeyByIndex(1), "b");
    layer->addSubNode("a", old);  // no check for an existing name
    EXPECT_EQ(layer->getSubNodeCount(), 3);
}

// Runs once with and once without copying: place, order, tag and name carry over either way, while
// the look follows only when asked for.
TEST_F(KQLayerJsonTest, ReplaceSubNodePutsTheNodeInTheOldOnesPlace) {
    for (bool copyProperties : {false, true}) {
        SCOPED_TRACE(copyProperties);
        layer->removeAllChildren();
        KQLayer* parent = KQLayer::create();
        layer->addChild(parent);
        KQSprite* old = KQSprite::create();
        // Order 7 and tag 42 are not defaults, so finding them on the replacement means they were
        // handed over.
        parent->addChild(old, 7, 42);
        old->setName("old name");
        old->setPosition(10, 20);
        old->setScale(2);
        old->setRotation(30);
        old->setOpacity(100);
        old->setColor(engine::Color3B::RED);
        layer->addSubNode("target", old);
        // Keeps the old node alive after it leaves its parent, so that its parent can still be
        // read below.
        engine::RefPtr<KQSprite> watchOld(old);

        KQSprite* replacement = KQSprite::create();
        replacement->setPosition(1, 2);
        layer->replaceSubNode("target", replacement, copyProperties);

        EXPECT_EQ(layer->getSubNode("target"), replacement);
        EXPECT_EQ(layer->getSubKeyByNode(replacement), "target");
        EXPECT_EQ(replacement->getParent(), parent);
        EXPECT_EQ(replacement->getLocalZOrder(), 7);
        EXPECT_EQ(replacement->getTag(), 42);
        EXPECT_EQ(replacement->getName(), "old name");
        EXPECT_EQ(old->getParent(), nullptr);
        // Without copying, the replacement keeps its own position and the defaults: scale 1,
        // rotation 0, opacity 255 and white.
        EXPECT_EQ(replacement->getPosition(), copyProperties ? engine::Vec2(10, 20) : engine::Vec2(1, 2));
        EXPECT_FLOAT_EQ(replacement->getScale(), copyProperties ? 2 : 1);
        EXPECT_FLOAT_EQ(replacement->getRotation(), copyProperties ? 30 : 0);
        EXPECT_EQ(replacement->getOpacity(), copyProperties ? 100 : 255);
        EXPECT_EQ(replacement->getColor(), copyProperties ? engine::Color3B::RED : engine::Color3B::WHITE);
        // Without this the next round's "target" would come second, and lookups would go on
        // finding this round's entry.
        layer->removeSubNode("target", true);
    }
}

// Covers the two cases in which a replacement must change neither the table nor the tree.
TEST_F(KQLayerJsonTest, ReplaceSubNodeWithTheRegisteredNodeOrAnUnknownNameDoesNothing) {
    KQSprite* sprite = addSprite("a");
    sprite->setName("kept");
    // Replacing a node by itself must not detach it, since old and new are the same object here.
    layer->replaceSubNode("a", sprite, true);
    EXPECT_EQ(sprite->getParent(), layer.get());
    EXPECT_EQ(sprite->getName(), "kept");
    // The test's reference keeps this node alive, as it never gets a parent.
    engine::RefPtr<KQSprite> other(KQSprite::create());
    layer->replaceSubNode("unknown", other.get(), true);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(layer->getSubNodeCount(), 1);
}

TEST_F(KQLayerJsonTest, RemoveSubNodeRemovesOnlyTheFirstOfARepeatedName) {
    KQSprite* first = addSprite("twin");
    // Needed to look at the first twin after the layer has let go of it.
    engine::RefPtr<KQSprite> watchFirst(first);
    KQSprite* second = addSprite("twin");
    addSprite("after");
    layer->removeSubNode("unknown", true);
    EXPECT_EQ(layer->getSubNodeCount(), 3);

    // Takes the first twin out of both table and tree; the second one then answers to the name.
    layer->removeSubNode("twin", false);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(layer->getSubNode("twin"), second);
    EXPECT_EQ(layer->getSubNodeIndexByKey("after"), 1);  // later entries move up
    EXPECT_EQ(second->getParent(), layer.get());
}

struct ClickCase {
    // Passed on as the effect argument of setSubNodeOnClick.
    int effect;
    bool effectAfter;  // the mix-in's click effect switch afterwards, from a node whose switch is on
};

// Found by GoogleTest through the argument's type, so a failing case is reported as "effect2"
// instead of as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << "effect" << c.effect;
}

class KQLayerJsonClickTest : public KQLayerJsonTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(KQLayerJsonClickTest, SetSubNodeOnClickSetsTheCallbackEffectAndTouchSettings) {
    KQSprite* sprite = addSprite("button");
    // The switch starts on, so that effect 0 can be seen turning it off.
    sprite->setClickEffect(true);
    // A marker value that effect 2 must leave as it is.
    sprite->setEffectOpacity(123);
    int clicks = 0;
    KQBase* base = layer->setSubNodeOnClick(
        "button", [&clicks](engine::Node*, KQTouchEvent*) { ++clicks; }, GetParam().effect, 5, false);
    ASSERT_EQ(base, static_cast<KQBase*>(sprite));
    EXPECT_TRUE(base->isClickAble());
    EXPECT_EQ(base->getTouchPriority(), 5);
    EXPECT_FALSE(base->isTouchSwallowsTouches());
    EXPECT_EQ(base->getClickEffect(), GetParam().effectAfter);
    // Fires the click directly, without a touch, so only the stored callback is under test.
    base->doEventClick(sprite, nullptr);
    EXPECT_EQ(clicks, 1);
    // The switch ends on for both 1 and 2, so for 2 the kept opacity is checked as well.
    if (GetParam().effect == 2) {
        EXPECT_EQ(base->getEffectOpacity(), 123);  // the press look is kept
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, KQLayerJsonClickTest,
                         ::testing::Values(ClickCase{0, false}, ClickCase{1, true}, ClickCase{2, true}));

// A plain engine node can be registered, but it has no click support to set up, so the call gives
// null just as for an unknown name.
TEST_F(KQLayerJsonTest, SetSubNodeOnClickNeedsAFrameworkNode) {
    engine::Label* label = engine::Label::create();
    layer->addChild(label);
    layer->addSubNode("label", label);
    EXPECT_EQ(layer->setSubNodeOnClick("label", nullptr, 0, 0, true), nullptr);
    EXPECT_EQ(layer->setSubNodeOnClick("unknown", nullptr, 0, 0, true), nullptr);
}

// Initializing drops the old entries and children first; with an empty document nothing replaces
// them.
TEST_F(KQLayerJsonTest, InitFromJsonEmptiesTheLayerAndTheTable) {
    addSprite("a");
    // Kept in a local so that the parsed document is still there while its root is in use.
    auto document = JsonDocument::parse("{}", 2, "test");
    EXPECT_TRUE(layer->initFromJson(document->root(), "game/json/x.json"));
    EXPECT_EQ(layer->getSubNodeCount(), 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getJsonFileName(), "game/json/x.json");
}

// On a layer that has loaded no animations, the three play operations give null and leave no
// timeline behind.
TEST_F(KQLayerJsonTest, TheSharedAnimationOperationsPlayNothing) {
    EXPECT_EQ(layer->playAnimationOnly("a", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layer->playAnimationFramesOnly("a", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layer->playAnimationRelative(layer.get(), "a", true, false, nullptr), nullptr);
    EXPECT_EQ(layer->getActionTimeline(), nullptr);
}

// The factory returns a general node, so the casts check the kind that was really made; a wrong
// kind would show up as null.
TEST_F(KQLayerJsonTest, TheFactoryMakesTheSharedKinds) {
    EXPECT_NE(
        dynamic_cast<KQLayer*>(layer->createJsonNodeByType("n", kJsonNodeLayer, nullptr, nullptr, false)),
        nullptr);
    KQSprite* sprite =
        dynamic_cast<KQSprite*>(layer->createJsonNodeByType("n", kJsonNodeSprite, nullptr, nullptr, false));
    ASSERT_NE(sprite, nullptr);
    // Without file names the sprite is still made, just with no texture.
    EXPECT_EQ(sprite->getTexture(), nullptr);
    for (int kind : {kJsonNodeLabel, kJsonNodeBMFontLabel}) {
        auto* label =
            dynamic_cast<engine::Label*>(layer->createJsonNodeByType("n", kind, nullptr, nullptr, false));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "");
    }
    // The kinds the factory does not make here, two numbers given without a name among them; they
    // give null even though file names are passed.
    const int otherKinds[] = {kJsonNodeUnknown,
                              kJsonNodeImageView,
                              kJsonNodeParticle,
                              kJsonNodeLayerJson,
                              kJsonNodeTMXTiledMap,
                              14,
                              -1};
    for (int kind : otherKinds) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(layer->createJsonNodeByType("n", kind, "file", "file", false), nullptr);
    }
}

// Makes the same skeleton twice, first from its files and then from the cache entry which that
// left behind.
TEST_F(KQLayerJsonTest, SkeletonNodesComeFromTheCacheWhenItHoldsTheFile) {
    KQSkeletonDataCache* cache = KQSkeletonDataCache::getInstance();
    // An entry left by an earlier test would make the first creation take the cache path.
    cache->removeAllSkeletonData();
    const char* json = "game/skeleton/sample_girl.json";
    const char* atlas = "game/skeleton/sample_girl.atlas";

    auto* fromFiles = dynamic_cast<KQSkeletonAnimation*>(
        layer->createJsonNodeByType("girl", kJsonNodeSkeleton, json, atlas, false));
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_EQ(fromFiles->getSkeletonDataFile(), "");  // made from the files: no paths recorded

    ASSERT_NE(cache->getSkeletonData(json), nullptr);  // the files went into the cache
    auto* fromCache = dynamic_cast<KQSkeletonAnimation*>(
        layer->createJsonNodeByType("girl", kJsonNodeSkeleton, json, atlas, false));
    ASSERT_NE(fromCache, nullptr);
    EXPECT_EQ(fromCache->getSkeletonDataFile(), json);
    EXPECT_EQ(fromCache->getAtlasFile(), atlas);
    // Both refer to one holder, so the second node did not load the data again.
    EXPECT_EQ(fromCache->getSkeletonDataHolder(), cache->getSkeletonData(json));

    // Files that cannot be loaded give no node at all, and neither do null names.
    EXPECT_EQ(layer->createJsonNodeByType("n", kJsonNodeSkeleton, "missing.json", "missing.atlas", false),
              nullptr);
    EXPECT_EQ(layer->createJsonNodeByType("n", kJsonNodeSkeleton, nullptr, nullptr, false), nullptr);
    // The cache is a singleton, so it is emptied again for the tests that follow.
    cache->removeAllSkeletonData();
}

}  // namespace

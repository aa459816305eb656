// Scroll layers in pages: the page count, showing pages (clamped or wrapping), lazy loading of the
// pages around the visible one, the page indicator, and the animated removal and insertion of items
// that finish on their keyed one-shots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTrackBar.h"
#include "tests/framework/core/KQNodeFixture.h"
#include "tests/framework/core/KQScrollFixture.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

/// Table rows print as their names in test output.
template <typename Row, typename = decltype(std::declval<const Row&>().name)>
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name;
}
using kqtest::KQTestNode;
using kqtest::LoadRecordingNode;
using Items = std::vector<engine::RefPtr<KQScrollItem>>;

class KQScrollPagesTest : public kqtest::KQScrollFixture {};

// ---- page count

TEST_F(KQScrollPagesTest, PageCountRoundsUpOnlyPastFivePercent) {
    // One item of the given width in a 100 window.
    const std::vector<std::pair<float, float>> cases = {{204, 2}, {206, 3}, {300, 3}, {100, 1}, {4, 0}};
    for (const auto& [width, pages] : cases) {
        SCOPED_TRACE(width);
        KQHScrollLayer* layer = KQHScrollLayer::create();
        layer->initWithItems({KQScrollItem::create(KQTestNode::create(), width, 100)}, Rect(0, 0, 100, 100),
                             nullptr, false, 255, engine::Color3B::WHITE, false, false, false, 0, 0);
        EXPECT_FLOAT_EQ(layer->getPageCount(), pages);
    }
}

// ---- showing pages

struct ShowPage {
    const char* name;
    bool animation;  // the page scroll animation flag
    float asked;
    float shown;
};

class KQScrollShowPageTest : public KQScrollPagesTest, public ::testing::WithParamInterface<ShowPage> {};

// Nine items, three pages, the layer on page 1.
TEST_P(KQScrollShowPageTest, PagesAreClampedOrWrapRound) {
    const ShowPage& row = GetParam();
    KQHScrollLayer* layer = addLayer(makeItems(9));
    layer->setPageMode(true);
    layer->showPage(1, false, false);
    std::vector<std::pair<int, int>> changes;
    layer->setOnPageChange([&](engine::Node* node, int page, int old) {
        EXPECT_EQ(node, layer);
        changes.emplace_back(page, old);
    });
    layer->setIsPageScrollAni(row.animation);

    layer->showPage(row.asked, false, true);
    if (row.animation) advanceSeconds(0.3 + 2 * kFrame);
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), row.shown);
    EXPECT_FLOAT_EQ(layer->getPositionX(), -300 * row.shown);
    using Changes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(changes, (row.shown == 1 ? Changes{} : Changes{{static_cast<int>(row.shown), 1}}));
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollShowPageTest,
                         ::testing::Values(ShowPage{"BelowTheFirstIsTheFirst", true, -1, 0},
                                           ShowPage{"PastTheLastIsTheLast", true, 5, 2},
                                           ShowPage{"SamePageIsNoChange", true, 1, 1},
                                           ShowPage{"WithoutAnimationBelowWrapsToTheLast", false, -1, 2},
                                           ShowPage{"WithoutAnimationPastWrapsToTheFirst", false, 3, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollPagesTest, NextPageOnTheLastShowsTheFirstAtOnceWithoutAnimation) {
    KQHScrollLayer* layer = addLayer(makeItems(9));
    layer->setPageMode(true);
    layer->showPage(2, false, false);
    layer->setIsPageScrollAni(false);
    layer->showNextPage();
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 0);
    EXPECT_EQ(layer->getPositionX(), 0);
}

TEST_F(KQScrollPagesTest, PageItemsAndPositionsFollowTheItems) {
    // Items of 90 with 10 spacing: three to a 300 page.
    KQHScrollLayer* row = addLayer(makeItems(8, {90, 100}), false, false, 10);
    KQVScrollLayer* column = addLayer<KQVScrollLayer>(makeItems(8, {100, 90}), false, false, 10);
    struct Case {
        float page;
        int first, last;
        float position;
    };
    // Page 1 spans 300 to 599: item 3 starts at 300. The extents alone fall behind the spacing, so
    // that item 6 (600 to 690) counts as less than half on page 2, which ends with the last item.
    for (const Case& c : {Case{0, 0, 2, 0}, Case{1, 3, 5, 300}, Case{2, 7, 7, 700}, Case{0.5f, 2, 4, 200}}) {
        SCOPED_TRACE(c.page);
        for (KQScrollLayer* layer : {static_cast<KQScrollLayer*>(row), static_cast<KQScrollLayer*>(column)}) {
            int first = -5, last = -5;
            float position = -5;
            layer->getPageItems(c.page, first, last, position);
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
            EXPECT_FLOAT_EQ(position, c.position);
        }
    }
    row->setPageMode(true);
    row->showPage(2, false, false);
    EXPECT_EQ(row->getCurrentPageFirstItem(), row->getItem(7));
    row->setPageMode(false);
    row->setPositionX(-750);  // page 2.5 has no item more than half on it
    EXPECT_EQ(row->getCurrentPageFirstItem(), nullptr);
}

TEST_F(KQScrollPagesTest, ShowLastGoesToTheEndOfTheContent) {
    KQHScrollLayer* row = addLayer(makeItems(10));
    KQVScrollLayer* column = addLayer<KQVScrollLayer>(makeItems(10));
    int notices = 0;
    row->setOnScrollStoped([&](KQScrollLayer*) { ++notices; });
    row->showLast(false, false);
    column->showLast(false, false);
    EXPECT_EQ(row->getPosition(), Vec2(-700, 0));
    EXPECT_EQ(column->getPosition(), Vec2(0, 700));
    EXPECT_EQ(notices, 1);
    row->setPageMode(true);
    row->showPage(0, false, false);
    row->showLast(false, false);
    EXPECT_FLOAT_EQ(row->getCurrentPage(), 3);  // 10 items make 4 pages
    EXPECT_EQ(row->getPosition(), Vec2(-900, 0));
}

// ---- lazy loading

struct LazyPage {
    const char* name;
    float page;
    int first, last;  // the items loaded and shown
};

class KQScrollLazyLoadTest : public KQScrollPagesTest, public ::testing::WithParamInterface<LazyPage> {};

// Thirty items, ten pages of three.
TEST_P(KQScrollLazyLoadTest, LoadsAndShowsThePagesAroundOnly) {
    const LazyPage& row = GetParam();
    Items items = makeRecordingItems(30);
    KQHScrollLayer* layer = addLayer(items, false, true);
    for (auto& item : items) static_cast<LoadRecordingNode*>(item->getContentNode())->loads.clear();

    layer->lazyLoadPage(row.page, false);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        auto* node = static_cast<LoadRecordingNode*>(items[static_cast<size_t>(i)]->getContentNode());
        const bool inside = i >= row.first && i <= row.last;
        EXPECT_EQ(node->isVisible(), inside);
        EXPECT_EQ(node->loads, inside ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollLazyLoadTest,
                         ::testing::Values(LazyPage{"MiddlePage", 3, 6, 14}, LazyPage{"FirstPage", 0, 0, 5},
                                           LazyPage{"LastPage", 9, 24, 29}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollPagesTest, LazyLayerLoadsItsFirstPagesOnEnteringAndWhereItRests) {
    Items items = makeRecordingItems(30);
    auto loads = [&](int i) {
        return static_cast<LoadRecordingNode*>(items[static_cast<size_t>(i)]->getContentNode())->loads;
    };
    KQHScrollLayer* layer = addLayer(items, false, true);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads(i), i < 6 ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // A second entry into the scene shows no page again.
    layer->removeFromParentAndCleanup(false);
    scene()->addChild(layer);
    EXPECT_EQ(loads(0).size(), 1u);

    // A slow drag that rests at -650 (page 2.17) loads pages 1.17 to 3.17: items 4 to 12.
    advance(1);
    drag({150, 50}, {-650, 0}, 30);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[static_cast<size_t>(i)]->getContentNode()->isVisible(), i >= 4 && i <= 12);
    }
    EXPECT_EQ(loads(12), std::vector<bool>{true});
}

TEST_F(KQScrollPagesTest, ShowPageAndHideOtherHidesEveryOtherItem) {
    Items items = makeItems(9);
    KQHScrollLayer* layer = addLayer(items);
    layer->setPageMode(true);
    layer->showPageAndHideOther(1);
    EXPECT_EQ(layer->getPositionX(), -300);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(items[static_cast<size_t>(i)]->getContentNode()->isVisible(), i >= 3 && i <= 5) << i;
}

// ---- removal

/// Four items of 100 with 10 spacing in a window at x 20: nodes at 20, 130, 240, 350; 440 of content.
class KQScrollEditTest : public KQScrollPagesTest {
protected:
    KQHScrollLayer* addSpacedLayer(const Items& items) {
        KQHScrollLayer* layer = KQHScrollLayer::create();
        layer->initWithItems(items, Rect(20, 0, 300, 100), nullptr, false, 255, engine::Color3B::WHITE, false,
                             false, false, 10, 0);
        scene()->addChild(layer);
        return layer;
    }
    /// The x of the items' nodes are xs (within the rounding of the slides' steps).
    static void expectXs(const Items& items, const std::vector<float>& xs) {
        ASSERT_EQ(items.size(), xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(items[i]->getContentNode()->getPositionX(), xs[i], 1e-3) << i;
    }
    static std::vector<int> tags(const Items& items) {
        std::vector<int> out;
        for (const auto& item : items) out.push_back(item->getContentNode()->getTag());
        return out;
    }
};

struct Removal {
    const char* name;
    int index;
    bool removeNode;
    std::vector<float> xs;  // of the remaining items after the slide
    float minimum;          // after the refresh
};

class KQScrollRemoveTest : public KQScrollEditTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(KQScrollRemoveTest, FollowingItemsSlideBackAndTheContentShrinksAfterTheDuration) {
    const Removal& row = GetParam();
    Items items = makeItems(4);
    KQHScrollLayer* layer = addSpacedLayer(items);
    engine::RefPtr<engine::Node> removed(items[static_cast<size_t>(row.index)]->getContentNode());
    int done = 0;
    layer->removeItem(row.index, 0.5f, row.removeNode, [&](KQScrollLayer* from) {
        EXPECT_EQ(from, layer);
        ++done;
    });

    EXPECT_EQ(removed->getParent(), row.removeNode ? nullptr : layer);
    EXPECT_EQ(layer->getItemCount(), 3);
    EXPECT_EQ(layer->getItem(removed.get()), nullptr);
    EXPECT_EQ(tags(layer->getItems()), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(layer->isScheduled("scrollRemoveItemKey1"));
    advanceSeconds(0.4);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(layer->getMinPosition(), -140);
    advanceSeconds(0.1 + kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(layer->isScheduled("scrollRemoveItemKey1"));
    expectXs(layer->getItems(), row.xs);
    for (const auto& item : layer->getItems())
        EXPECT_EQ(item->getContentBase()->getSavedPosition(), item->getContentNode()->getPosition());
    EXPECT_FLOAT_EQ(layer->getMinPosition(), row.minimum);
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollRemoveTest,
                         ::testing::Values(
                             // 330 of content left: minimum 300 - 330.
                             Removal{"MiddleItemWithItsNode", 1, true, {20, 130, 240}, -30},
                             Removal{"MiddleItemKeepingItsNode", 1, false, {20, 130, 240}, -30},
                             // Nothing follows the last item.
                             Removal{"LastItem", 3, true, {20, 130, 240}, -30},
                             Removal{"FirstItem", 0, true, {20, 130, 240}, -30}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollEditTest, RemovalsThatFindNoItemDoNothing) {
    Items items = makeItems(4);
    KQHScrollLayer* layer = addSpacedLayer(items);
    int done = 0;
    auto count = [&](KQScrollLayer*) { ++done; };
    KQTestNode* stranger = KQTestNode::create();
    stranger->setTag(1);  // the tag of an item, yet not an item's content
    layer->addChild(stranger);
    engine::RefPtr<KQScrollItem> foreign(KQScrollItem::create(KQTestNode::create(), 100, 100));

    layer->removeItem(-1, 0.1f, true, count);
    layer->removeItem(4, 0.1f, true, count);
    layer->removeItem(stranger, 0.1f, true, count);
    layer->removeItem(foreign.get(), 0.1f, true, count);
    advanceSeconds(0.5);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(KQScrollLayer::s_scheduleNo, 0);
    EXPECT_EQ(layer->getItemCount(), 4);
    EXPECT_EQ(stranger->getParent(), layer);
}

TEST_F(KQScrollEditTest, RemovingByNodeFindsTheItemByItsContentNotItsTag) {
    Items items = makeItems(4);
    KQHScrollLayer* layer = addSpacedLayer(items);
    engine::Node* third = items[2]->getContentNode();
    third->setTag(0);
    layer->removeItem(third, 0.1f, true, nullptr);
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_EQ(layer->getItem(0), items[0].get());
    EXPECT_EQ(layer->getItem(2), items[3].get());
}

TEST_F(KQScrollEditTest, OverlappingRemovalsRunUnderTheirOwnKeysAndBothFinish) {
    Items items = makeItems(4);
    KQHScrollLayer* layer = addSpacedLayer(items);
    std::vector<int> done;
    layer->removeItem(0, 0.5f, true, [&](KQScrollLayer*) { done.push_back(1); });
    advanceSeconds(0.2);
    layer->removeItem(0, 0.5f, true, [&](KQScrollLayer*) { done.push_back(2); });
    EXPECT_TRUE(layer->isScheduled("scrollRemoveItemKey1"));
    EXPECT_TRUE(layer->isScheduled("scrollRemoveItemKey2"));
    advanceSeconds(0.5 + kFrame);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    // Both slides of 110 add up.
    expectXs(layer->getItems(), {20, 130});
    EXPECT_EQ(tags(layer->getItems()), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(layer->getMinPosition(), 0);  // 220 of content in a 300 window
}

// ---- insertion

struct Insertion {
    const char* name;
    bool horizontal;
    int index;
    Vec2 place;                  // returned, and where the node ends
    std::vector<float> axis;     // axis positions of the old items' nodes after the slide
    std::vector<int> itemOrder;  // old items (0..3) and the new one (-1) in the list afterwards
};

class KQScrollInsertTest : public KQScrollEditTest, public ::testing::WithParamInterface<Insertion> {};

// Four items of 100 without spacing in a window at (20, 0): nodes at x 20, 120, 220, 320 (vertical
// windows at (0, 0), 300 high: nodes at y 200, 100, 0, -100). The new node, 60 x 40 and waiting at
// (999, 33) in the scene, takes 80 x 100 (100 x 80 vertically). Delay 0.2 s, duration 0.3 s.
TEST_P(KQScrollInsertTest, FollowingItemsMakeRoomAndTheNodeJoinsAfterDelayAndDuration) {
    const Insertion& row = GetParam();
    Items items = makeItems(4);
    KQScrollLayer* layer = row.horizontal ? static_cast<KQScrollLayer*>(KQHScrollLayer::create())
                                          : static_cast<KQScrollLayer*>(KQVScrollLayer::create());
    layer->initWithItems(items, row.horizontal ? Rect(20, 0, 300, 100) : Rect(0, 0, 100, 300), nullptr, false,
                         255, engine::Color3B::WHITE, false, false, false, 0, 0);
    scene()->addChild(layer);
    KQTestNode* node = KQTestNode::create({60, 40});
    node->setPosition(999, 33);
    scene()->addChild(node);
    engine::RefPtr<KQScrollItem> item(
        KQScrollItem::create(node, row.horizontal ? 80 : 100, row.horizontal ? 100 : 80));
    int done = 0;

    const Vec2 place = layer->insertItem(
        row.index, item.get(), 0.3f, [&](KQScrollLayer*) { ++done; }, 0.2f);
    EXPECT_EQ(place, row.place);
    EXPECT_TRUE(layer->isScheduled("scrollInsertItemKey1"));
    advanceSeconds(0.15);
    auto axis = [&](int i) {
        engine::Node* n = items[static_cast<size_t>(i)]->getContentNode();
        return row.horizontal ? n->getPositionX() : n->getPositionY();
    };
    EXPECT_FLOAT_EQ(axis(3), row.horizontal ? 320 : -100);  // still waiting for the delay
    EXPECT_EQ(node->getParent(), scene());

    advanceSeconds(0.35 + kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getPosition(), row.place);
    EXPECT_EQ(node->getSavedPosition(), row.place);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(axis(i), row.axis[static_cast<size_t>(i)], 1e-3) << i;
    std::vector<KQScrollItem*> expected;
    for (int old : row.itemOrder)
        expected.push_back(old < 0 ? item.get() : items[static_cast<size_t>(old)].get());
    std::vector<KQScrollItem*> order;
    for (const auto& entry : layer->getItems()) order.push_back(entry.get());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(tags(layer->getItems()), (std::vector<int>{0, 1, 2, 3, 4}));
    // 480 of content.
    EXPECT_FLOAT_EQ(row.horizontal ? layer->getMinPosition() : layer->getMaxPosition(),
                    row.horizontal ? -180.0f : 180.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KQScrollInsertTest,
    ::testing::Values(
        // First: the node's centre half its size in from the window's corner, y its own.
        Insertion{"First", true, 0, {20 + 30, 33}, {100, 200, 300, 400}, {-1, 0, 1, 2, 3}},
        // Between: the middle of its room after two items.
        Insertion{"Middle", true, 2, {20 + 200 + 40, 33}, {20, 120, 300, 400}, {0, 1, -1, 2, 3}},
        // Beyond the end appends: its right edge at the end of its room.
        Insertion{"BeyondTheEnd", true, 9, {20 + 400 + 80 - 30, 33}, {20, 120, 220, 320}, {0, 1, 2, 3, -1}},
        // Vertical: down from the window's top, x its own.
        Insertion{"VerticalMiddle", false, 1, {999, 300 - 100 - 40}, {200, 20, -80, -180}, {0, -1, 1, 2, 3}}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- real sprites: background loads and the page indicator

class KQScrollSpritesTest : public kqtest::KQNodeFixture {
protected:
    void SetUp() override {
        KQNodeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        png("dot.png", 4, 4, engine::Color4B::BLUE);
        png("dot_on.png", 4, 4, engine::Color4B::RED);
        png("pic.png", 10, 20, engine::Color4B::GREEN);
    }

    /// A layer of four pages: twelve unloaded sprites given 100 each in a 300 window.
    KQHScrollLayer* addSpriteLayer(Items& items, bool lazyLoad) {
        for (int i = 0; i < 12; ++i)
            items.emplace_back(KQScrollItem::create(KQSprite::spriteWithoutLoad("pic.png"), 100, 100));
        KQHScrollLayer* layer = KQHScrollLayer::create();
        layer->initWithItems(items, Rect(0, 0, 300, 100), nullptr, lazyLoad, 255, engine::Color3B::WHITE,
                             false, false, false, 0, 0);
        scene()->addChild(layer);
        return layer;
    }
};

TEST_F(KQScrollSpritesTest, EnteringLoadsTheFirstTwoPagesInTheBackground) {
    Items items;
    addSpriteLayer(items, true);
    auto sprite = [&](size_t i) { return static_cast<KQSprite*>(items[i]->getContentNode()); };
    ASSERT_TRUE(runUntil([&] {
        for (size_t i = 0; i < 6; ++i)
            if (sprite(i)->getContentSize() != Size(10, 20)) return false;
        return true;
    }));
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprite(i)->isSpriteLoaded(), i < 6);
        EXPECT_EQ(sprite(i)->isVisible(), i < 6);
    }
}

TEST_F(KQScrollSpritesTest, ItemsFromFilesAreScaledSprites) {
    Items items = KQScrollItem::create({"pic.png", "missing.png", "pic.png"}, 7, 8, 2);
    ASSERT_EQ(items.size(), 2u);
    auto* second = static_cast<KQSprite*>(items[1]->getContentNode());
    EXPECT_EQ(second->getTag(), 2);
    EXPECT_EQ(second->getPosition(), Vec2(7, 8));
    EXPECT_FLOAT_EQ(items[1]->getWidth(), 20);
    EXPECT_FLOAT_EQ(items[1]->getHeight(), 40);
}

TEST_F(KQScrollSpritesTest, IndicatorFollowsThePagesAndIsHiddenForOnePage) {
    Items items;
    KQHScrollLayer* layer = addSpriteLayer(items, false);
    layer->setPageMode(true);
    KQTrackBar* indicator = KQTrackBar::create();
    indicator->setSpriteFile("dot.png", "dot_on.png", 1, 2);
    scene()->addChild(indicator);

    layer->setPageChangedTrackbar(indicator);
    EXPECT_EQ(layer->getPageChangedTrackbar(), indicator);
    EXPECT_EQ(indicator->getCount(), 4);
    EXPECT_EQ(indicator->getSelectedIndex(), 0);
    EXPECT_TRUE(indicator->isVisible());
    layer->showNextPage();
    EXPECT_EQ(indicator->getSelectedIndex(), 1);

    KQHScrollLayer* single = KQHScrollLayer::create();
    single->initWithItems(KQScrollItem::create({"pic.png"}, 0, 0, 30), Rect(0, 0, 300, 100), nullptr, false,
                          255, engine::Color3B::WHITE, false, false, false, 0, 0);
    single->setPageChangedTrackbar(indicator);
    EXPECT_FALSE(indicator->isVisible());

    // A destroyed indicator is no longer touched.
    indicator->removeFromParent();
    frame();
    EXPECT_EQ(layer->getPageChangedTrackbar(), nullptr);
    layer->showNextPage();
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), 2);
}

}  // namespace

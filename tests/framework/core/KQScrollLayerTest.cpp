// Scroll layers: item layout, items from children, settling after a drag (fling, bounce, return),
// the rubber band and limits, page mode, pausing, item clicks that share a touch with the scroll,
// selection and backgrounds.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/LayerColor.h"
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

class KQScrollLayerTest : public kqtest::KQScrollFixture {};

// ---- layout

struct Layout {
    const char* name;
    bool horizontal;
    float spacing;
    float scale;
    float firstAxisPosition;  // of item 0's node; item i adds (extent + spacing) x i along the axis
    Vec2 anchor;              // of the items' nodes after the layout
    float bound;              // minimum (horizontal) or maximum (vertical) position
};

class KQScrollLayoutTest : public KQScrollLayerTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(KQScrollLayoutTest, ItemsFollowEachOtherFromTheWindowStart) {
    const Layout& row = GetParam();
    auto items = makeItems(5);
    for (auto& item : items) item->getContentNode()->setAnchorPoint({0.5f, 0.5f});
    KQScrollLayer* layer = row.horizontal ? static_cast<KQScrollLayer*>(KQHScrollLayer::create())
                                          : static_cast<KQScrollLayer*>(KQVScrollLayer::create());
    layer->setScale(row.scale);
    layer->setTouchPriority(-5);
    const Rect window = row.horizontal ? Rect(0, 0, 300, 100) : Rect(0, 0, 100, 300);
    layer->initWithItems(items, window, nullptr, false, 180, engine::Color3B::GRAY, true, false, false,
                         row.spacing, 10);

    const float step = (100 + std::fmax(row.spacing, 0.0f)) * (row.horizontal ? 1 : -1);
    for (int i = 0; i < 5; ++i) {
        engine::Node* node = items[static_cast<size_t>(i)]->getContentNode();
        auto* base = KQBase::convertToKQBase(node);
        SCOPED_TRACE(i);
        EXPECT_EQ(node->getParent(), layer);
        EXPECT_EQ(node->getTag(), i);
        EXPECT_FLOAT_EQ(row.horizontal ? node->getPositionX() : node->getPositionY(),
                        row.firstAxisPosition + step * static_cast<float>(i));
        EXPECT_EQ(row.horizontal ? node->getPositionY() : node->getPositionX(), 0);
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        EXPECT_EQ(base->getSavedPosition(), node->getPosition());
        EXPECT_FALSE(base->isTouchSwallowsTouches());
        EXPECT_TRUE(base->isClickAble());
        EXPECT_EQ(base->getTouchPriority(), -6);
        EXPECT_EQ(base->getEffectOpacity(), 180);
    }
    EXPECT_FLOAT_EQ(row.horizontal ? layer->getMinPosition() : layer->getMaxPosition(), row.bound);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KQScrollLayoutTest,
    ::testing::Values(
        // Without spacing the anchor stays: item i at 10 + 100 i + 100 x 0.5; 500 points of content.
        Layout{"HorizontalAnchorKept", true, 0, 1, 10 + 50, {0.5f, 0.5f}, 300 - 500.0f},
        // With spacing the node's left edge goes to the running edge: 550 points of content.
        Layout{"HorizontalSpacedFromLeftEdge", true, 10, 1, 10, {0, 0.5f}, 300 - 550.0f},
        // A negative spacing counts as none.
        Layout{"HorizontalNegativeSpacing", true, -5, 1, 10 + 50, {0.5f, 0.5f}, 300 - 500.0f},
        // The scale multiplies the content length (1000 points), not the item positions.
        Layout{"HorizontalScaled", true, 0, 2, 10 + 50, {0.5f, 0.5f}, 300 - 1000.0f},
        // Vertical: from the top, 300 - 10 - 100 x (1 - 0.5).
        Layout{"VerticalAnchorKept", false, 0, 1, 300 - 10 - 50, {0.5f, 0.5f}, 500 - 300.0f},
        Layout{"VerticalSpacedFromTopEdge", false, 10, 1, 300 - 10, {0.5f, 1}, 550 - 300.0f}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollLayerTest, AnEmptyListLeavesTheLayerEmptyWithItsSizes) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    KQTestNode* stray = KQTestNode::create();
    layer->addChild(stray);
    layer->initWithItems({}, Rect(0, 0, 300, 100), nullptr, false, 255, engine::Color3B::WHITE, false, false,
                         false, 0, 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getItemCount(), 0);
    EXPECT_FLOAT_EQ(layer->getMinPosition(), -700);
    EXPECT_FLOAT_EQ(layer->getPageCount(), 4);  // 1000 points in a 300 window
}

// ---- items from children

struct ChildBox {
    Rect box;
    bool framework;
};

struct SubNodes {
    const char* name;
    bool horizontal;
    Size size;
    std::vector<ChildBox> children;  // added in this order
    std::vector<float> extents;      // of the items, in scroll order
    std::vector<int> childOfItem;    // index into children of each item's node
    float bound;                     // minimum (horizontal) or maximum (vertical) position
    float pages;
};

class KQScrollSubNodesTest : public KQScrollLayerTest, public ::testing::WithParamInterface<SubNodes> {};

TEST_P(KQScrollSubNodesTest, ItemsReachHalfwayToTheirNeighbours) {
    const SubNodes& row = GetParam();
    KQScrollLayer* layer = row.horizontal ? static_cast<KQScrollLayer*>(KQHScrollLayer::create())
                                          : static_cast<KQScrollLayer*>(KQVScrollLayer::create());
    layer->setContentSize(row.size);
    layer->setPosition(50, 20);
    scene()->addChild(layer);
    std::vector<engine::Node*> children;
    for (const ChildBox& child : row.children) {
        engine::Node* node =
            child.framework
                ? static_cast<engine::Node*>(KQTestNode::create(child.box.size))
                : engine::LayerColor::create({0, 0, 0, 255}, child.box.size.width, child.box.size.height);
        node->setIgnoreAnchorPointForPosition(false);
        node->setAnchorPoint(Vec2::ZERO);
        node->setPosition(child.box.origin);
        node->setTag(77);
        layer->addChild(node);
        children.push_back(node);
    }
    layer->initWithSubNodes(false);

    ASSERT_EQ(layer->getItemCount(), static_cast<int>(row.extents.size()));
    for (size_t i = 0; i < row.extents.size(); ++i) {
        SCOPED_TRACE(i);
        KQScrollItem* item = layer->getItem(static_cast<int>(i));
        EXPECT_EQ(item->getContentNode(), children[static_cast<size_t>(row.childOfItem[i])]);
        EXPECT_EQ(item->getContentNode()->getTag(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(row.horizontal ? item->getWidth() : item->getHeight(), row.extents[i]);
        EXPECT_FLOAT_EQ(row.horizontal ? item->getHeight() : item->getWidth(),
                        row.horizontal ? row.size.height : row.size.width);
        EXPECT_EQ(item->getContentNode()->getPosition(),
                  row.children[static_cast<size_t>(row.childOfItem[i])].box.origin);
    }
    EXPECT_EQ(layer->getScrollRect(), Rect(Vec2(50, 20), row.size));
    EXPECT_EQ(layer->getFirstPagePosition(), Vec2(50, 20));
    EXPECT_FLOAT_EQ(row.horizontal ? layer->getMinPosition() : layer->getMaxPosition(), row.bound);
    EXPECT_FLOAT_EQ(layer->getPageCount(), row.pages);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KQScrollSubNodesTest,
    ::testing::Values(
        // Framework children over x 0-80, 160-260 and 300-380 with a plain child over 100-140 added
        // out of order: items 0-90 (to halfway to the plain child), 120-280 and 280-380. Content 380
        // in a 400 window: 0.95 of a page makes one page and leaves the minimum at the first position.
        SubNodes{"Horizontal",
                 true,
                 {400, 100},
                 {{{300, 0, 80, 100}, true},
                  {{0, 0, 80, 100}, true},
                  {{100, 0, 40, 100}, false},
                  {{160, 0, 100, 100}, true}},
                 {90, 160, 100},
                 {1, 3, 0},
                 50,
                 1},
        // Framework children over y 300-380, 150-250 and 0-100 of a 400 high layer: from the top
        // 400-275, 275-125 and 125-0; the lowest bottom 0 leaves 400 of content, one page.
        SubNodes{"Vertical",
                 false,
                 {100, 400},
                 {{{0, 150, 100, 100}, true}, {{0, 0, 100, 100}, true}, {{0, 300, 100, 80}, true}},
                 {125, 150, 125},
                 {2, 0, 1},
                 20,
                 1},
        // A child that overflows below the layer: items 400-100 and 100 down to -200; 600 of
        // content in a 400 window, 1.5 pages.
        SubNodes{"VerticalOverflow",
                 false,
                 {100, 400},
                 {{{0, 300, 100, 100}, true}, {{0, -200, 100, 100}, true}},
                 {300, 300},
                 {0, 1},
                 20 + 200,
                 2}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- settling after a drag

const Vec2 kFinger(150, 50);  // inside the horizontal window

struct Fling {
    const char* name;
    float start;   // layer x when the finger comes down
    float travel;  // finger travel along x
    int frames;    // drag duration in frames of 1/60 s (3 frames are 50 ms)
    bool limit;
    float peak;     // the settle's farthest point from the release position
    float rest;     // where the layer ends
    float seconds;  // from the release to the scroll-stopped notice
};

class KQScrollFlingTest : public KQScrollLayerTest, public ::testing::WithParamInterface<Fling> {};

// Ten items of 100 in a 300 window: minimum -700, maximum 0. A flick (1 to 299 ms, more than 30
// points) aims at release + travel x (200 / ms, whole), held within the bounds -/+ the window width;
// past a bound it bounces 50 beyond in 0.1 s and back in 0.3 s, unless the scroll is limited.
TEST_P(KQScrollFlingTest, SettlesWhereTheFormulaSays) {
    const Fling& row = GetParam();
    KQHScrollLayer* layer = addLayer(makeItems(10));
    if (row.limit) layer->setLimitScroll(true, 0, 0);
    int notices = 0;
    layer->setOnScrollStoped([&](KQScrollLayer*) { ++notices; });
    advance(1);
    notices = 0;
    layer->setPositionX(row.start);

    drag(kFinger, Vec2(row.travel, 0), row.frames);
    const float released = row.start + row.travel;
    EXPECT_EQ(layer->getActionByTag(KQScrollLayer::kScrollActionTag) != nullptr, row.seconds > 0);

    float peak = layer->getPositionX();
    int frames = 0;
    while (notices == 0 && frames < 120) {
        advance(1);
        ++frames;
        const float x = layer->getPositionX();
        if (std::fabs(x - released) > std::fabs(peak - released)) peak = x;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_NEAR(peak, row.peak, 0.01);
    EXPECT_FLOAT_EQ(layer->getPositionX(), row.rest);
    EXPECT_NEAR(frames * kFrame, row.seconds, 1.5 * kFrame);
    EXPECT_EQ(layer->getPositionY(), 0);
    advance(30);
    EXPECT_EQ(notices, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KQScrollFlingTest,
    ::testing::Values(
        // 300 ms is no flick: inside the bounds nothing moves and the notice comes at once.
        Fling{"SlowDragRestsAtOnce", -100, -150, 18, false, -250, -250, 0},
        // 30 points is no flick either.
        Fling{"ShortFlickRestsAtOnce", -100, -30, 3, false, -130, -130, 0},
        // 100 ms: k = 2, the target -250 - 150 x 2 lies inside.
        Fling{"FlickTwiceTheTravel", -100, -150, 6, false, -550, -550, 0.3f},
        // 200 ms: k = 1.
        Fling{"FlickOnceTheTravel", -100, -60, 12, false, -160 - 60, -160 - 60, 0.3f},
        // 250 ms: k = 0, a 0.3 s move onto the release position.
        Fling{"FlickWithoutReach", -100, -150, 15, false, -250, -250, 0.3f},
        // 50 ms: k = 4, -600 - 800 lies past the minimum: to -750 and back to -700.
        Fling{"BounceAtTheMinimum", -400, -200, 3, false, -750, -700, 0.4f},
        // -100 + 800 lies past the maximum 0: to 50 and back.
        Fling{"BounceAtTheMaximum", -300, 200, 3, false, 50, 0, 0.4f},
        // Limited: straight to the bound in 0.3 s.
        Fling{"LimitedGoesStraightToTheBound", -400, -200, 3, true, -700, -700, 0.3f}),
    [](const auto& row) { return std::string(row.param.name); });

struct RubberBand {
    const char* name;
    float start;
    float step;  // one move of the finger, 30 points at most so that the release is no flick
    bool limit;  // limited with 20 points of extra room on the near side
    float moved;
    float rest;
};

class KQScrollRubberBandTest : public KQScrollLayerTest, public ::testing::WithParamInterface<RubberBand> {};

// Past a bound the layer follows step x 50 / (distance past the bound + 50); released there it goes
// back to the bound in 0.2 s.
TEST_P(KQScrollRubberBandTest, FollowsTheFingerLessPastTheBounds) {
    const RubberBand& row = GetParam();
    KQHScrollLayer* layer = addLayer(makeItems(10));
    if (row.limit) layer->setLimitScroll(true, 0, 20);
    advance(1);
    layer->setPositionX(row.start);

    touches.touchBegan(1, kFinger);
    advance(1);
    touches.touchMoved(1, kFinger + Vec2(row.step, 0));
    EXPECT_FLOAT_EQ(layer->getPositionX(), row.moved);
    touches.touchEnded(1, kFinger + Vec2(row.step, 0));
    advanceSeconds(0.2 + 2 * kFrame);
    EXPECT_FLOAT_EQ(layer->getPositionX(), row.rest);
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollRubberBandTest,
                         ::testing::Values(
                             // 50 past the minimum -700: half the finger's travel, either way.
                             RubberBand{"HalfwayOutwardPastTheMinimum", -750, -20, false, -760, -700},
                             RubberBand{"HalfwayInwardPastTheMinimum", -750, 20, false, -740, -700},
                             // 100 past the maximum 0: a third.
                             RubberBand{"AThirdPastTheMaximum", 100, 30, false, 110, 0},
                             RubberBand{"FullyInside", -300, -30, false, -330, -330},
                             // Limited: no rubber band, the drag held at the minimum - 20.
                             RubberBand{"LimitedHeldAtTheNearExtra", -700, -30, true, -720, -700}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollLayerTest, LimitRectangleSpansTheBoundsWithTheExtras) {
    KQVScrollLayer* layer = addLayer<KQVScrollLayer>(makeItems(10));
    layer->setLimitScroll(true, 30, 20);  // bounds 0 and 700
    EXPECT_EQ(layer->getMoveAbleRect(), Rect(-10000, -20, 20000, 750));
    layer->setLimitScroll(false, 30, 20);
    EXPECT_EQ(layer->getMoveAbleRect(), Rect());
}

TEST_F(KQScrollLayerTest, ANewTouchStopsTheSettle) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    advance(1);
    drag(kFinger, {-150, 0}, 6);  // flies towards -550
    advance(6);
    const float stopped = layer->getPositionX();
    EXPECT_GT(stopped, -550);
    touches.touchBegan(2, kFinger);
    advance(30);
    EXPECT_EQ(layer->getPositionX(), stopped);
    EXPECT_EQ(layer->getActionByTag(KQScrollLayer::kScrollActionTag), nullptr);
}

TEST_F(KQScrollLayerTest, FirstAndLastSpaceWidenTheBounds) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    layer->setScrollFirstLastSpace(40, 60);
    EXPECT_FLOAT_EQ(layer->getMaxPosition(), 40);
    EXPECT_FLOAT_EQ(layer->getMinPosition(), -760);
    EXPECT_EQ(layer->getLastPagePosition(), Vec2(-760, 0));
    KQVScrollLayer* column = addLayer<KQVScrollLayer>(makeItems(10));
    column->setScrollFirstLastSpace(40, 60);
    EXPECT_FLOAT_EQ(column->getMinPosition(), -40);
    EXPECT_FLOAT_EQ(column->getMaxPosition(), 760);
}

TEST_F(KQScrollLayerTest, ItemScrollPositionsStayWithinTheBounds) {
    KQHScrollLayer* row = addLayer(makeItems(10), false, false, 10);   // items of 110, minimum -800
    KQVScrollLayer* column = addLayer<KQVScrollLayer>(makeItems(10));  // maximum 700
    const std::vector<std::pair<int, std::pair<float, float>>> cases = {
        {-1, {0, 0}}, {0, {-110, 100}}, {2, {-330, 300}}, {7, {-800, 700}}, {20, {-800, 700}}};
    for (const auto& [n, expected] : cases) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(row->getItemScrollPosition(n), expected.first);
        EXPECT_FLOAT_EQ(column->getItemScrollPosition(n), expected.second);
    }
}

// ---- page mode

struct PageDrag {
    const char* name;
    bool horizontal;
    float travel;
    float page;      // shown after the drag, from page 1
    float position;  // the layer's axis position then
};

class KQScrollPageModeTest : public KQScrollLayerTest, public ::testing::WithParamInterface<PageDrag> {};

// Nine items, three pages. More than 100 points of travel turns the page, whatever the speed.
TEST_P(KQScrollPageModeTest, ADragEndsOnAPage) {
    const PageDrag& row = GetParam();
    KQScrollLayer* layer = row.horizontal
                               ? static_cast<KQScrollLayer*>(addLayer(makeItems(9)))
                               : static_cast<KQScrollLayer*>(addLayer<KQVScrollLayer>(makeItems(9)));
    layer->setPageMode(true);
    advance(1);
    layer->showPage(1, false, false);
    const Vec2 finger = row.horizontal ? Vec2(150, 50) : Vec2(50, 150);

    drag(finger, row.horizontal ? Vec2(row.travel, 0) : Vec2(0, row.travel), 18);
    // Between two pages the current page is the one being shown.
    EXPECT_FLOAT_EQ(layer->getCurrentPage(), row.page);
    advanceSeconds(0.3 + 2 * kFrame);
    const Vec2 expected = row.horizontal ? Vec2(row.position, 0) : Vec2(0, row.position);
    EXPECT_EQ(layer->getPosition(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollPageModeTest,
                         ::testing::Values(PageDrag{"LeftTurnsToTheNextPage", true, -101, 2, -600},
                                           PageDrag{"Exactly100StaysLeft", true, -100, 1, -300},
                                           PageDrag{"Exactly100StaysRight", true, 100, 1, -300},
                                           PageDrag{"RightTurnsToThePreviousPage", true, 150, 0, 0},
                                           PageDrag{"DownTurnsToThePreviousPage", false, -150, 0, 0},
                                           PageDrag{"UpTurnsToTheNextPage", false, 150, 2, 600}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- switches

TEST_F(KQScrollLayerTest, WithoutPageAnimationNothingDragsOrSettles) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    int notices = 0;
    layer->setOnScrollStoped([&](KQScrollLayer*) { ++notices; });
    advance(1);
    notices = 0;
    layer->setIsPageScrollAni(false);
    drag(kFinger, {-100, 0}, 6);
    EXPECT_EQ(layer->getPositionX(), 0);
    layer->setPositionX(-800);
    layer->updateScrollPosition(0, 0);
    advance(30);
    EXPECT_EQ(layer->getPositionX(), -800);
    EXPECT_EQ(notices, 0);
    layer->setIsPageScrollAni(true);
    layer->updateScrollPosition(0, 0);
    advance(30);
    EXPECT_EQ(layer->getPositionX(), -700);
}

TEST_F(KQScrollLayerTest, PausedLayerKeepsStillUntilATenthAfterResume) {
    KQHScrollLayer* layer = addLayer(makeItems(10), true);
    int clicks = 0;
    layer->setOnItemClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    advance(1);
    layer->pauseScroll();
    EXPECT_TRUE(layer->isScrollPaused());
    drag(kFinger, {-60, 0}, 18);
    EXPECT_EQ(layer->getPositionX(), 0);
    tap(kFinger);  // the items still take touches
    EXPECT_EQ(clicks, 1);

    layer->resumeScroll();
    advance(3);
    EXPECT_TRUE(layer->isScrollPaused());
    drag(kFinger, {-60, 0}, 1);
    EXPECT_EQ(layer->getPositionX(), 0);
    advanceSeconds(0.1);
    EXPECT_FALSE(layer->isScrollPaused());
    drag(kFinger, {-60, 0}, 18);
    EXPECT_EQ(layer->getPositionX(), -60);
}

TEST_F(KQScrollLayerTest, APauseOutlastsAResumeOnItsWay) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    layer->pauseScroll();
    layer->resumeScroll();
    advance(1);
    layer->pauseScroll();
    advanceSeconds(0.5);
    EXPECT_TRUE(layer->isScrollPaused());
}

// ---- items and one shared touch

struct ItemTouch {
    const char* name;
    bool rowLimited;
    Vec2 at;
    int clicked;  // the item reported, or -1
};

class KQScrollItemTouchTest : public KQScrollLayerTest, public ::testing::WithParamInterface<ItemTouch> {};

// Layer-kind items of 100 x 100 in a 300 x 100 window whose touch band is y 20 to 80.
TEST_P(KQScrollItemTouchTest, ClicksCountInsideTheTouchRectangleOnly) {
    const ItemTouch& row = GetParam();
    KQHScrollLayer* layer = KQHScrollLayer::create();
    const Rect band(0, 20, 300, 60);
    layer->initWithItems(makeItems(10, {100, 100}, KQBase::kLayer), Rect(0, 0, 300, 100), &band, false, 255,
                         engine::Color3B::WHITE, true, row.rowLimited, false, 0, 0);
    scene()->addChild(layer);
    std::vector<int> clicks;
    int notices = 0;
    layer->setOnItemClick(
        [&](engine::Node* node, KQTouchEvent*) { clicks.push_back(layer->getItemIndex(node)); });
    layer->setOnScrollStoped([&](KQScrollLayer*) { ++notices; });
    advance(1);
    notices = 0;

    tap(row.at);
    EXPECT_EQ(clicks, row.clicked < 0 ? std::vector<int>{} : std::vector<int>{row.clicked});
    EXPECT_EQ(layer->getPositionX(), 0);
    // The layer took the same touch when it came down in the band.
    EXPECT_EQ(notices, band.containsPoint(row.at) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, KQScrollItemTouchTest,
                         ::testing::Values(ItemTouch{"InTheBand", false, {150, 50}, 1},
                                           // The item takes it, but it lies outside the touch rectangle.
                                           ItemTouch{"BelowTheBand", false, {150, 10}, -1},
                                           // Drawn beyond the window's right edge.
                                           ItemTouch{"BeyondTheWindow", false, {350, 50}, -1},
                                           ItemTouch{"RowLimitedInTheBand", true, {250, 50}, 2},
                                           ItemTouch{"RowLimitedBelowTheBand", true, {150, 10}, -1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(KQScrollLayerTest, ADragOverAnItemScrollsWithoutAClick) {
    KQHScrollLayer* layer = addLayer(makeItems(10), true);
    int clicks = 0;
    layer->setOnItemClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    advance(1);
    drag(kFinger, {-120, 0}, 18);
    EXPECT_EQ(layer->getPositionX(), -120);
    advance(30);
    EXPECT_EQ(clicks, 0);
    tap(kFinger);  // now over item 2
    EXPECT_EQ(clicks, 1);
}

TEST_F(KQScrollLayerTest, SelectionMovesAndAnOutsideIndexOnlyClears) {
    auto items = makeItems(3);
    KQHScrollLayer* layer = addLayer(items);
    auto selected = [&](int i) { return items[static_cast<size_t>(i)]->getContentBase()->isSelected(); };
    EXPECT_EQ(layer->getSelectedItem(), -1);
    EXPECT_EQ(layer->getPreSelectedItem(), -2);
    layer->setSelectedItem(1);
    layer->setSelectedItem(2);
    EXPECT_FALSE(selected(1));
    EXPECT_TRUE(selected(2));
    EXPECT_EQ(layer->getPreSelectedItem(), 1);
    layer->setSelectedItem(5);
    EXPECT_FALSE(selected(2));
    EXPECT_EQ(layer->getPreSelectedItem(), 2);
    EXPECT_EQ(layer->getSelectedItem(), 5);
}

TEST_F(KQScrollLayerTest, ItemsTakeTheSelectedSuffixAndTheNoEffectLook) {
    KQHScrollLayer* layer = KQHScrollLayer::create();
    layer->setSpriteItemSelectedSuffix("_on", "pick.png");
    auto items = makeItems(2);
    layer->initWithItems(items, Rect(0, 0, 300, 100), nullptr, false, 255, engine::Color3B::WHITE, true,
                         false, false, 0, 0);
    KQBase* base = items[0]->getContentBase();
    EXPECT_STREQ(base->getSelectedSpriteSuffix(), "_on");
    EXPECT_EQ(base->getSelectedFileName(), "pick.png");
    EXPECT_FALSE(base->getClickEffect());
    EXPECT_EQ(base->getEffectOpacity(), 255);
}

// ---- backgrounds

TEST_F(KQScrollLayerTest, BackgroundIsReplacedAndClearedByANewLayout) {
    KQHScrollLayer* layer = addLayer(makeItems(4));
    engine::RefPtr<engine::Node> first(engine::Node::create());
    layer->setBackground(first.get(), 5, 6);
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getLocalZOrder(), -1000);
    EXPECT_EQ(first->getPosition(), Vec2(5, 6));

    layer->setBackground(engine::Node::create(), 0, 0);
    EXPECT_EQ(first->getParent(), nullptr);
    // The second background goes with the children and is destroyed; a later one must not touch it.
    layer->initWithItems(makeItems(2), Rect(0, 0, 300, 100), nullptr, false, 255, engine::Color3B::WHITE,
                         false, false, false, 0, 0);
    advance(1);
    layer->setBackground(first.get(), 0, 0);
    first->removeFromParent();  // taken away by the game
    first.reset();
    advance(1);
    engine::Node* last = engine::Node::create();
    layer->setBackground(last, 0, 0);
    EXPECT_EQ(last->getParent(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 3u);
}

TEST_F(KQScrollLayerTest, LockedSceneFileBackgroundsStayInTheWindow) {
    KQHScrollLayer* layer = addLayer(makeItems(10));
    engine::Node* locked = engine::Node::create();
    engine::Node* free = engine::Node::create();
    layer->getProtectedNode()->addChild(locked, 0, KQScrollLayer::kLayerJsonBackgroundTag);
    layer->getProtectedNode()->addChild(free, 0, 5);
    layer->lockLayerJsonBackground();
    advance(1);
    drag(kFinger, {-120, 0}, 18);
    advance(1);
    // The window's centre (150, 50) in the layer's space, the layer being at x -120.
    EXPECT_EQ(locked->getPosition(), Vec2(270, 50));
    EXPECT_EQ(free->getPosition(), Vec2::ZERO);
}

}  // namespace

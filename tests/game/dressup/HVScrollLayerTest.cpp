// HVScrollLayer: the row's layout and ends, ring placement and wrapping, page turns, and the pager
// played with a finger under the virtual clock: drags, the rubber band, flings, settling, paging and
// ring motions, clicks on nodes in the row, and the clipped view drawn.
#include "game/dressup/HVScrollLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/events/InputInjector.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQBase.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SceneRenderTest.h"

namespace {

using engine::Size;
using engine::Vec2;

const Size kView(768, 1363);

/// Pagers over the full 768 x 1363 design view, centred in a running scene, so that the pager's own
/// coordinates are world coordinates; a finger injected at world points.
class HVScrollLayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        // The moving touch id is a static of KQBase and outlives a test. It is cleared here and
        // again in TearDown, so a value left by one test cannot reach the next.
        EngineTest::SetUp();
        KQBase::globalMovingTouchId = -1;
        _scene = runScene();
    }
    void TearDown() override {
        KQBase::globalMovingTouchId = -1;
        EngineTest::TearDown();
    }

    /// Plain nodes 200 high of the given widths.
    static std::vector<engine::Node*> row(const std::vector<float>& widths) {
        std::vector<engine::Node*> nodes;
        for (float width : widths) {
            engine::Node* node = engine::Node::create();
            node->setContentSize(Size(width, 200));
            nodes.push_back(node);
        }
        return nodes;
    }

    /// A pager over the nodes in the scene, counting its scroll-ended reports.
    HVScrollLayer* addPager(const std::vector<engine::Node*>& nodes, bool ring, int margin) {
        HVScrollLayer* pager = HVScrollLayer::create(kView, nodes, ring, margin);
        EXPECT_NE(pager, nullptr);
        // With its anchor in the middle, a pager of the view's size placed here has its lower-left
        // corner at the world origin. That is why the tests can compare container positions with
        // finger positions directly.
        pager->setPosition(kView.width / 2, kView.height / 2);
        pager->scrollEndedCallback = [this] { ++scrollEndedCount; };
        _scene->addChild(pager);
        // One frame runs before the pager is handed back, so positions read by a test are those
        // after the scene has updated once.
        advance(1);
        return pager;
    }

    /// A finger that comes down at from, moves by travel in equal steps one per frame over frames
    /// frames (frames / 60 s), and lifts there. Each step is reported to step, when given.
    void drag(Vec2 from, Vec2 travel, int frames, const std::function<void()>& step = {}) {
        // Every finger in these tests has id 1, so one drag must lift before the next begins. A
        // frame passes before each move but none between the last move and the lift, which makes
        // the touch last exactly frames / 60 s: 6 frames are 100 ms.
        touches.touchBegan(1, from);
        for (int i = 1; i <= frames; ++i) {
            advance(1);
            touches.touchMoved(1, from + travel * (static_cast<float>(i) / static_cast<float>(frames)));
            // The step callback runs after the move is delivered and before the next frame, so it
            // sees the row's answer to that very move.
            if (step) step();
        }
        touches.touchEnded(1, from + travel);
    }
    /// A slow drag along x: 2 points a frame, never a fling.
    void slowDrag(float travel) {
        // The floor of 31 frames keeps even a short drag down for more than half a second. A
        // travel of 200 takes 100 frames, while one of 50 takes 31 instead of 25.
        drag(Vec2(384, 600), Vec2(travel, 0), std::max(31, static_cast<int>(std::fabs(travel) / 2)));
    }
    /// A quick drag along x over 6 frames (100 ms).
    void quickDrag(float travel) { drag(Vec2(384, 600), Vec2(travel, 0), 6); }

    static std::vector<float> nodeXs(const std::vector<engine::Node*>& nodes) {
        // Positions come in row order, not from left to right, so a node that wrapped round a ring
        // shows up as a jump: {0, 300, 600, 900, -300}.
        std::vector<float> xs;
        for (const engine::Node* node : nodes) xs.push_back(node->getPositionX());
        return xs;
    }
    /// Whether the row's node boxes (in the container) together cover the view's width.
    static bool viewCovered(const HVScrollLayer* pager, const std::vector<engine::Node*>& nodes) {
        // The boxes are sorted by left edge and swept from x 0. For a ring at {0, 300, 600, 900,
        // -300} the reach grows to 1200, past the view's 768. The first gap wider than 0.01 stops
        // the sweep and leaves the reach short, so the result is false.
        std::vector<std::pair<float, float>> spans;
        const float offset = pager->container->getPositionX();
        for (const engine::Node* node : nodes)
            spans.emplace_back(node->getBoundingBox().getMinX() + offset,
                               node->getBoundingBox().getMaxX() + offset);
        std::sort(spans.begin(), spans.end());
        float covered = 0;
        for (const auto& [from, to] : spans) {
            if (from > covered + 0.01f) break;
            covered = std::max(covered, to);
        }
        return covered >= kView.width - 0.01f;
    }

    // Touches go in through the engine's input, so they take the same way to the pager and to
    // nodes in the row as a real finger.
    engine::InputInjector touches;
    // One counter serves every pager a test makes. Tests that loop over several pagers and expect
    // exact counts must reset it between passes.
    int scrollEndedCount = 0;

private:
    engine::Scene* _scene = nullptr;
};

// ---- layout and ends

struct LayoutRow {
    const char* name;
    int margin;
    std::vector<float> widths;
    std::vector<float> xs;  // of the nodes' left edges in the container
    // The widths added up, less twice a negative margin: 1500 with a margin of -30 gives 1440.
    float contentWidth;
    // The margin's size without its sign, since a hidden end and an allowed empty pull both set
    // how far the row may be pulled.
    int bounceMargin;
    // The container's x when the row's right end meets the view's right edge: view width minus
    // content width, so 768 - 1440 = -672 for the negative margin.
    float minX;
};

TEST_F(HVScrollLayerTest, TheRowIsLaidOutAbuttingFromTheLeftWithTheMarginsHiddenOrAllowed) {
    const LayoutRow rows[] = {
        {"no margin", 0, {1000, 500}, {0, 1000}, 1500, 0, 768 - 1500},
        {"a margin allows an empty pull", 50, {1000, 500}, {0, 1000}, 1500, 50, 768 - 1500},
        // The row starts 30 to the left and ends 30 short: those 30 only show when pulled.
        {"a negative margin hides the ends", -30, {1000, 500}, {-30, 970}, 1440, 30, 768 - 1440},
        {"one node", 0, {2000}, {0}, 2000, 0, 768 - 2000},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The loop variable hides the fixture's row(), so the helper has to be called through
        // this.
        std::vector<engine::Node*> nodes = this->row(row.widths);
        HVScrollLayer* pager = addPager(nodes, false, row.margin);
        EXPECT_EQ(nodeXs(nodes), row.xs);
        for (const engine::Node* node : nodes) {
            EXPECT_EQ(node->getParent(), pager->container.get());
            EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0.5f));
            EXPECT_FALSE(node->isIgnoreAnchorPointForPosition());
            EXPECT_FLOAT_EQ(node->getPositionY(), kView.height / 2);
        }
        EXPECT_FLOAT_EQ(pager->getContentWidth(), row.contentWidth);
        EXPECT_EQ(pager->bounceMargin, row.bounceMargin);
        EXPECT_FLOAT_EQ(pager->getMaxX(), 0);
        EXPECT_FLOAT_EQ(pager->getMinX(), row.minX);
        // The offset follows the first node's left edge and not just the container, so it starts
        // at -30 when a negative margin hides the row's start.
        EXPECT_FLOAT_EQ(pager->getScrollOffset(), row.xs.front());
        EXPECT_EQ(pager->getCurrentPage(), 1);
        // The pager is centred on its position and clips to its view.
        EXPECT_EQ(pager->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(pager->isIgnoreAnchorPointForPosition());
        EXPECT_TRUE(pager->isClipAreaEnabled());
        EXPECT_EQ(pager->getClipRect(), engine::Rect(0, 0, kView.width, kView.height));
        // The pager leaves the scene before the next case, otherwise the earlier ones would stay
        // in the running scene beneath it.
        pager->removeFromParent();
    }
}

TEST_F(HVScrollLayerTest, TheEntriesCloseACircleInRowOrderAndANullNodeIsLeftOut) {
    // The captured log is emptied first, so the message checked below must come from building this
    // pager.
    engine::Log::clearCaptured();
    std::vector<engine::Node*> nodes = row({300, 300, 300});
    // The null goes to index 1, which shifts the later nodes: the third entry now belongs to
    // nodes[3]. It sits at 600, after two nodes of 300, so the null leaves no gap in the row.
    nodes.insert(nodes.begin() + 1, nullptr);
    HVScrollLayer* pager = addPager(nodes, false, 0);
    const auto& entries = pager->getEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(engine::Log::contains("a null node in the row is left out"));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i]->next, entries[(i + 1) % 3].get()) << i;
        // Adding 2 modulo 3 steps back by one without going below zero: entry 0 has entry 2 before
        // it.
        EXPECT_EQ(entries[i]->previous, entries[(i + 2) % 3].get()) << i;
    }
    EXPECT_EQ(entries[2]->node.get(), nodes[3]);
    EXPECT_FLOAT_EQ(nodes[3]->getPositionX(), 600);

    // A single entry closes the circle on itself, so its links are not null and code that walks
    // them needs no special case.
    HVScrollLayer* single = addPager(row({500}), false, 0);
    ASSERT_EQ(single->getEntries().size(), 1u);
    EXPECT_EQ(single->getEntries()[0]->next, single->getEntries()[0].get());
    EXPECT_EQ(single->getEntries()[0]->previous, single->getEntries()[0].get());

    // An empty row is a valid pager: it is created, rests at offset 0 and still counts one page.
    HVScrollLayer* empty = addPager({}, false, 0);
    EXPECT_TRUE(empty->getEntries().empty());
    EXPECT_FLOAT_EQ(empty->getScrollOffset(), 0);
    EXPECT_EQ(empty->getPageCount(), 1);
}

TEST_F(HVScrollLayerTest, ARingHasNoMarginAndIsPlacedAroundTheNodeAtTheCentre) {
    std::vector<engine::Node*> nodes = row({300, 300, 300, 300, 300});
    // The margin of 50 is passed on purpose. A ring has no ends to pull past, so it must be
    // dropped.
    HVScrollLayer* pager = addPager(nodes, true, 50);
    EXPECT_TRUE(pager->isRing());
    EXPECT_EQ(pager->bounceMargin, 0);
    // The centre (384) lies in the second node: the fifth wraps round to its left.
    EXPECT_EQ(nodeXs(nodes), (std::vector<float>{0, 300, 600, 900, -300}));

    // On a short ring both walks reach the fourth node: the rightward one, second, places it.
    std::vector<engine::Node*> shortRing = row({300, 300, 300, 300});
    addPager(shortRing, true, 0);
    // The fourth node could stand at -300 or at 900. The rightward walk writes last, so 900 is
    // what remains.
    EXPECT_EQ(nodeXs(shortRing), (std::vector<float>{0, 300, 600, 900}));
}

struct RingShiftRow {
    const char* name;
    float offset;
    std::vector<float> xs;
};

// The ring has a circumference of 1500, and the node under x 384 decides the layout. After -310
// the second node ends at 290, so the third holds the centre and the first two stand to its left,
// at -310 and -10. After +700 the second node would be at 1000 and wraps to -500.
TEST_F(HVScrollLayerTest, ARingShiftMovesTheNodesAndWrapsThemRoundTheCentre) {
    const RingShiftRow rows[] = {
        {"none", 0, {0, 300, 600, 900, -300}},
        {"half a node, no wrap", -150, {-150, 150, 450, 750, -450}},
        {"one node left", -300, {-300, 0, 300, 600, 900}},
        {"past a node boundary", -310, {-310, -10, 290, 590, 890}},
        {"one node right", 300, {300, 600, 900, -300, 0}},
        {"once round", -1500, {0, 300, 600, 900, -300}},
        {"in several chunks to the right", 700, {700, -500, -200, 100, 400}},
    };
    for (const RingShiftRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::Node*> nodes = this->row({300, 300, 300, 300, 300});
        HVScrollLayer* pager = addPager(nodes, true, 0);
        // A duration of zero applies the shift within the call, so the positions are read without
        // advancing a frame.
        pager->scrollWithOffset(row.offset, 0, false);
        const std::vector<float> xs = nodeXs(nodes);
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], row.xs[i], 0.01f) << "node " << i;
        // A ring shift moves the nodes themselves, so the container has to stay at 0. On a strip
        // it is the container that moves.
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), 0);
        EXPECT_TRUE(viewCovered(pager, nodes));
        pager->removeFromParent();
    }
}

// ---- page turns

TEST_F(HVScrollLayerTest, AStripPageTurnSlidesToWholeViewsHeldWithinThePages) {
    HVScrollLayer* pager = addPager(row({768, 768, 768, 768}), false, 0);
    pager->setPagingEnable(true);
    EXPECT_EQ(pager->getPageCount(), 4);

    // Requests are held between 1 and 4: page 9 lands on 4, and 0 and -2 land on 1. The container
    // then stands at -768 for each page before the current one, so page 3 is at -1536. Asking for
    // -2 while already on page 1 still runs as a turn, with touches off until it ends.
    const std::pair<int64_t, int64_t> turns[] = {{3, 3}, {9, 4}, {0, 1}, {-2, 1}, {2, 2}};
    for (const auto& [asked, landed] : turns) {
        pager->turnToPage(asked);
        EXPECT_TRUE(pager->isTurningPage());
        EXPECT_FALSE(pager->getTouchLayer()->isEnabled()) << "touches are off while the page turns";
        pager->turnToPage(1);  // ignored while the turn runs
        // This wait outlasts the slide. Had the ignored call been queued, the row would now be on
        // its way to page 1 and the checks below would fail.
        advanceSeconds(0.35);
        EXPECT_FALSE(pager->isTurningPage());
        EXPECT_TRUE(pager->getTouchLayer()->isEnabled());
        EXPECT_EQ(pager->getCurrentPage(), landed) << "asked for page " << asked;
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), -768.0f * static_cast<float>(landed - 1))
            << "asked for page " << asked;
    }
    // The end of a page turn is not reported through scrollEndedCallback; drags and flings that
    // settle are.
    EXPECT_EQ(scrollEndedCount, 0);

    // The table's last turn left the strip on page 2, so the next page is 3.
    pager->turnToNextPage();
    advanceSeconds(0.35);
    EXPECT_EQ(pager->getCurrentPage(), 3);
    pager->turnToPage(4);
    advanceSeconds(0.35);
    // Unlike turnToPage, which runs a turn even when the held page is the current one, stepping
    // past an end starts no motion at all.
    pager->turnToNextPage();  // at the last page: nothing
    EXPECT_FALSE(pager->isTurningPage());
    pager->turnToPage(1);
    advanceSeconds(0.35);
    pager->turnToPrePage();  // at the first page: nothing
    EXPECT_FALSE(pager->isTurningPage());
}

TEST_F(HVScrollLayerTest, AStripNarrowerThanTheViewHasOnePage) {
    // A row of 300 fits in the view, so the page count is held at one. Asking for page 2 is
    // brought back to page 1 and leaves the container at 0, whereas letting go with a finger
    // aligns such a row to the right.
    HVScrollLayer* pager = addPager(row({300}), false, 0);
    pager->setPagingEnable(true);
    EXPECT_EQ(pager->getPageCount(), 1);
    pager->turnToNextPage();
    EXPECT_FALSE(pager->isTurningPage());
    pager->turnToPage(2);
    advanceSeconds(0.35);
    EXPECT_EQ(pager->getCurrentPage(), 1);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), 0);
}

struct RingTurnRow {
    const char* name;
    int64_t from, asked;
    // A turn to the next page moves the row left and gives -1. Zero means no slide is expected, as
    // when the current page is asked for.
    float slide;  // sign of the container's x during the slide
    int64_t landed;
};

TEST_F(HVScrollLayerTest, ARingPageTurnSlidesOneViewAndWrapsRound) {
    const RingTurnRow rows[] = {
        {"next", 1, 2, -1, 2},
        {"back", 3, 2, 1, 2},
        {"before the first slides right onto the last", 1, 0, 1, 5},
        {"beyond the last slides left onto the first", 5, 6, -1, 1},
        {"the same page snaps back", 2, 2, 0, 2},
    };
    for (const RingTurnRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<engine::Node*> nodes = this->row({768, 768, 768, 768, 768});
        HVScrollLayer* pager = addPager(nodes, true, 0);
        pager->setPagingEnable(true);
        ASSERT_EQ(pager->getPageCount(), 5);
        // The start page is turned to even when it is page 1, so that every case begins from a
        // settled paging layout.
        pager->turnToPage(row.from);
        advanceSeconds(0.25);
        ASSERT_EQ(pager->getCurrentPage(), row.from);

        pager->turnToPage(row.asked);
        // Three frames are 50 ms, which is inside the slide, so the container's x still tells the
        // direction. Once the turn ends it is back at 0 and the direction can no longer be read.
        advance(3);
        const float x = pager->container->getPositionX();
        // The two comparisons subtract to -1, 0 or 1, the sign of x, which is compared with the
        // case's slide.
        EXPECT_EQ((x > 0) - (x < 0), static_cast<int>(row.slide)) << "mid-slide x " << x;
        advanceSeconds(0.25);
        EXPECT_EQ(pager->getCurrentPage(), row.landed);
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), 0);
        // The page at 0, its neighbours a view to either side, the rest hidden.
        const size_t current = static_cast<size_t>(row.landed - 1);
        // Neighbours are counted round the ring: adding 4 modulo 5 is one back. With page 5
        // current (index 4), index 3 stands at -768 and index 0 at 768, so a drag either way finds
        // a page ready.
        for (size_t i = 0; i < nodes.size(); ++i) {
            const engine::Node* node = nodes[i];
            if (i == current) {
                EXPECT_TRUE(node->isVisible());
                EXPECT_FLOAT_EQ(node->getPositionX(), 0);
            } else if (i == (current + 4) % 5) {
                EXPECT_TRUE(node->isVisible());
                EXPECT_FLOAT_EQ(node->getPositionX(), -768);
            } else if (i == (current + 1) % 5) {
                EXPECT_TRUE(node->isVisible());
                EXPECT_FLOAT_EQ(node->getPositionX(), 768);
            } else {
                EXPECT_FALSE(node->isVisible()) << "node " << i;
            }
        }
        pager->removeFromParent();
    }
}

TEST_F(HVScrollLayerTest, ARingOfNodesWiderThanTheViewPagesOncePerNode) {
    std::vector<engine::Node*> nodes = row({1500, 1500, 1500});
    HVScrollLayer* pager = addPager(nodes, true, 0);
    pager->setPagingEnable(true);
    EXPECT_EQ(pager->getPageCount(), 3);  // 4500 points would make 5 views
    // Four turns go round three pages, so the step from page 3 to page 1 and the one after it are
    // both tried. The current node's left edge comes to 0 each time, although the node is wider
    // than the view.
    for (int64_t expected : {2, 3, 1, 2}) {
        pager->turnToNextPage();
        advanceSeconds(0.25);
        EXPECT_EQ(pager->getCurrentPage(), expected);
        EXPECT_FLOAT_EQ(nodes[static_cast<size_t>(expected - 1)]->getPositionX(), 0);
    }
    // Two nodes: the other one is the previous page.
    std::vector<engine::Node*> pair = row({768, 768});
    HVScrollLayer* two = addPager(pair, true, 0);
    two->setPagingEnable(true);
    two->turnToPage(1);
    advanceSeconds(0.25);
    // With two nodes the other one is both previous and next, but it can stand in one place only.
    // It goes to the left at -768.
    EXPECT_FLOAT_EQ(pair[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(pair[1]->getPositionX(), -768);
    EXPECT_TRUE(pair[1]->isVisible());
}

// ---- the finger on a strip

TEST_F(HVScrollLayerTest, ADragMovesTheStripWithTheFingerAndStopsHardAtTheEndsWithoutABand) {
    // A margin of 1 is tried beside 0 because it too must give no pull: the positions below are
    // exact, without even one point past the end.
    for (int margin : {0, 1}) {
        SCOPED_TRACE(margin);
        HVScrollLayer* pager = addPager(row({1000, 1000, 1000}), false, margin);
        slowDrag(-200);
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), -200);
        advanceSeconds(0.15);
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), -200);
        EXPECT_EQ(scrollEndedCount, 1) << "a settle reports its end";

        // This starts far below any real position, so the first step replaces it. The drag asks
        // for 400 from -200 and would reach 200 if it were not held at 0.
        float largest = -1e9f;
        drag(Vec2(384, 600), Vec2(400, 0), 60,
             [&] { largest = std::max(largest, pager->container->getPositionX()); });
        EXPECT_FLOAT_EQ(largest, 0) << "no pull past the left end";
        advanceSeconds(0.45);

        // The row is put at its right end directly, 768 - 3000 = -2232, so the next drag pushes
        // against that end from its first step.
        pager->container->setPositionX(pager->getMinX());
        float smallest = 1e9f;
        drag(Vec2(384, 600), Vec2(-400, 0), 60,
             [&] { smallest = std::min(smallest, pager->container->getPositionX()); });
        EXPECT_FLOAT_EQ(smallest, -2232) << "no pull past the right end";
        advanceSeconds(0.45);
        pager->removeFromParent();
        // The second pass expects exactly one report after its first drag, so the ends counted in
        // this pass have to go.
        scrollEndedCount = 0;
    }
}

TEST_F(HVScrollLayerTest, TheTownMapsBandPullsLessAndLessPastAnEndAndSpringsBack) {
    // As the town map makes it: a strip without margin, given a band of 50 afterwards.
    HVScrollLayer* pager = addPager(row({3000}), false, 0);
    // The band is read from the field while dragging, so setting it after creation is enough.
    // Layout and content width stay those of a strip without margin.
    pager->bounceMargin = 50;
    std::vector<float> steps;
    float last = 0;
    // The finger moves 5 points a frame, and the callback keeps how far the row moved in answer.
    // These differences show the growing resistance, which the final position alone would not.
    drag(Vec2(384, 600), Vec2(300, 0), 60, [&] {
        const float x = pager->container->getPositionX();
        steps.push_back(x - last);
        last = x;
    });
    ASSERT_EQ(steps.size(), 60u);
    EXPECT_GT(last, 0);
    EXPECT_LE(last, 50);
    EXPECT_LT(last, 300);
    // No step may be larger than the one before it. The small allowance is for float rounding.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "step " << i;

    // The spring back takes |overshoot| / 500 s, at least 0.1 s.
    advance(3);
    // A pull of at most 50 gives at most 50 / 500 = 0.1 s, so the spring back takes its minimum of
    // 0.1 s. After three frames, 50 ms, it must still be under way and unreported; the further 0.1
    // s sees it finish.
    EXPECT_GT(pager->container->getPositionX(), 0);
    EXPECT_LT(pager->container->getPositionX(), last);
    EXPECT_EQ(scrollEndedCount, 0);
    advanceSeconds(0.1);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), 0);
    EXPECT_EQ(scrollEndedCount, 1);

    // The right end, where the map places its row directly.
    pager->container->setPositionX(768 - 3000);
    // The band works the same at the other end: the row passes -2232 but may not go beyond -2282,
    // however far the finger pulls.
    float smallest = 0;
    drag(Vec2(384, 600), Vec2(-600, 0), 120,
         [&] { smallest = std::min(smallest, pager->container->getPositionX()); });
    EXPECT_LT(smallest, -2232);
    EXPECT_GE(smallest, -2232 - 50);
    advanceSeconds(0.45);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -2232);
}

TEST_F(HVScrollLayerTest, AQuickReleaseFlingsTheStripOnWithinItsEnds) {
    HVScrollLayer* pager = addPager(row({3000}), false, 0);
    pager->container->setPositionX(-1000);
    // A release speed of 1000 points a second carries on for a fifth of a second's worth, 200
    // points. Added to the -1100 reached under the finger, that gives -1300.
    quickDrag(-100);  // 100 points in 100 ms: 200 more
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -1100);
    EXPECT_NEAR(pager->getRemainingDistance(), -200, 5);
    EXPECT_NEAR(pager->getTouchEndScrollDistance(), -200, 5);
    advanceSeconds(0.45);
    EXPECT_NEAR(pager->container->getPositionX(), -1300, 5);
    EXPECT_EQ(scrollEndedCount, 1);

    // Near the left end the fling goes only as far as the end.
    pager->container->setPositionX(-100);
    // The row is let go at -50 with a fling worth 100. The remaining distance keeps the full 100,
    // while the touch-end scroll distance is cut to the 50 left before the end.
    quickDrag(50);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -50);
    EXPECT_NEAR(pager->getRemainingDistance(), 100, 5);
    EXPECT_FLOAT_EQ(pager->getTouchEndScrollDistance(), 50);
    advanceSeconds(0.45);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), 0);
}

TEST_F(HVScrollLayerTest, ASlowOrShortReleaseOnlySettles) {
    HVScrollLayer* pager = addPager(row({3000}), false, 0);
    pager->container->setPositionX(-1000);
    // Both conditions for a fling are tried in turn: this drag is long enough but too slow, and
    // the next is quick, 33 ms, but too short.
    drag(Vec2(384, 600), Vec2(-100, 0), 20);  // 333 ms
    EXPECT_FLOAT_EQ(pager->getRemainingDistance(), 0);
    drag(Vec2(384, 600), Vec2(-4, 0), 2);  // 4 points
    EXPECT_FLOAT_EQ(pager->getRemainingDistance(), 0);
    // The drags add up to -104. No frame runs between them, so the second touch stops the first
    // settle before it can report and a single end is counted.
    advanceSeconds(0.15);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -1104);
    EXPECT_EQ(scrollEndedCount, 1) << "the first settle was caught by the second touch";
}

TEST_F(HVScrollLayerTest, ARowNarrowerThanTheViewRestsRightAligned) {
    // For this row the right-aligned position, 768 - 300 = 468, lies above the left limit of 0, so
    // the usual order of the limits is reversed. The right one wins whichever way the row was
    // dragged.
    HVScrollLayer* pager = addPager(row({300}), false, 0);
    for (float travel : {-100.0f, 250.0f, -600.0f}) {
        slowDrag(travel);
        advanceSeconds(0.45);
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), 768 - 300) << "after a drag of " << travel;
    }
}

TEST_F(HVScrollLayerTest, AFingerCatchesAMovingRow) {
    HVScrollLayer* pager = addPager(row({3000}), false, 0);
    pager->container->setPositionX(-1000);
    quickDrag(-100);
    advance(3);
    // The fling is three frames old, so the row is already beyond the -1100 where the finger left
    // it.
    const float caught = pager->container->getPositionX();
    EXPECT_LT(caught, -1100);
    touches.touchBegan(1, Vec2(384, 600));
    // Half a second would be enough for the whole fling, so a row that still stands where it was
    // caught shows that the motion was dropped and not just paused for a frame.
    advanceSeconds(0.5);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), caught);
    EXPECT_FLOAT_EQ(pager->getRemainingDistance(), 0);
    EXPECT_EQ(scrollEndedCount, 0) << "a caught move reports no end";
    // Lifting without a move starts a fresh settle, and that one reports the end the caught fling
    // did not.
    touches.touchEnded(1, Vec2(384, 600));
    advanceSeconds(0.15);
    EXPECT_EQ(scrollEndedCount, 1);
}

TEST_F(HVScrollLayerTest, TheDragFactorAndTheCallbacksFollowEachTouch) {
    HVScrollLayer* pager = addPager(row({3000}), false, 0);
    pager->container->setPositionX(-1000);
    // The factor scales finger travel to row travel: a drag of 100 moves the row 200, from -1000
    // to -1200.
    pager->setDragFactor(2);
    std::vector<std::string> told;
    pager->touchAbleCallback = [&](engine::Node* node, KQTouchEvent*) {
        told.push_back(node == pager->getTouchLayer() ? "began" : "began elsewhere");
        return false;  // not used: the pager takes the touch anyway
    };
    pager->willMoveCallback = [&](engine::Node*, KQTouchEvent*) {
        // Repeated moves are folded into one entry, so the list shows the order of the callbacks
        // and not the number of frames. Reading back() relies on the began callback having run
        // first, since the list starts empty.
        if (told.back() != "moved") told.push_back("moved");
        return true;
    };
    pager->touchEndedCallback = [&](engine::Node*, KQTouchEvent*) {
        // A running action on the container at this moment shows that the pager starts its settle
        // before it calls touchEndedCallback.
        told.push_back(pager->container->getNumberOfRunningActions() > 0 ? "ended after the settle began"
                                                                         : "ended");
    };
    slowDrag(-100);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -1200);
    EXPECT_EQ(told, (std::vector<std::string>{"began", "moved", "ended after the settle began"}));
    EXPECT_FLOAT_EQ(pager->getTouchLayer()->getPositionX(), 0) << "the touch layer never moves";
}

struct PagingReleaseRow {
    const char* name;
    // Negative travel pulls the row left and so leads to page 3; positive travel leads to page 1.
    float travel;
    int frames;
    int64_t page;  // from page 2
};

// The longer the drag, the more time it may take: 60 points must be quick, 200 points may take 833
// ms but not 1.1 s, and 320 points turn the page even after 2 s. The pairs with equal travel
// differ in time alone.
TEST_F(HVScrollLayerTest, APagingReleaseTurnsOrSnapsBackByDistanceAndTime) {
    const PagingReleaseRow rows[] = {
        {"60 points in 133 ms turns", -60, 8, 3},        {"60 points in 250 ms snaps back", -60, 15, 2},
        {"200 points in 833 ms turns back", 200, 50, 1}, {"200 points in 1.1 s snaps back", 200, 66, 2},
        {"320 points in 2 s turns", -320, 120, 3},       {"no drag snaps back", 0, 10, 2},
    };
    for (const PagingReleaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        HVScrollLayer* pager = addPager(this->row({768, 768, 768, 768}), false, 0);
        pager->setPagingEnable(true);
        pager->turnToPage(2);
        advanceSeconds(0.35);
        drag(Vec2(384, 600), Vec2(row.travel, 0), row.frames);
        // Snapping back to the same page counts as a turn too, so this holds for every case,
        // including the one without any travel.
        EXPECT_TRUE(pager->isTurningPage());
        advanceSeconds(0.35);
        EXPECT_EQ(pager->getCurrentPage(), row.page);
        EXPECT_FLOAT_EQ(pager->container->getPositionX(), -768.0f * static_cast<float>(row.page - 1));
        pager->removeFromParent();
    }
}

// ---- the finger on a ring

TEST_F(HVScrollLayerTest, ARingFlingDecaysFrameByFrameWithTheViewAlwaysCovered) {
    std::vector<engine::Node*> nodes = row({300, 300, 300, 300, 300});
    HVScrollLayer* pager = addPager(nodes, true, 0);
    quickDrag(-100);  // 1000 points a second
    EXPECT_TRUE(pager->isRingMotionRunning());
    int frames = 0;
    // The limit of 200 frames ends the loop should the motion not stop by itself, and the check
    // after it then fails instead of the test hanging.
    for (; pager->isRingMotionRunning() && frames < 200; ++frames) {
        advance(1);
        ASSERT_TRUE(viewCovered(pager, nodes)) << "frame " << frames;
    }
    // The speed falls by a tenth a frame and the motion ends below 1 point a second.
    EXPECT_FALSE(pager->isRingMotionRunning());
    // From 1000 points a second, losing a tenth a frame, the speed falls below 1 after about 66
    // frames, since 0.9 to the power 66 is just under a thousandth.
    EXPECT_NEAR(frames, 66, 2);
    EXPECT_EQ(scrollEndedCount, 1);
}

TEST_F(HVScrollLayerTest, ARingSteppedMoveGoesItsDistanceAndUpToOneStepMore) {
    std::vector<engine::Node*> nodes = row({300, 300, 300, 300, 300});
    HVScrollLayer* pager = addPager(nodes, true, 0);
    pager->scrollWithOffset(-300, 0.5f, false);  // 10 points a frame for 30 frames
    // Thirty steps of 10 make up the 300 points, yet the motion is still running here. The next
    // frame moves once more and reports the end, so the first node stops at -310 and the fifth,
    // coming from -300, wraps to 890.
    advance(30);
    EXPECT_TRUE(pager->isRingMotionRunning());
    EXPECT_EQ(scrollEndedCount, 0);
    advance(1);
    EXPECT_FALSE(pager->isRingMotionRunning());
    EXPECT_EQ(scrollEndedCount, 1);
    const std::vector<float> expected{-310, -10, 290, 590, 890};
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_NEAR(nodes[i]->getPositionX(), expected[i], 0.01f) << i;
}

TEST_F(HVScrollLayerTest, ARingReleaseThatIsNoFlingStartsAMotionOfNoDistanceThatTheNextTouchStops) {
    std::vector<engine::Node*> nodes = row({300, 300, 300, 300, 300});
    HVScrollLayer* pager = addPager(nodes, true, 0);
    slowDrag(-100);
    const std::vector<float> released = nodeXs(nodes);
    EXPECT_NEAR(released[1], 200, 0.01f);
    advanceSeconds(2);
    // The positions are compared exactly: the motion that still runs may not shift a node even by
    // rounding. It also reports no end, so code waiting for scrollEndedCallback hears nothing
    // after such a release.
    EXPECT_EQ(nodeXs(nodes), released);
    EXPECT_TRUE(pager->isRingMotionRunning());
    EXPECT_EQ(scrollEndedCount, 0);
    touches.touchBegan(1, Vec2(384, 600));
    advance(1);
    EXPECT_FALSE(pager->isRingMotionRunning());
    touches.touchEnded(1, Vec2(384, 600));
}

// The node itself moves and the container does not. At -800 it spans -800 to 200 and no longer
// holds the centre at 384; with no other node to place, its position is just the sum of the drags,
// ending at 100.
TEST_F(HVScrollLayerTest, ARingOfOneNodeMovesItLikeAnUnboundedStrip) {
    std::vector<engine::Node*> nodes = row({1000});
    addPager(nodes, true, 0);
    slowDrag(-500);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), -500);
    slowDrag(-300);  // the centre leaves the node: nothing to wrap round
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), -800);
    slowDrag(900);
    EXPECT_FLOAT_EQ(nodes[0]->getPositionX(), 100);
}

// ---- nodes in the row

TEST_F(HVScrollLayerTest, NodesInTheRowStillTakeTheirClicks) {
    KQLayer* map = KQLayer::create();
    // The map is as high as the view, so while the container is at 0 a point in the map is the
    // same point in the world, and the tap at (350, 650) lands on the button.
    map->setContentSize(Size(2000, 1363));
    KQLayer* button = KQLayer::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(300, 600);  // in the map's lower-left space
    int clicks = 0;
    button->setOnClick([&](engine::Node*, KQTouchEvent*) { ++clicks; });
    map->addChild(button);
    HVScrollLayer* pager = addPager({map}, false, 0);
    pager->bounceMargin = 50;

    touches.touchBegan(1, Vec2(350, 650));
    advance(1);
    touches.touchEnded(1, Vec2(350, 650));
    // A further frame runs after the lift before the click is counted.
    advance(1);
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the button scrolls the map and clicks nothing.
    drag(Vec2(350, 650), Vec2(-200, 0), 100);
    // The count must stay at the one from the tap: a touch that turns into a scroll is no longer a
    // click for the button it started on.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(pager->container->getPositionX(), -200);
}

// ---- drawing

class HVScrollLayerDrawTest : public enginetest::SceneRenderTest {};

TEST_F(HVScrollLayerDrawTest, OnlyTheViewShowsTheRow) {
    engine::Scene* scene = runScene();
    // A 32 x 32 view in the middle of the 64 x 64 frame (x 16 to 48) over a white and a blue node.
    std::vector<engine::Node*> nodes{engine::LayerColor::create(engine::Color4B::WHITE, 40, 32),
                                     engine::LayerColor::create(engine::Color4B::BLUE, 100, 32)};
    HVScrollLayer* pager = HVScrollLayer::create(Size(32, 32), nodes, false, 0);
    ASSERT_NE(pager, nullptr);
    pager->setPosition(32, 32);
    scene->addChild(pager);
    // In world coordinates white now spans -14 to 26 and blue 26 to 126. Both reach beyond the
    // view, so without clipping the probes at x 10 and x 52 would find white and blue instead of
    // black.
    pager->container->setPositionX(-30);  // white shows from 16 to 26, blue from 26 on
    frame();
    using enginetest::colorNear;
    EXPECT_TRUE(colorNear(pixelAt(20, 32), engine::Color4B::WHITE));
    EXPECT_TRUE(colorNear(pixelAt(40, 32), engine::Color4B::BLUE));
    EXPECT_TRUE(colorNear(pixelAt(10, 32), engine::Color4B::BLACK)) << "left of the view";
    EXPECT_TRUE(colorNear(pixelAt(52, 32), engine::Color4B::BLACK)) << "right of the view";
    EXPECT_TRUE(colorNear(pixelAt(40, 50), engine::Color4B::BLACK)) << "above the view";
}

}  // namespace

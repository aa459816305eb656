/*
 * Exercises the vertex storage of DrawNode3D, the box outline built on it and the rebuild on
 * return to the foreground. Lines go in as pairs of vertices, and the tests read the result back
 * through the vertex count, the capacity and the vertex array. For the foreground part a subclass
 * counts the calls of recreateBuffer, and the fixture sends the event through the director's
 * dispatcher.
 */
#include "framework/scene/DrawNode3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/3d/AABB.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Color4F;
using engine::RefPtr;
using engine::Vec3;

/// Counts the buffer rebuilds that returns to the foreground cause.
class CountingDrawNode3D : public DrawNode3D {
public:
    int rebuilds = 0;

protected:
    // The base version still runs, so a counted rebuild is a real one.
    void recreateBuffer() override {
        ++rebuilds;
        DrawNode3D::recreateBuffer();
    }
};

class DrawNode3DTest : public enginetest::EngineTest {
protected:
    void comeToForeground() {
        director()->getEventDispatcher()->dispatchCustomEvent(DrawNode3D::kForegroundEvent);
    }
};

struct GrowthCase {
    int lines;
    int capacity;
};

TEST_F(DrawNode3DTest, VertexArrayGrowsByItsOwnSize) {
    // A line takes two vertices: 256 lines fill 512 exactly, while 257 lines need 514, which takes
    // the array to 1024.
    const GrowthCase cases[] = {{0, 512}, {1, 512}, {256, 512}, {257, 1024}, {512, 1024}, {513, 2048}};
    for (const GrowthCase& c : cases) {
        DrawNode3D* node = DrawNode3D::create();
        ASSERT_NE(node, nullptr);
        for (int i = 0; i < c.lines; ++i) node->drawLine(Vec3(0, 0, 0), Vec3(1, 1, 1), Color4F::RED);
        EXPECT_EQ(node->getVertexCount(), 2 * c.lines);
        EXPECT_EQ(node->getCapacity(), c.capacity) << c.lines << " lines";
    }
}

TEST_F(DrawNode3DTest, ClearKeepsTheCapacityAndLargeRequestsGrowByTheRequest) {
    DrawNode3D* node = DrawNode3D::create();
    ASSERT_NE(node, nullptr);
    for (int i = 0; i < 300; ++i) node->drawLine(Vec3(i, 0, 0), Vec3(i, 1, 0), Color4F::BLUE);
    EXPECT_EQ(node->getCapacity(), 1024);
    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0);
    EXPECT_EQ(node->getCapacity(), 1024);
    node->ensureCapacity(1024);  // fits
    EXPECT_EQ(node->getCapacity(), 1024);
    node->drawLine(Vec3(1, 2, 3), Vec3(4, 5, 6), Color4F(1, 0.5f, 0, 0.25f));
    // The 2 + 5000 vertices do not fit in 1024, and the request is larger than the array, so the
    // growth is 5000 and not another 1024.
    node->ensureCapacity(5000);
    EXPECT_EQ(node->getCapacity(), 1024 + 5000);
    // The lines drawn survive the reallocation.
    ASSERT_EQ(node->getVertexCount(), 2);
    EXPECT_EQ(node->getVertices()[1].position, Vec3(4, 5, 6));
    // Float channels are scaled to 255 and rounded: 0.5 gives 127.5 and so 128, 0.25 gives 63.75
    // and so 64.
    EXPECT_EQ(node->getVertices()[1].color, engine::Color4B(255, 128, 0, 64));
}

TEST_F(DrawNode3DTest, CubeIsTheTwelveEdgesOfTheBox) {
    DrawNode3D* node = DrawNode3D::create();
    ASSERT_NE(node, nullptr);
    Vec3 corners[8];
    engine::AABB(Vec3(-1, -2, -3), Vec3(4, 5, 6)).getCorners(corners);
    node->drawCube(corners, Color4F::GREEN);
    ASSERT_EQ(node->getVertexCount(), 24);

    // std::find returns the end for a point that is no corner, which gives index 8 and fails the
    // checks below.
    auto cornerIndex = [&](const Vec3& point) {
        return static_cast<int>(std::find(corners, corners + 8, point) - corners);
    };
    std::set<std::pair<int, int>> edges;
    int alongAxis[3] = {0, 0, 0};
    for (int i = 0; i < 24; i += 2) {
        const Vec3 from = node->getVertices()[i].position, to = node->getVertices()[i + 1].position;
        const int a = cornerIndex(from), b = cornerIndex(to);
        ASSERT_LT(a, 8);
        ASSERT_LT(b, 8);
        // The smaller index goes first, so an edge drawn twice in opposite directions counts once
        // and leaves the set with fewer than 12.
        edges.insert(std::minmax(a, b));
        // An edge changes exactly one coordinate.
        const int changed = (from.x != to.x) + (from.y != to.y) + (from.z != to.z);
        ASSERT_EQ(changed, 1) << "line " << i / 2;
        ++alongAxis[from.x != to.x ? 0 : from.y != to.y ? 1 : 2];
        EXPECT_EQ(node->getVertices()[i].color, engine::Color4B(0, 255, 0, 255));
    }
    EXPECT_EQ(edges.size(), 12u);
    EXPECT_EQ(alongAxis[0], 4);
    EXPECT_EQ(alongAxis[1], 4);
    EXPECT_EQ(alongAxis[2], 4);
    // The near face's ring comes first.
    EXPECT_EQ(cornerIndex(node->getVertices()[0].position), 0);
    // Four edges make the vertices 0 to 7, so the ring closes where it began.
    EXPECT_EQ(cornerIndex(node->getVertices()[7].position), 0);
}

TEST_F(DrawNode3DTest, OneForegroundListenerHoweverOftenInitialised) {
    runScene();
    RefPtr<CountingDrawNode3D> node = engine::createAutoreleased<CountingDrawNode3D>();
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->init());
    EXPECT_TRUE(node->init());
    comeToForeground();
    // A second listener left behind by the repeated init calls would make this 2.
    EXPECT_EQ(node->rebuilds, 1);
    for (int i = 0; i < 3; ++i) comeToForeground();
    EXPECT_EQ(node->rebuilds, 4);

    // In the scene or not, every return rebuilds, and the lines and blend function stay.
    node->drawLine(Vec3(0, 0, 0), Vec3(1, 0, 0), Color4F::RED);
    node->setBlendFunc(engine::BlendFunc::ADDITIVE);
    director()->getRunningScene()->addChild(node.get());
    advance(1);
    comeToForeground();
    EXPECT_EQ(node->rebuilds, 5);
    EXPECT_EQ(node->getVertexCount(), 2);
    EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    // A node that is gone is no longer called (the sanitizer would catch the call).
    node->removeFromParent();
    // The scene and this RefPtr both hold the node, so both must let go before it can be
    // destroyed.
    node.reset();
    advance(1);
    comeToForeground();
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionScene.h"
#include "framework/core/KQUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

constexpr float kPi = 3.1415927f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << "width";
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << "height";
}

class KQUtilsGeometryTest : public enginetest::EngineTest {
protected:
    /// A node with a content size, bottom-left anchor, at a position inside parent (when given).
    Node* box(Node* parent, Vec2 position, engine::Size size = {20, 10}) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setPosition(position);
        if (parent) parent->addChild(node);
        return node;
    }
};

TEST(KQUtilsAngleTest, DirectionFromTheSecondPointToTheFirst) {
    struct Case {
        Vec2 p1;
        float radian;  // twoPointRadianNormal with p2 at the origin
    } cases[] = {
        {{1, 1}, kPi / 4}, {{-1, 1}, 3 * kPi / 4}, {{-1, -1}, 5 * kPi / 4}, {{1, -1}, 7 * kPi / 4},
        {{1, 0}, 0},       {{-1, 0}, kPi},         {{0, 1}, kPi / 2},       {{0, -1}, 3 * kPi / 2},
        {{0, 0}, kPi},  // equal points
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(KQUtils::twoPointRadianNormal(c.p1, {0, 0}), c.radian, 1e-5) << c.p1.x << "," << c.p1.y;
        EXPECT_NEAR(KQUtils::twoPointDegreeNormal(c.p1, {0, 0}), c.radian * 57.29578f, 1e-3);
    }
    EXPECT_FLOAT_EQ(KQUtils::twoPointRadian({5, 3}, {5, 9}), 1.5707964f);
    EXPECT_FLOAT_EQ(KQUtils::twoPointRadian({1, 3}, {5, 3}), 0);
    EXPECT_FLOAT_EQ(KQUtils::radianToDegree(1), 57.29578f);
    EXPECT_FLOAT_EQ(KQUtils::degreeToRadian(180), 180 * 0.017453292f);
}

TEST(KQUtilsAngleTest, SubDegreeIsTheAngleBetweenTwoDirections) {
    struct Case {
        float a, b, expected;
    } cases[] = {{10, 350, 20}, {350, 10, 20}, {90, 0, 90}, {0, 90, 90},
                 {200, 0, 160}, {0, 200, 160}, {30, 30, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(KQUtils::subDegree(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(KQUtilsAngleTest, ZoomRectScalesAboutTheCentre) {
    Rect r(10, 10, 100, 50);
    KQUtils::zoomRect(r, 2);
    EXPECT_EQ(r, Rect(-40, -15, 200, 100));
    KQUtils::zoomRect(r, 0.5f);
    EXPECT_EQ(r, Rect(10, 10, 100, 50));
}

TEST_F(KQUtilsGeometryTest, WorldBoxesAndTheirUnion) {
    Node* root = box(nullptr, {100, 50}, {0, 0});
    root->setScale(2);
    Node* a = box(root, {10, 10});
    Node* b = box(root, {-20, 40});
    expectNear(KQUtils::calculateAABBInWorld(a), Rect(120, 70, 40, 20));
    expectNear(KQUtils::calculateAABBInWorld(root), Rect(100, 50, 0, 0));  // no parent: its own box

    Rect r = KQUtils::calculateAABBInWorld(a);
    expectNear(KQUtils::combineAABBInWorld(r, b), Rect(60, 70, 100, 80));
    expectNear(r, Rect(60, 70, 100, 80));
    expectNear(KQUtils::combineAABBInWorld({a, b, nullptr}), Rect(60, 70, 100, 80));
    expectNear(KQUtils::combineAABBInWorld({a, nullptr, b}), Rect(120, 70, 40, 20));
    EXPECT_EQ(KQUtils::combineAABBInWorld({nullptr, a}), Rect::ZERO);
}

TEST_F(KQUtilsGeometryTest, WorldScaleAndRotationIncludeTheNodeItself) {
    Node* root = box(nullptr, {0, 0});
    root->setScale(2, -1);
    root->setRotation(30);
    Node* child = box(root, {0, 0});
    child->setScale(0.5f, 3);
    child->setRotationSkewX(10);
    child->setRotationSkewY(20);
    EXPECT_EQ(KQUtils::getNodeToWorldScale(child), Vec2(1, -3));
    EXPECT_FLOAT_EQ(KQUtils::getNodeToWorldRotation(child), 40);
    EXPECT_EQ(KQUtils::getNodeToWorldRotationXY(child), Vec2(40, 50));
}

TEST_F(KQUtilsGeometryTest, AnchorChangesKeepTheNodeWhereItIsDrawn) {
    Node* parent = box(nullptr, {30, 40});
    parent->setRotation(15);
    Node* plain = box(parent, {10, 10}, {100, 50});
    plain->setScale(2);
    const Vec2 corner = plain->convertToWorldSpace({0, 0});
    KQUtils::setNodeAnchorPoint(plain, {0.5f, 0.5f});
    EXPECT_EQ(plain->getAnchorPoint(), Vec2(0.5f, 0.5f));
    expectNear(plain->getPosition(), {110, 60});
    expectNear(plain->convertToWorldSpace({0, 0}), corner);

    Node* rotated = box(parent, {10, 10}, {100, 50});
    rotated->setScale(2, 1.5f);
    rotated->setRotation(40);
    const Vec2 before = rotated->convertToWorldSpace({0, 0});
    KQUtils::setNodeAnchorPoint2(rotated, {0.5f, 1});
    expectNear(rotated->convertToWorldSpace({0, 0}), before);

    Node* ignoring = box(parent, {10, 10}, {100, 50});
    ignoring->setIgnoreAnchorPointForPosition(true);
    KQUtils::setNodeAnchorPoint2(ignoring, {1, 1});
    EXPECT_EQ(ignoring->getPosition(), Vec2(10, 10));
    EXPECT_EQ(ignoring->getAnchorPoint(), Vec2(1, 1));
}

TEST_F(KQUtilsGeometryTest, SearchesPreferDirectChildren) {
    Node* root = box(nullptr, {0, 0});
    Node* first = box(root, {0, 0});
    Node* deep = box(first, {0, 0});
    deep->setTag(7);
    deep->setName("star_deep");
    Node* second = box(root, {0, 0});
    second->setTag(7);
    second->setName("star_direct");
    Node* hidden = box(deep, {0, 0});
    hidden->setTag(9);
    hidden->setName("moon");

    EXPECT_EQ(KQUtils::findChildByTag(root, 7), second);
    EXPECT_EQ(KQUtils::findChildByTag(root, 9), hidden);
    EXPECT_EQ(KQUtils::findChildByTag(root, 8), nullptr);
    EXPECT_EQ(KQUtils::findChildByNameStartWith(root, "star"), second);
    EXPECT_EQ(KQUtils::findChildByNameStartWith(root, "mo"), hidden);
    EXPECT_EQ(KQUtils::findChildByNameStartWith(root, "sun"), nullptr);

    EXPECT_TRUE(KQUtils::isVisibleInParent(hidden));
    EXPECT_TRUE(KQUtils::isVisibleInParent(nullptr));
    first->setVisible(false);
    EXPECT_FALSE(KQUtils::isVisibleInParent(hidden));
    EXPECT_TRUE(KQUtils::isVisibleInParent(second));
}

TEST_F(KQUtilsGeometryTest, ShowSceneFadesOnlyWithADuration) {
    runScene();
    engine::Scene* next = engine::Scene::create();
    KQUtils::showScene(next, 0);
    advance(1);
    EXPECT_EQ(director()->getRunningScene(), next);

    engine::Scene* faded = engine::Scene::create();
    KQUtils::showScene(faded, 0.5f);
    advance(1);
    auto* transition = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getInScene(), faded);
    advanceSeconds(0.6);
    EXPECT_EQ(director()->getRunningScene(), faded);
}

}  // namespace

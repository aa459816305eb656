/*
 * Plays pairs of keyframes through an ActionTimeline and reads the resulting values back from a
 * node. The usual path is that a test builds two frames, playPair puts them at 0 and 20 and starts
 * playback, and advance() moves time on before the node is read. Table-driven cases cover which
 * properties blend and which hold, and how easing changes the blend. The remaining tests cover
 * eased values that overshoot a byte, keys with tweening turned off, and what a clone carries
 * over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/AppearanceFrames.h"
#include "engine/timeline/TextureFrame.h"
#include "engine/timeline/TransformFrames.h"
#include "tests/engine/timeline/TimelineFixture.h"

namespace {

using namespace engine;
using namespace timelinetest;

// Holds the one timeline being played, so a further playPair call in the same test replaces the
// reference to the previous one.
class FramesTest : public TimelineFixture {
protected:
    /// Plays frames 0..20 of a timeline holding `from` at 0 and `to` at 20 on a fresh tagged node.
    Node* playPair(Frame* from, Frame* to) {
        // Repeated calls add more nodes with tag 3. Binding picks the node visited last, so the
        // new timeline drives the newest one and earlier nodes do not disturb the result.
        Node* node = addTagged(3);
        // Overwrites whatever index the caller gave, which is why callers can pass positionKey(0,
        // ...) for both ends.
        from->setFrameIndex(0);
        to->setFrameIndex(20);
        _timeline = actionTimeline(20, {nodeTimeline(3, {from, to})});
        // Must come before the jump below: running the action on the root is what binds tag 3 to
        // its node, and the jump then poses that node at frame 0 without waiting for a tick.
        root()->runAction(_timeline.get());
        _timeline->gotoFrameAndPlay(0, 20, false);
        return node;
    }

private:
    RefPtr<ActionTimeline> _timeline;
};

// Creates a frame and configures it in one expression. F is named by the caller and Set is
// deduced, so a generic lambda taking auto* receives the concrete frame type and can call its
// setters.
template <typename F, typename Set>
F* make(Set set) {
    F* frame = F::create();
    set(frame);
    return frame;
}

// Plays one pair per property over 20 frames and samples frames 0, 10 and 20. Blended properties
// show the mean at frame 10, while visibility and z order still show the first key there.
TEST_F(FramesTest, EachKindSetsItsPropertyAndEasesOrHolds) {
    using Read = std::function<std::vector<float>(const Node*)>;
    // Frames are stored as factories, so they are created only when their case runs. The reader
    // flattens a property to floats, letting one comparison serve one, two or three components.
    struct Case {
        const char* kind;
        std::function<Frame*()> from, to;
        Read read;
        std::vector<float> atStart, halfway, atEnd;
    } cases[] = {
        {"position",
         [] { return make<PositionFrame>([](auto* f) {
                  f->setPosition({0, 0});
              }); },
         [] { return make<PositionFrame>([](auto* f) {
                  f->setPosition({100, 50});
              }); },
         [](const Node* n) {
             return std::vector<float>{n->getPositionX(), n->getPositionY()};
         },
         {0, 0},
         {50, 25},
         {100, 50}},
        {"scale",
         [] {
             return make<ScaleFrame>([](auto* f) {
                 f->setScaleX(1);
                 f->setScaleY(1);
             });
         },
         [] {
             return make<ScaleFrame>([](auto* f) {
                 f->setScaleX(3);
                 f->setScaleY(0.5f);
             });
         },
         [](const Node* n) {
             return std::vector<float>{n->getScaleX(), n->getScaleY()};
         },
         {1, 1},
         {2, 0.75f},
         {3, 0.5f}},
        {"rotation skew",
         [] { return make<RotationSkewFrame>([](auto*) {}); },
         [] {
             return make<RotationSkewFrame>([](auto* f) {
                 f->setSkewX(90);
                 f->setSkewY(-30);
             });
         },
         [](const Node* n) {
             return std::vector<float>{n->getRotationSkewX(), n->getRotationSkewY()};
         },
         {0, 0},
         {45, -15},
         {90, -30}},
        {"anchor point",
         [] { return make<AnchorPointFrame>([](auto* f) {
                  f->setAnchorPoint({0, 0});
              }); },
         [] { return make<AnchorPointFrame>([](auto* f) {
                  f->setAnchorPoint({1, 0.5f});
              }); },
         [](const Node* n) {
             return std::vector<float>{n->getAnchorPoint().x, n->getAnchorPoint().y};
         },
         {0, 0},
         {0.5f, 0.25f},
         {1, 0.5f}},
        {"colour",
         [] { return make<ColorFrame>([](auto* f) { f->setColor(Color3B::BLACK); }); },
         [] { return make<ColorFrame>([](auto* f) { f->setColor(Color3B(100, 200, 255)); }); },
         [](const Node* n) {
             Color3B c = n->getColor();
             return std::vector<float>{float(c.r), float(c.g), float(c.b)};
         },
         {0, 0, 0},
         {50, 100, 128},
         {100, 200, 255}},
        {"opacity",
         [] { return make<AlphaFrame>([](auto* f) { f->setAlpha(255); }); },
         [] { return make<AlphaFrame>([](auto* f) { f->setAlpha(0); }); },
         [](const Node* n) { return std::vector<float>{float(n->getOpacity())}; },
         {255},
         {128},
         {0}},
        {"visibility",
         [] { return make<VisibleFrame>([](auto* f) { f->setVisible(false); }); },
         [] { return make<VisibleFrame>([](auto* f) { f->setVisible(true); }); },
         [](const Node* n) { return std::vector<float>{float(n->isVisible())}; },
         {0},
         {0},
         {1}},
        {"z order",
         [] { return make<ZOrderFrame>([](auto* f) { f->setZOrder(3); }); },
         [] { return make<ZOrderFrame>([](auto* f) { f->setZOrder(-2); }); },
         [](const Node* n) { return std::vector<float>{float(n->getLocalZOrder())}; },
         {3},
         {3},
         {-2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* node = playPair(c.from(), c.to());
        // Read before any advance, so this checks the pose applied by the jump itself. Exact float
        // comparison works because the expected values are exactly representable.
        EXPECT_EQ(c.read(node), c.atStart);
        advance(10);
        EXPECT_EQ(c.read(node), c.halfway);
        advance(10);
        EXPECT_EQ(c.read(node), c.atEnd);
    }
}

// Checks an easing twice: directly through tweenPercent, then through a played timeline, so a
// curve that is computed but not applied would be caught.
TEST_F(FramesTest, EasingShapesTheWayBetweenKeyframes) {
    struct Case {
        const char* what;
        TweenType type;
        std::vector<float> points;
        float eased;  // at half way
    } cases[] = {
        {"linear", TweenType::Linear, {}, 0.5f},
        {"quad in", TweenType::Quad_EaseIn, {}, 0.25f},
        {"sine out", TweenType::Sine_EaseOut, {}, float(std::sqrt(0.5))},
        {"cubic in-out", TweenType::Cubic_EaseInOut, {}, 0.5f},
        {"four points", TweenType::CUSTOM_EASING, {0, 0, 0.2f, 1, 0.8f, 1, 1, 1}, 0.875f},
        {"two inner points", TweenType::CUSTOM_EASING, {0.3f, 1, 0.7f, 1}, 0.875f},
        {"one point is linear", TweenType::CUSTOM_EASING, {0.3f, 1}, 0.5f},
        {"unknown number is linear", static_cast<TweenType>(77), {}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PositionFrame* from = positionKey(0, {0, 0}, c.type);
        from->setEasingParams(c.points);
        EXPECT_EQ(from->getTweenType(), c.type);
        EXPECT_EQ(from->getEasingParams(), c.points);
        EXPECT_NEAR(from->tweenPercent(0.5f), c.eased, 1e-6);
        Node* node = playPair(from, positionKey(0, {1000, 0}));
        advance(10);
        // A travel of 1000 scales the eased fraction up, so quad in lands at 250. The tolerance of
        // 1e-3 here matches the 1e-6 used on the fraction.
        EXPECT_NEAR(node->getPositionX(), 1000 * c.eased, 1e-3);
        advance(10);
        EXPECT_EQ(node->getPositionX(), 1000) << "exact on the next keyframe";
    }
}

TEST_F(FramesTest, OvershootingEasesStayInsideAByte) {
    // back-out at half way is 1 + 0.25 x (1.70158 - 1.35079) = 1.0877
    ColorFrame* from =
        key(make<ColorFrame>([](auto* f) { f->setColor(Color3B::BLACK); }), 0, true, TweenType::Back_EaseOut);
    Node* node = playPair(from, make<ColorFrame>([](auto* f) { f->setColor(Color3B(100, 200, 255)); }));
    advance(10);
    // 100 x 1.0877 rounds to 109 and 200 x 1.0877 to 218, while 255 x 1.0877 is about 277 and is
    // held at 255 instead of wrapping round to a small value.
    EXPECT_EQ(node->getColor(), Color3B(109, 218, 255));

    AlphaFrame* fade =
        key(make<AlphaFrame>([](auto* f) { f->setAlpha(0); }), 0, true, TweenType::Back_EaseOut);
    // An alpha of 900 is outside the byte range already, before the overshoot is added, and must
    // still end as 255.
    Node* faded = playPair(fade, make<AlphaFrame>([](auto* f) { f->setAlpha(900); }));
    EXPECT_EQ(faded->getOpacity(), 0);
    advance(10);
    EXPECT_EQ(faded->getOpacity(), 255);
}

TEST_F(FramesTest, AKeyframeWithoutTweenHoldsUntilTheNext) {
    // With tweening off the easing type has no effect. Had it eased, x at frame 19 would be 10 +
    // 80 x 0.95 x 0.95 = 82.2 and not 10.
    Node* node = playPair(positionKey(0, {10, 10}, TweenType::Quad_EaseIn, false), positionKey(0, {90, 10}));
    advance(19);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    advance(1);
    EXPECT_EQ(node->getPosition(), Vec2(90, 10));
}

TEST_F(FramesTest, ClonesCopyValuesAndCommonProperties) {
    ScaleFrame* scale = key(ScaleFrame::create(), 12, false, TweenType::CUSTOM_EASING);
    scale->setEasingParams({0.1f, 0.2f, 0.3f, 0.4f});
    scale->setScaleX(2);
    scale->setScaleY(4);
    // The original is given an owner first, so that the null owner checked on the copy below shows
    // that ownership is not cloned.
    NodeTimeline* holder = nodeTimeline(1, {scale});
    RefPtr<ScaleFrame> copy = scale->clone();
    EXPECT_EQ(copy->getFrameIndex(), 12);
    EXPECT_FALSE(copy->isTween());
    EXPECT_EQ(copy->getTweenType(), TweenType::CUSTOM_EASING);
    EXPECT_EQ(copy->getEasingParams(), scale->getEasingParams());
    EXPECT_EQ(copy->getScaleX(), 2);
    EXPECT_EQ(copy->getScaleY(), 4);
    EXPECT_EQ(copy->getNodeTimeline(), nullptr);
    EXPECT_EQ(scale->getNodeTimeline(), holder);

    EventFrame* event = eventKey(3, "bell");
    EXPECT_EQ(RefPtr<EventFrame>(event->clone())->getEvent(), "bell");
    TextureFrame* texture = key(TextureFrame::create(), 4);
    texture->setTextureName("pics/a.png");
    EXPECT_EQ(RefPtr<TextureFrame>(texture->clone())->getTextureName(), "pics/a.png");
}

}  // namespace

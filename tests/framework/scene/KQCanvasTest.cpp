/*
 * Exercises a drawing canvas end to end: injected touches or direct draw calls go in, and the
 * checks read pixels back from the picture, its helper textures or the rendered frame. The
 * touch-driven tests run once per queue mode with the same expectations, so both modes have to
 * give the same result. Reading the picture takes in drawing that is still queued, which is why
 * pixels can be checked while a finger is down. Coordinates end in .5 to hit pixel centres, so one
 * stamp of the 1 x 1 brush colours exactly one pixel. The undo tests draw without touches and
 * collect change notices in a vector, and the key point test calls a static function on plain
 * point lists and needs no scene.
 */
#include "framework/scene/KQCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "framework/scene/KQPenDouble.h"
#include "tests/framework/scene/KQCanvasFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::RefPtr;
using engine::Vec2;
using enginetest::colorNear;
using enginetest::imagePixel;

const Color4B kClear(0, 0, 0, 0), kWhite(255, 255, 255, 255), kRed(255, 0, 0, 255);

// The lengths are compared first because this form of std::equal takes no end for the second range
// and would otherwise read past a shorter b. The match is byte for byte with no tolerance, and
// width and height are not looked at.
bool sameImage(const engine::Image& a, const engine::Image& b) {
    return a.getDataLen() == b.getDataLen() &&
           std::equal(a.getData(), a.getData() + a.getDataLen(), b.getData());
}

/// Canvases driven by touches, with the queue switch on and off.
class KQCanvasTest : public kqtest::CanvasTest, public ::testing::WithParamInterface<bool> {
protected:
    // A skip or fatal failure in the base set-up only returns from that function, so it has to be
    // tested again here before the scene is used.
    void SetUp() override {
        kqtest::CanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The switch is static and outlives the test; the base fixture's TearDown turns it on
        // again. It is set before the canvas is created, so the canvas spends its whole life in
        // the mode under test.
        KQCanvas::setUseRenderQueueMode(GetParam());
        canvas = addCanvas(32, 32, dotBrush());
        ASSERT_NE(canvas, nullptr);
        // With the additive pen, a pixel's red value tells how often it was stamped, so overlaps
        // show up as 20 or 30 instead of looking like a single stamp.
        countStamps(canvas->getPen());
        canvas->setTouchDrawEnabled(true);
    }

    /// A finger down at the first point, moved through the others and lifted at the last.
    void stroke(const std::vector<Vec2>& path, int id = 1) {
        // The path must hold at least one point, since front() and back() are undefined on an
        // empty vector. A single point gives a tap: down and up at the same place with no move
        // between.
        input.touchBegan(id, path.front());
        for (size_t i = 1; i < path.size(); ++i) input.touchMoved(id, path[i]);
        input.touchEnded(id, path.back());
    }

    KQCanvas* canvas = nullptr;
};

// Bool() yields false and true, and the name generator turns them into the readable suffixes
// Immediate and Queued.
INSTANTIATE_TEST_SUITE_P(QueueAndImmediate, KQCanvasTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Queued" : "Immediate";
                         });

TEST_P(KQCanvasTest, ASinglePenTouchStrokeGoesStraightIntoThePicture) {
    std::vector<std::string> events;
    auto record = [&events](const char* name) {
        // The inner lambda copies the name pointer, which is fine for string literals, but holds
        // events by reference, so the vector must outlive the touches sent below.
        return [&events, name](KQCanvas*, engine::Touch*) { events.push_back(name); };
    };
    canvas->setOnTouchDrawBegan(record("began"));
    canvas->setOnTouchDrawBeganAfter(record("after"));
    canvas->setOnTouchDrawing(record("drawing"));
    canvas->setOnTouchDrawEnd(record("end"));

    input.touchBegan(1, Vec2(4.5f, 4.5f));
    input.touchMoved(1, Vec2(14.5f, 4.5f));
    EXPECT_TRUE(canvas->isTouchDrawing());
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    // The finger is still down here, so the stroke must reach the picture during the move and not
    // only on lifting.
    EXPECT_EQ(pixel(canvas, 14, 4).r, kStampValue);  // already in the picture
    input.touchEnded(1, Vec2(14.5f, 4.5f));

    EXPECT_FALSE(canvas->isTouchDrawing());
    // The row is read from x = 3 to 15. The eleven ones are pixels 4 to 14, each stamped once, so
    // the start point is not stamped again when the move continues from it; the zeros at both ends
    // show that the line does not overshoot.
    EXPECT_EQ(stampsInRow(canvas, 4, 3, 15), (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    // Lifting at the last moved position adds no second "drawing" event.
    EXPECT_EQ(events, (std::vector<std::string>{"began", "after", "drawing", "end"}));
}

TEST_P(KQCanvasTest, KeepOnTemporaryLeavesTheStrokeOutOfThePicture) {
    canvas->setTouchDrawEnabled(true, true);
    input.touchBegan(1, Vec2(4.5f, 4.5f));
    input.touchMoved(1, Vec2(9.5f, 4.5f));
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    input.touchEnded(1, Vec2(9.5f, 4.5f));

    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(paintedPixels(canvas), 0);
    // Hiding the temporary texture does not wipe it: the stroke can still be read there after the
    // finger is lifted.
    RefPtr<engine::Image> temporary = canvas->getTempRender()->newImage(false);
    EXPECT_EQ(imagePixel(*temporary, 9, 4).r, kStampValue);
}

TEST_P(KQCanvasTest, SmoothStrokesAreRedrawnThroughTheirKeyCornersInTheSameColours) {
    canvas->setTouchDrawEnabled(true, false, true);
    KQPen* pen = canvas->getPen();
    pen->setPenBlendMode(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    pen->setPenColorArray({Color3B(255, 0, 0), Color3B(0, 0, 255)});
    pen->setSmoothPenColorEveryPoint(true, 8);
    pen->setSmoothPenColor(0, 0);

    // Along row 4 in steps of 2 (moves closer than 5 to the last recorded point are dropped), then up.
    std::vector<Vec2> path;
    // Steps of 2 put the moves at distances 2, 4 and 6 from the last recorded point. The first two
    // are under 5 and dropped, the third is kept, so x = 4.5 is followed by 10.5, 16.5 and 22.5.
    // The values are exact in floating point, so the loop does reach 22.5.
    for (float x = 4.5f; x <= 22.5f; x += 2) path.emplace_back(x, 4.5f);
    for (float y = 10.5f; y <= 22.5f; y += 6) path.emplace_back(22.5f, y);
    stroke(path);

    const std::vector<Vec2> recorded = {{4.5f, 4.5f},   {10.5f, 4.5f},  {16.5f, 4.5f}, {22.5f, 4.5f},
                                        {22.5f, 10.5f}, {22.5f, 16.5f}, {22.5f, 22.5f}};
    // The straight runs shrink to their ends, leaving the start, the corner at (22.5, 4.5) and the
    // end.
    const std::vector<Vec2> keys = {{4.5f, 4.5f}, {22.5f, 4.5f}, {22.5f, 22.5f}};
    EXPECT_EQ(canvas->getTouchDrawPoints(), recorded);
    EXPECT_EQ(canvas->getTouchDrawSmoothPoints(), keys);
    EXPECT_FALSE(canvas->getTempRender()->isVisible());

    // The picture is the curve through the key points alone, its colour run from the stroke's start.
    KQCanvas* reference = addCanvas(32, 32, dotBrush());
    KQPen* referencePen = reference->getPen();
    referencePen->setPenColorArray(pen->getPenColorArray());
    referencePen->setSmoothPenColorEveryPoint(true, 8);
    referencePen->setSmoothPenColor(0, 0);
    // The continuous line is opened before beginDraw and closed after endDraw, so the whole curve
    // is drawn as one line with one colour run. The pen settings above must equal those of the
    // first pen, or the byte comparison below fails.
    referencePen->beginDrawContinuousLine();
    reference->beginDraw();
    reference->drawSmoothLine(keys, 0);
    reference->endDraw();
    referencePen->endDrawContinuousLine();
    EXPECT_TRUE(sameImage(*picture(canvas), *picture(reference)));
    // Two empty pictures would also be equal, so this makes sure that something was painted at the
    // corner.
    EXPECT_NE(pixel(canvas, 22, 4).a, 0);
}

TEST_P(KQCanvasTest, SmoothAndKeepOnTemporaryTogetherOnlyHideTheStroke) {
    canvas->setTouchDrawEnabled(true, true, true);
    stroke({{4.5f, 4.5f}, {14.5f, 4.5f}, {14.5f, 14.5f}});
    // With both options on, no key points are computed, and the stroke ends up neither in the
    // picture nor on a visible temporary texture.
    EXPECT_TRUE(canvas->getTouchDrawSmoothPoints().empty());
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(paintedPixels(canvas), 0);
}

TEST_P(KQCanvasTest, AnAutoRotatingTapLeavesOneStampWhenTheLineEnds) {
    canvas->getPen()->setPenAutoRotate(true);
    stroke({{10.5f, 10.5f}});
    // This counts pixels, while the red value below counts stamps on that pixel. Both are needed
    // to show one single stamp, since two on the same spot would still give one painted pixel.
    EXPECT_EQ(paintedPixels(canvas), 1);
    EXPECT_EQ(pixel(canvas, 10, 10).r, kStampValue);
}

TEST_P(KQCanvasTest, UndoKeepsTheLastSnapshotsAndRestoresThePicturesBeforeTheStrokes) {
    std::vector<CanvasUndoType> changes;
    canvas->setOnUndoChanged([&changes](KQCanvas*, CanvasUndoType type) { changes.push_back(type); });
    canvas->setEnableUndo(true, 3);
    std::vector<RefPtr<engine::Image>> before;
    for (int i = 0; i < 4; ++i) {
        // Each entry is the picture just before stroke i, so before[i] is what undoing stroke i
        // must bring back. The strokes use separate columns, x = 4, 8, 12 and 16, so no two of
        // these pictures are alike.
        before.push_back(picture(canvas));
        stroke({{4.5f + 4 * i, 4.5f}, {4.5f + 4 * i, 8.5f}});
    }
    using T = CanvasUndoType;
    // The fourth push exceeds the limit of 3 and discards the oldest snapshot, which is reported
    // by a type of its own.
    EXPECT_EQ(changes, (std::vector<T>{T::Pushed, T::Pushed, T::Pushed, T::PushedAfterDrop}));
    EXPECT_EQ(canvas->getUndoSize(), 3u);

    changes.clear();
    // Undo runs backwards through before[3], before[2] and before[1]; before[0] was the snapshot
    // dropped by the fourth push. Inside the loop the counter's name hides the stroke method.
    for (int stroke = 3; stroke >= 1; --stroke) {
        ASSERT_TRUE(canvas->undo());
        EXPECT_TRUE(sameImage(*picture(canvas), *before[static_cast<size_t>(stroke)]))
            << "before stroke " << stroke;
    }
    // An undo on the empty stack returns false and sends no notice, so the list below still holds
    // three entries.
    EXPECT_FALSE(canvas->undo());
    EXPECT_EQ(changes, (std::vector<T>{T::Undone, T::Undone, T::Undone}));
    EXPECT_FALSE(canvas->isUndoAble());

    // The restored picture is drawn on like any other.
    stroke({{30.5f, 30.5f}});
    EXPECT_EQ(pixel(canvas, 30, 30).r, kStampValue);
    // The last undo restored before[1], which already contains stroke 0, so its pixel at (4, 4) is
    // still there beside the new dot.
    EXPECT_EQ(pixel(canvas, 4, 4).r, kStampValue);
}

TEST_P(KQCanvasTest, DoublePensComposeTheOuterBrushUnderTheInnerOne) {
    KQPenDouble* pens = KQPenDouble::create(writePng("outer.png", 3, 3, kWhite), 128, dotBrush());
    ASSERT_NE(pens, nullptr);
    pens->getInnerPen()->setPenColor(Color3B(255, 0, 0));
    // This replaces the counting pen from SetUp, so the pixels below are real blended colours and
    // not stamp counts.
    canvas->setPen(pens);

    input.touchBegan(1, Vec2(8.5f, 8.5f));
    input.touchMoved(1, Vec2(12.5f, 8.5f));
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    EXPECT_FALSE(canvas->getOuterPenRender()->isVisible());
    // During the stroke each of the two pens is pointed at a texture of its own, so outer stamps
    // made later cannot cover inner ones made earlier. Both pointers must be null again after
    // lifting.
    EXPECT_EQ(pens->getDrawContinuousLineRender(), canvas->getOuterPenRender());
    EXPECT_EQ(pens->getInnerPen()->getDrawContinuousLineRender(), canvas->getInnerPenRender());
    input.touchEnded(1, Vec2(12.5f, 8.5f));

    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(pens->getDrawContinuousLineRender(), nullptr);
    EXPECT_EQ(pens->getInnerPen()->getDrawContinuousLineRender(), nullptr);
    for (int x = 8; x <= 12; ++x) EXPECT_EQ(pixel(canvas, x, 8), kRed) << x;
    // Outer stamps of alpha 128/255 over each other: one at the line's end, three beside its middle.
    EXPECT_TRUE(colorNear(pixel(canvas, 7, 8), Color4B(128, 128, 128, 128), 2));
    // Row 9 lies outside the 1 x 1 inner brush, so only the outer one shows. The 3 x 3 stamps
    // centred at x = 9, 10 and 11 all cover x = 10, and the value builds up as 128, about 192,
    // then about 223. The tolerance takes up 8-bit rounding at each step.
    EXPECT_TRUE(colorNear(pixel(canvas, 10, 9), Color4B(223, 223, 223, 223), 3));
    // The first outer stamp is centred at x = 8 and reaches only to 7, so 6 stays untouched.
    EXPECT_EQ(pixel(canvas, 6, 8), kClear);
}

TEST_P(KQCanvasTest, TheEraserClearsWhereTheBrushIsOpaque) {
    // An opaque red ground is needed, because erasing an empty picture would change nothing that
    // could be checked.
    canvas->clear(1, 0, 0, 1);
    KQPen* pen = canvas->getPen();
    pen->setPenColor(Color3B::WHITE);
    pen->setPenEraserMode(true);
    stroke({{4.5f, 4.5f}, {9.5f, 4.5f}});
    for (int x = 4; x <= 9; ++x) EXPECT_EQ(pixel(canvas, x, 4), kClear) << x;
    EXPECT_EQ(pixel(canvas, 3, 4), kRed);
    EXPECT_EQ(pixel(canvas, 10, 4), kRed);

    pen->setPenEraserMode(false);
    // Leaving eraser mode sets this blend and does not bring back the additive one from SetUp. The
    // mode is checked directly because the pixel below could not tell them apart: white added to
    // red also saturates to white.
    EXPECT_EQ(pen->getPenBlendMode(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    stroke({{20.5f, 4.5f}});
    EXPECT_EQ(pixel(canvas, 20, 4), kWhite);
}

// One tap and its expected outcome. The touch is given in the canvas's own space, and the loop
// adds the canvas position. Acceptance and painting are separate: a touch outside the canvas can
// be accepted and still paint nothing.
struct TouchCase {
    const char* name;
    std::function<void(KQCanvas&)> setup;
    Vec2 touch;
    bool accepted;
    /// The pixel that the tap paints; x = -1 for none.
    int x, y;
};

TEST_P(KQCanvasTest, TouchesMapIntoTheCanvasOrAreRefused) {
    // Expected pixels follow from the 32-unit canvas. Flipping turns y = 4.5 into 32 - 4.5 = 27.5,
    // which is row 27, and the offset (2, 3) moves (4.5, 4.5) to (6.5, 7.5), which is pixel (6,
    // 7). The custom rectangle spans 10 to 15, so 4.5 misses it although it lies on the canvas.
    const TouchCase cases[] = {
        {"inside", [](KQCanvas&) {}, {4.5f, 4.5f}, true, 4, 4},
        {"outside the canvas", [](KQCanvas&) {}, {40.5f, 4.5f}, false, -1, 0},
        {"outside the custom rectangle",
         [](KQCanvas& c) { c.setCustomizeTouchRect(engine::Rect(10, 10, 5, 5)); },
         {4.5f, 4.5f},
         false,
         -1,
         0},
        {"outside, allowed", [](KQCanvas& c) { c.setTouchDrawOutside(true); }, {4.5f, 40.5f}, true, -1, 0},
        {"flipped", [](KQCanvas& c) { c.setTouchDrawFlipY(true); }, {4.5f, 4.5f}, true, 4, 27},
        {"offset in node space",
         [](KQCanvas& c) { c.setTouchDrawOffset(Vec2(2, 3), true); },
         {4.5f, 4.5f},
         true,
         6,
         7},
        {"drawing off", [](KQCanvas& c) { c.setTouchDrawEnabled(false); }, {4.5f, 4.5f}, false, -1, 0},
        {"mix-in disabled", [](KQCanvas& c) { c.setEnabled(false, false); }, {4.5f, 4.5f}, false, -1, 0},
    };
    // The fixture's canvas covers the same part of the scene, so it is switched off to keep it
    // from competing for these touches.
    canvas->setTouchDrawEnabled(false);
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        KQCanvas* fresh = addCanvas(32, 32, dotBrush());
        // At (2, 2) of the scene: node space is the scene's less 2.
        fresh->setPosition(2, 2);
        // Drawing is enabled before the case's setup runs, because one of the cases switches it
        // off again.
        fresh->setTouchDrawEnabled(true);
        c.setup(*fresh);
        input.touchBegan(7, c.touch + Vec2(2, 2));
        // This must be read before the finger is lifted, as the lift ends the stroke and resets
        // the flag.
        EXPECT_EQ(fresh->isTouchDrawing(), c.accepted);
        input.touchEnded(7, c.touch + Vec2(2, 2));
        EXPECT_EQ(paintedPixels(fresh), c.x < 0 ? 0 : 1);
        if (c.x >= 0) {
            EXPECT_EQ(pixel(fresh, c.x, c.y), kWhite);
        }
        // Without the removal, canvases of earlier cases would stay under the next tap and could
        // take it.
        fresh->removeFromParent();
    }
}

TEST_P(KQCanvasTest, ASecondFingerIsRefusedAndStrokesEndWhenDrawingIsOffOrTheTouchIsCancelled) {
    input.touchBegan(1, Vec2(4.5f, 4.5f));
    // The move and lift of finger 2 are sent as well, to show that they neither paint nor end the
    // stroke that finger 1 still holds.
    input.touchBegan(2, Vec2(20.5f, 20.5f));
    input.touchMoved(2, Vec2(24.5f, 20.5f));
    input.touchEnded(2, Vec2(24.5f, 20.5f));
    EXPECT_TRUE(canvas->isTouchDrawing());
    canvas->setTouchDrawEnabled(false);
    // The lift must still be handled after drawing was switched off, or the stroke would stay open
    // for good.
    input.touchEnded(1, Vec2(4.5f, 4.5f));
    EXPECT_FALSE(canvas->isTouchDrawing());
    // The one pixel is finger 1's at (4, 4); anything from finger 2 would raise the count.
    EXPECT_EQ(paintedPixels(canvas), 1);

    canvas->setTouchDrawEnabled(true);
    stroke({{20.5f, 20.5f}});
    EXPECT_EQ(paintedPixels(canvas), 2);

    // A cancelled touch ends its stroke as a lifted one does.
    canvas->setTouchDrawEnabled(true, true);
    input.touchBegan(3, Vec2(24.5f, 24.5f));
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    input.touchCancelled(3, Vec2(24.5f, 24.5f));
    EXPECT_FALSE(canvas->isTouchDrawing());
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
}

TEST_P(KQCanvasTest, ThePictureReadsBackInBothRowOrdersAndShowsUpright) {
    canvas->getPen()->setPenBlendMode(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    canvas->getPen()->setPenColor(Color3B::WHITE);
    stroke({{2.5f, 28.5f}});
    RefPtr<engine::Image> topFirst = canvas->getCanvasImageNew();
    ASSERT_TRUE(topFirst);
    // Canvas row 28 counted from the bottom is row 31 - 28 = 3 counted from the top. The dot is
    // placed off centre so that a wrong row order cannot pass unnoticed.
    EXPECT_EQ(imagePixel(*topFirst, 2, 31 - 28), kWhite);
    EXPECT_EQ(imagePixel(*topFirst, 2, 28), kClear);

    std::vector<uint8_t> zeros(32 * 32 * 4);
    RefPtr<engine::Image> bottomFirst(new engine::Image());
    bottomFirst->release();
    ASSERT_TRUE(bottomFirst->initWithRawData(zeros.data(), zeros.size(), 32, 32));
    ASSERT_TRUE(canvas->readCanvasImage(bottomFirst.get()));
    EXPECT_EQ(imagePixel(*bottomFirst, 2, 28), kWhite);

    // A frame is rendered so that the canvas is checked as displayed. It sits at the scene's
    // origin, so frame and canvas coordinates agree. The mirrored row 3 must show the black
    // background, which rules out an upside-down picture.
    frame();
    EXPECT_EQ(pixelAt(2, 28), kWhite);
    EXPECT_EQ(pixelAt(2, 3), Color4B(0, 0, 0, 255));
}

/// Undo settings, sizes and copies.
class KQCanvasUndoTest : public kqtest::CanvasTest {
protected:
    void SetUp() override {
        kqtest::CanvasTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        canvas = addCanvas(32, 32, dotBrush());
        ASSERT_NE(canvas, nullptr);
        canvas->setOnUndoChanged([this](KQCanvas*, CanvasUndoType type) { changes.push_back(type); });
    }

    // Draws one white pixel without any touch. Unlike a stroke, this takes no undo snapshot, so
    // tests call pushUndo themselves where they want one.
    void dot(float x, float y) {
        canvas->beginDraw();
        canvas->drawPoint(Vec2(x, y));
        canvas->endDraw();
    }

    KQCanvas* canvas = nullptr;
    std::vector<CanvasUndoType> changes;
};

TEST_F(KQCanvasUndoTest, AMaximumBelowOneTurnsUndoOff) {
    canvas->setEnableUndo(true, 3);
    // Undo is switched on first, so this shows that a maximum of 0 turns it off even though the
    // flag passed is true. Pushing and undoing then do nothing and send no notice.
    canvas->setEnableUndo(true, 0);
    EXPECT_FALSE(canvas->isEnableUndo());
    canvas->pushUndo();
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_FALSE(canvas->undo());
    EXPECT_TRUE(changes.empty());
}

TEST_F(KQCanvasUndoTest, EnablingAgainEmptiesTheStackWithoutNotice) {
    canvas->setEnableUndo(true, 3);
    canvas->pushUndo();
    // The snapshot pushed above is discarded without a Cleared notice, so the list below still
    // holds just the Pushed one.
    canvas->setEnableUndo(true, 5);
    EXPECT_TRUE(canvas->isEnableUndo());
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    EXPECT_EQ(canvas->getUndoMaxCount(), 5);
    EXPECT_EQ(changes, std::vector<CanvasUndoType>{CanvasUndoType::Pushed});
    // The stack is already empty at this point, yet an explicit clear with true still reports
    // Cleared.
    canvas->clearUndo(true);
    EXPECT_EQ(changes.back(), CanvasUndoType::Cleared);
}

TEST_F(KQCanvasUndoTest, AdoptedSnapshotsGoBackAndOnesOfAnotherSizeAreRefused) {
    dot(5.5f, 5.5f);
    auto images = std::make_unique<KQCanvas::UndoImages>();
    std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    RefPtr<engine::Image> wrongSize(new engine::Image());
    wrongSize->release();
    ASSERT_TRUE(wrongSize->initWithRawData(pixels.data(), pixels.size(), 4, 4));
    images->push_back(canvas->getRender()->newImage(false));
    images->push_back(wrongSize);
    // The canvas takes over the list, so images is empty after the move. Sizes are not checked on
    // the way in: both snapshots count until an undo reaches them.
    canvas->setEnableUndo(true, 3, std::move(images));
    EXPECT_EQ(canvas->getUndoSize(), 2u);

    canvas->clear(0, 0, 1, 1);
    dot(20.5f, 20.5f);
    RefPtr<engine::Image> current = picture(canvas);
    // The last entry of the list is undone first. The failed call leaves the picture as it was but
    // still uses up the snapshot, so the next undo reaches the valid one instead of failing again.
    EXPECT_FALSE(canvas->undo());  // the 4 x 4 snapshot is dropped
    EXPECT_TRUE(sameImage(*picture(canvas), *current));
    EXPECT_TRUE(canvas->undo());
    EXPECT_EQ(pixel(canvas, 5, 5), kWhite);
    EXPECT_EQ(pixel(canvas, 20, 20), kClear);
    // The refused undo is reported as Undone too, since the stack changed in both calls.
    EXPECT_EQ(changes, (std::vector<CanvasUndoType>{CanvasUndoType::Undone, CanvasUndoType::Undone}));
}

TEST_F(KQCanvasUndoTest, ANewSizeKeepsThePictureCentredAndEmptiesTheStack) {
    dot(5.5f, 5.5f);
    canvas->setEnableUndo(true, 3);
    canvas->pushUndo();
    changes.clear();
    canvas->setCanvasSize(40, 40);
    EXPECT_EQ(canvas->getCanvasSize(), engine::Size(40, 40));
    EXPECT_EQ(canvas->getTouchDrawRect(), engine::Rect(0, 0, 40, 40));
    EXPECT_EQ(changes, std::vector<CanvasUndoType>{CanvasUndoType::Cleared});
    EXPECT_EQ(canvas->getUndoSize(), 0u);
    // Growing from 32 to 40 adds (40 - 32) / 2 = 4 on each side, so the dot moves from (5, 5) to
    // (9, 9). The pixel count of 1 shows that the new border is empty and that no copy stays at
    // the old place.
    EXPECT_EQ(pixel(canvas, 9, 9), kWhite);
    EXPECT_EQ(paintedPixels(canvas), 1);
    EXPECT_EQ(canvas->getTempRender()->getPixelsWide(), 40);

    canvas->setCanvasSize(0, 10);  // refused
    EXPECT_EQ(canvas->getCanvasSize(), engine::Size(40, 40));
}

TEST_F(KQCanvasUndoTest, ClonesCopyThePictureAndSettingsAndTheCallbacksOnlyWhenAsked) {
    dot(3.5f, 7.5f);
    canvas->setTouchDrawEnabled(true, false, true, false);
    canvas->setTouchDrawFlipY(true);
    canvas->setTouchDrawOutside(true);
    canvas->setCustomizeTouchRect(engine::Rect(1, 2, 3, 4));
    canvas->setEnableUndo(true, 5);
    canvas->pushUndo();
    changes.clear();

    for (bool copyAll : {false, true}) {
        SCOPED_TRACE(copyAll ? "with callbacks" : "without callbacks");
        // A clone takes over the undo limit but not the snapshots, and it gets a pen of its own,
        // so later pen changes on one canvas do not reach the other.
        auto* copy = static_cast<KQCanvas*>(canvas->clone(copyAll, false));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(sameImage(*picture(copy), *picture(canvas)));
        EXPECT_TRUE(copy->isTouchDrawEnabled());
        EXPECT_TRUE(copy->isTouchDrawSmooth());
        EXPECT_FALSE(copy->isTouchDrawKeepOnTemporary());
        EXPECT_TRUE(copy->isTouchDrawFlipY());
        EXPECT_TRUE(copy->isTouchDrawOutside());
        EXPECT_EQ(copy->getTouchDrawRect(), engine::Rect(1, 2, 3, 4));
        EXPECT_TRUE(copy->isEnableUndo());
        EXPECT_EQ(copy->getUndoMaxCount(), 5);
        EXPECT_EQ(copy->getUndoSize(), 0u);
        ASSERT_NE(copy->getPen(), nullptr);
        EXPECT_NE(copy->getPen(), canvas->getPen());
        // The push on the copy tests the callback: a copied one still writes to this fixture's
        // list, giving one entry, while a clone without callbacks leaves it empty. The list is
        // cleared afterwards for the next round.
        copy->pushUndo();
        EXPECT_EQ(changes.size(), copyAll ? 1u : 0u);
        changes.clear();
    }
}

TEST_F(KQCanvasUndoTest, RandomClearsTakeAPaletteEntryAndSpritesDrawIntoThePicture) {
    // A palette with a single entry makes the random choice predictable.
    canvas->setRandomCanvasColorArray({Color3B(0, 128, 255)});
    canvas->clearWithRandomColor();
    EXPECT_EQ(pixel(canvas, 0, 0), Color4B(0, 128, 255, 255));
    EXPECT_EQ(pixel(canvas, 31, 31), Color4B(0, 128, 255, 255));

    engine::Sprite* red = engine::Sprite::create(writePng("red.png", 2, 2, kRed));
    ASSERT_NE(red, nullptr);
    // The 2 x 2 sprite is centred on (10, 10) and spans 9 to 11, so it fills pixels 9 and 10 in
    // both directions, while pixel 11 keeps the background.
    canvas->drawSprite(red, Vec2(10, 10));
    EXPECT_EQ(pixel(canvas, 9, 9), kRed);
    EXPECT_EQ(pixel(canvas, 10, 10), kRed);
    EXPECT_EQ(pixel(canvas, 11, 11), Color4B(0, 128, 255, 255));
}

TEST(KQCanvasKeyPointTest, KeyPointsAreTheEndsAndTheSharpestCornerOfEachTurn) {
    struct Case {
        const char* name;
        std::vector<Vec2> points, keys;
    };
    // In the early turn the path length is 4, 8 and 12 at the points after the start, so it passes
    // 10 only at (4, 8). The key point is then (4, 4), not the bend at (4, 0). In the right angle,
    // 18 units come before the corner, and the corner itself is the key.
    const Case cases[] = {
        {"two points", {{0, 0}, {3, 4}}, {{0, 0}, {3, 4}}},
        {"a straight run", {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}}, {{0, 0}, {24, 0}}},
        {"a right angle",
         {{0, 0}, {6, 0}, {12, 0}, {18, 0}, {18, 6}, {18, 12}, {18, 18}},
         {{0, 0}, {18, 0}, {18, 18}}},
        // The turn comes before 10 points of path: the run goes on until it has them.
        {"an early turn", {{0, 0}, {4, 0}, {4, 4}, {4, 8}, {4, 12}}, {{0, 0}, {4, 4}, {4, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The output starts with a stray point to show that the function replaces the contents
        // rather than appending to them.
        std::vector<Vec2> out = {{99, 99}};
        KQCanvas::computeBezierCurveKeyPoint(c.points, out);
        EXPECT_EQ(out, c.keys);
    }
}

}  // namespace

// The cloth game's dyeing step played with the dyes and the brush: the right dye dragged out of the
// list paints the coloured cloth where its tip goes, the brush loaded by a tap does the same, a wrong
// dye brought onto the cloth shakes back (the right one pulses from the second wrong try), drags to
// the right or up and down scroll the list, and the coverage check on its grid ends the step when no
// more than a tenth of the cells are unpainted, then the bow-knot step comes.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/RenderTexture.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQCanvas.h"
#include "game/minigames/CanvasCleanInfo.h"
#include "game/shell/TQUtils.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

/// The plain cloth and the colour of cloth 2 in the pack.
const engine::Color4B kPlainCloth(246, 244, 240, 255);
const engine::Color4B kClothTwoColour(120, 170, 245, 255);

class ClothDyeingTest : public ClothTest {
protected:
    KQSprite* dye(int n) { return dynamic_cast<KQSprite*>(node("dyeButton0" + std::to_string(n))); }
    KQScrollLayer* list() { return dynamic_cast<KQScrollLayer*>(node("ScrollView")); }

    /// Presses with the held dye's or the brush's tip at a world point.
    void pressTip(engine::Vec2 tip) { press(tip - kDyeTip); }
    /// A dab of the brush: down with its tip at a world point and up again.
    void dab(engine::Vec2 tip) {
        pressTip(tip);
        lift();
    }
    /// Loads dye n into the brush by a tap and waits for the brush to be in its place.
    bool loadBrush(int n) {
        if (!tap("dyeButton0" + std::to_string(n))) return false;
        runFor(0.5);
        return isShown("drawBrush") ||
               (ADD_FAILURE() << "P003Cloth: no brush after a tap on dye " << n, false);
    }
    /// The world point at which the coverage check samples a cell.
    static engine::Vec2 samplePoint(KQCanvas* canvas, const engine::Rect& cell) {
        const engine::Vec2 centre(cell.getMidX(), cell.getMidY());
        const engine::Vec2 inCanvas =
            canvas->convertToNodeSpace(canvas->getParent()->convertToWorldSpace(centre));
        return canvas->convertToWorldSpace(
            engine::Vec2(inCanvas.x, canvas->getContentSize().height - inCanvas.y));
    }

    /// Whether the frame's pixel at a world point is near a colour.
    bool looks(engine::Vec2 at, engine::Color4B colour) {
        const engine::Color4B pixel = pixelAt(at);
        return std::abs(pixel.r - colour.r) <= 12 && std::abs(pixel.g - colour.g) <= 12 &&
               std::abs(pixel.b - colour.b) <= 12;
    }
};

TEST_F(ClothDyeingTest, TheRightDyeDraggedOutPaintsTheColouredClothWhereItsTipGoes) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachDyeing(2));
    EXPECT_EQ(game->score, 60);
    EXPECT_EQ(game->dyeLayout->getJsonFileName(), "game/json/cloth03.json");
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(isShown("dyeButton0" + std::to_string(n))) << "dye " << n;
    EXPECT_FALSE(isShown("drawBrush"));
    EXPECT_FALSE(isShown("symbol001"));
    const engine::Vec2 low = onCloth(0.5f, 0.3f), high = onCloth(0.5f, 0.7f);
    EXPECT_TRUE(looks(low, kPlainCloth)) << "P003Cloth: the plain cloth before dyeing";

    ASSERT_TRUE(pullDyeOut(2, low));
    EXPECT_FALSE(isShown("dyeButton02")) << "the dye is out of the list";
    ASSERT_TRUE(game->dyeDragThumb);
    EXPECT_EQ(game->dyeDragThumb->getSpriteFileName(), "game/02_cloth/drawnCloth/thum/ui006_02.png");
    ASSERT_TRUE(game->dyeDragPlaceholder);
    EXPECT_TRUE(game->isDyeDrawing);
    EXPECT_TRUE(isShown("symbol001"));
    ASSERT_TRUE(list());
    EXPECT_TRUE(list()->isScrollPaused());
    moveTo(low + engine::Vec2(40, 0) - kDyeTip);
    runFrames(1);
    EXPECT_TRUE(looks(low, kClothTwoColour)) << "P003Cloth: the cloth's colour where the dye went";
    EXPECT_TRUE(looks(high, kPlainCloth)) << "P003Cloth: the plain cloth where it did not";
    lift();
    runFor(0.6);
    EXPECT_FALSE(game->isDyeDrawing);
    EXPECT_FALSE(isShown("symbol001"));
    EXPECT_TRUE(isShown("dyeButton02")) << "the dye is back in the list";
    EXPECT_FALSE(game->dyeDragThumb);
    EXPECT_FALSE(game->dyeDragPlaceholder);
    EXPECT_TRUE(looks(low, kClothTwoColour)) << "the paint stays";

    ASSERT_TRUE(pullDyeOut(2, onCloth(0.5f, 0.5f)));
    ASSERT_TRUE(paintUntilDyed());
    EXPECT_EQ(game->score, 80);
    lift();
    runFor(0.5);
    EXPECT_TRUE(isShown("dyeButton02"));
    EXPECT_FALSE(game->showLayout) << "the bow-knot step comes a second after the check";
    ASSERT_TRUE(runUntil([game] { return game->showLayout.get() != nullptr; }, "the bow-knot layout", 60));
    EXPECT_EQ(game->showLayout->getJsonFileName(), "game/json/cloth04.json");
    runFor(2.1);
    EXPECT_FALSE(game->dyeLayout);
}

TEST_F(ClothDyeingTest, AWrongDyeIsTurnedAwayAsTheBrushAndDraggedAndTheSecondTryShowsTheRightOne) {
    setSetting("gameTotalTime001", 40.0f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachDyeing(2));
    const engine::Vec2 middle = onCloth(0.5f, 0.5f);

    // Dragged to the right, or up, a dye stays in the list.
    for (engine::Vec2 drag : {engine::Vec2(60, 0), engine::Vec2(0, 80), engine::Vec2(15, -80)}) {
        SCOPED_TRACE(std::to_string(drag.x) + ", " + std::to_string(drag.y));
        const engine::Vec2 start = touchPoint("dyeButton03");
        press(start);
        moveTo(start + drag);
        EXPECT_FALSE(game->dyeDragThumb);
        EXPECT_TRUE(isShown("dyeButton03"));
        EXPECT_FALSE(list()->isScrollPaused());
        lift();
        runFor(0.6);
        EXPECT_EQ(dye(3)->getPosition(), dye(3)->getSavedPosition());
    }

    // A tap loads the wrong dye into the brush; it paints nothing and is turned away on the cloth.
    ASSERT_TRUE(loadBrush(1));
    KQSprite* brush = dynamic_cast<KQSprite*>(node("drawBrush"));
    EXPECT_EQ(brush->getSpriteFileName(), "game/02_cloth/drawnCloth/thum/ui006_01.png");
    EXPECT_EQ(brush->getPosition(), brush->getSavedPosition());
    int errors = lastSoundId("Cloth:006");
    const engine::Vec2 beside = onCloth(1.0f, 0.05f) + engine::Vec2(25, 0);
    pressTip(beside);
    moveTo(beside + engine::Vec2(0, 30) - kDyeTip);
    EXPECT_FALSE(game->isDyeDrawing);
    EXPECT_EQ(lastSoundId("Cloth:006"), errors) << "off the cloth a wrong dye is not turned away";
    moveTo(middle - kDyeTip);
    EXPECT_GT(lastSoundId("Cloth:006"), errors) << "P003Cloth: the wrong brush on the cloth";
    lift();
    EXPECT_EQ(game->wrongTryCount, 1);
    EXPECT_FALSE(dye(2)->getActionByTag(TQUtils::kPulseActionTag)) << "no hint at the first wrong try";
    runFor(1.0);
    EXPECT_FALSE(isShown("drawBrush")) << "the wrong brush hides";
    EXPECT_TRUE(looks(middle, kPlainCloth)) << "P003Cloth: a wrong dye paints nothing";

    // The second wrong try, a dye dragged onto the cloth, shakes back and the right dye pulses.
    errors = lastSoundId("Cloth:006");
    ASSERT_TRUE(pullDyeOut(4, middle));
    EXPECT_GT(lastSoundId("Cloth:006"), errors);
    lift();
    EXPECT_EQ(game->wrongTryCount, -1);
    EXPECT_TRUE(dye(2)->getActionByTag(TQUtils::kPulseActionTag)) << "P003Cloth: the right dye's hint";
    runFor(1.0);
    EXPECT_TRUE(isShown("dyeButton04")) << "the wrong dye is back in the list";
    EXPECT_FALSE(game->dyeDragThumb);
    EXPECT_FALSE(list()->isScrollPaused());

    // The third, the brush turned away as it touches the cloth, adds nothing.
    ASSERT_TRUE(loadBrush(5));
    errors = lastSoundId("Cloth:006");
    pressTip(middle);
    EXPECT_GT(lastSoundId("Cloth:006"), errors);
    lift();
    EXPECT_EQ(game->wrongTryCount, -1);
    EXPECT_TRUE(looks(middle, kPlainCloth));
    EXPECT_EQ(game->score, 60);

    // The time-out with a star ends the game over the dyeing table, its tools hidden.
    ASSERT_TRUE(runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk",
                         60 * 30));
    EXPECT_TRUE(game->dyeLayout && game->dyeLayout->isVisible());
    for (const char* name : {"cloth_thum", "cloth_thum01", "bigFrame", "symbol001", "drawBrush"})
        EXPECT_FALSE(isShown(name)) << "P003Cloth: " << name << " during the end talk";
    EXPECT_TRUE(isShown("cloth001"));
    ASSERT_TRUE(skipEndTalk());
    EXPECT_EQ(gameEnd()->getStarCount(), 1);
}

TEST_F(ClothDyeingTest, TheCheckEndsTheStepWhenNoMoreThanATenthOfTheCellsAreUnpaintedAndRunsOnceASecond) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachDyeing(2));
    ASSERT_EQ(game->canvasCleanInfos.size(), 1u);
    CanvasCleanInfo* info = game->canvasCleanInfos.front().get();
    KQCanvas* canvas = game->dyeCanvas.get();
    ASSERT_TRUE(canvas && info->getCanvas() == canvas);
    // The grid of the 300 x 400 cloth: 6 x 8 cells, those whose sample point lies on the dress.
    const int cells = info->getCellCount();
    EXPECT_GT(cells, 20);
    EXPECT_LT(cells, 48);
    const int allowed = static_cast<int>(0.1f * static_cast<float>(cells));
    std::vector<engine::Vec2> points;
    for (const engine::Rect& cell : info->getCells()) points.push_back(samplePoint(canvas, cell));

    // The brush dabs every cell but the first allowed + 1: the check fails at the last of those and
    // drops no cell behind it.
    ASSERT_TRUE(loadBrush(2));
    for (size_t i = static_cast<size_t>(allowed) + 1; i < points.size(); ++i) dab(points[i]);
    pressTip(points.back());
    jumpTo(points.back() - kDyeTip + engine::Vec2(1, 0));
    EXPECT_EQ(game->score, 60) << allowed + 1 << " of " << cells << " cells unpainted";
    EXPECT_EQ(static_cast<int>(info->getCells().size()), cells)
        << "the walk stopped before the painted cells";
    lift();

    // One more dab: within the second after that check none runs, then the next move passes it.
    dab(points.front());
    pressTip(points.back());
    runFor(0.5);
    jumpTo(points.back() - kDyeTip);
    EXPECT_EQ(game->score, 60) << "a check within a second of the last";
    EXPECT_EQ(static_cast<int>(info->getCells().size()), cells);
    hold(0.6);
    EXPECT_EQ(game->score, 80) << "P003Cloth: " << allowed << " of " << cells << " cells unpainted";
    EXPECT_EQ(static_cast<int>(info->getCells().size()), allowed);
    EXPECT_EQ(node("star002_01_002") ? dynamic_cast<KQSprite*>(node("star002_01_002"))->getUserString() : "",
              "show");
    EXPECT_EQ(dynamic_cast<KQSprite*>(node("cloth001"))->getSpriteFileName(),
              "game/02_cloth/drawnCloth/drawCloth/cloth_thum02.png");
    lift();
    KQSprite* brush = dynamic_cast<KQSprite*>(node("drawBrush"));
    runFor(0.4);
    EXPECT_EQ(brush->getPosition(), brush->getSavedPosition()) << "the brush goes back to its place";
    EXPECT_FALSE(game->isDyeDrawing);

    // The step is over: the brush painting on through the change of step adds nothing.
    pressTip(points.back());
    hold(1.5);
    lift();
    EXPECT_EQ(game->score, 80) << "P003Cloth: the dyeing counts once";
    int bowknotLayouts = 0;
    for (engine::Node* child : game->getChildren())
        if (auto* layout = dynamic_cast<KQLayerJson*>(child))
            bowknotLayouts += layout->getJsonFileName() == "game/json/cloth04.json";
    EXPECT_EQ(bowknotLayouts, 1);
    ASSERT_TRUE(game->showLayout);

    // Leaving the scene lets the canvas and its record go.
    pressBack();
    EXPECT_TRUE(runUntilScene(kGameMain));
}

}  // namespace

// The cloth game's cutting step played with the scissors: the blade's tip (not the finger) cuts a
// piece over its check area, the piece fades for 10 points, the fourth piece lights the first star and
// hands over to sewing a second later; the scissors snip only over the cloth and stop when let go; a
// quick stroke over two pieces cuts only the first.
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/core/KQLayer.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

class ClothCuttingTest : public ClothTest {
protected:
    /// The particle system the scene plays at the window's centre, or null.
    static engine::ParticleSystemQuad* changeBurst() {
        for (engine::Node* child : cloth()->getChildren())
            if (auto* burst = dynamic_cast<engine::ParticleSystemQuad*>(child))
                if (burst->getPosition() == engine::Vec2(384, 1363 / 2.0f)) return burst;
        return nullptr;
    }

    static bool soundPlaying(const char* key) {
        const int id = lastSoundId(key);
        return id != -1 && engine::AudioEngine::getInstance()->getState(id) == engine::AudioState::Playing;
    }

    std::string scissorsState() { return dynamic_cast<KQSprite*>(node("scissorsButton"))->getUserString(); }
};

TEST_F(ClothCuttingTest, TheBladesTipCutsEachPieceForTenPointsAndTheFourthHandsOverToSewing) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    const engine::Vec2 first = checkArea(1);

    // Held, the scissors show the marks of the four pieces; the finger on a check area cuts nothing.
    ASSERT_TRUE(takeScissors());
    for (const char* mark : {"symbol001", "symbol002", "symbol003", "symbol004"})
        EXPECT_TRUE(isShown(mark)) << "P003Cloth: " << mark << " while the scissors are held";
    moveTo(engine::Vec2(100, 500) - kScissorTip);
    moveTo(first);
    hold(0.5);
    EXPECT_EQ(game->score, 0) << "the finger over the piece, its tip beside it";
    EXPECT_TRUE(isShown("cutCheckLayer001"));

    // The tip onto the check area cuts the piece: it fades for cutInterval, 10 points go on the bar.
    const int cuts = lastSoundId("Cloth:009");
    moveTo(first - kScissorTip);
    EXPECT_EQ(game->score, 10);
    EXPECT_GT(lastSoundId("Cloth:009"), cuts);
    auto* area = dynamic_cast<KQLayer*>(node("cutCheckLayer001"));
    EXPECT_FALSE(area->isVisible());
    EXPECT_FALSE(area->isEnabled());
    EXPECT_FALSE(isShown("symbol001"));
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystemQuad*>(node("cutParticle001"))->isActive());
    engine::Node* piece = node("clothChoose002");
    runFor(0.15);
    EXPECT_TRUE(piece->isVisible());
    EXPECT_LT(piece->getOpacity(), 255) << "the cut piece fades";
    runFor(0.3);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_FLOAT_EQ(game->progressBar->getTopProgressTimer()->getPercentage(), 10);
    lift();
    runFor(0.8);

    for (int i = 2; i <= 3; ++i) ASSERT_TRUE(cutPiece(i)) << "piece " << i;
    EXPECT_EQ(game->score, 30);
    EXPECT_FALSE(game->sewLayout);
    const int changes = lastSoundId("Cloth:002");
    ASSERT_TRUE(cutPiece(4));
    // The fourth piece: the first star, the burst and its sound at once, the uncut cloth gone, the
    // scissors back in their place for good; the sewing layout a second later.
    EXPECT_EQ(game->score, 40);
    EXPECT_EQ(dynamic_cast<KQSprite*>(game->progressBar->getBarJson()->getSubNode("star001_01_002"))
                  ->getUserString(),
              "show");
    EXPECT_GT(lastSoundId("Cloth:002"), changes);
    EXPECT_TRUE(changeBurst()) << "the change of step's burst at the window's centre";
    EXPECT_FALSE(isShown("cloth02_002_1"));
    EXPECT_TRUE(isShown("cloth02_002_2"));
    EXPECT_FALSE(game->sewLayout) << "sewing comes a second after the last piece";
    auto* scissors = dynamic_cast<KQSprite*>(node("scissorsButton"));
    EXPECT_FALSE(scissors->isMoveAble());
    EXPECT_EQ(scissors->getPosition(), scissors->getSavedPosition());
    ASSERT_TRUE(runUntil([game] { return game->sewLayout.get() != nullptr; }, "the sewing layout", 50));
    EXPECT_FALSE(game->sceneJson);
    EXPECT_EQ(game->score, 40);
}

TEST_F(ClothCuttingTest, TheScissorsSnipOnlyOverTheClothAndStopWhenLetGo) {
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    press(touchPoint("scissorsButton"));
    moveTo(engine::Vec2(680, 300) - kScissorTip);
    EXPECT_EQ(scissorsState(), "") << "the tip beside the cloth";
    moveTo(engine::Vec2(680, 640) - kScissorTip);
    moveTo(engine::Vec2(384, 640) - kScissorTip);
    EXPECT_EQ(scissorsState(), "isPlaying") << "the tip over the cloth";
    EXPECT_TRUE(soundPlaying("Cloth:003"));
    moveTo(engine::Vec2(680, 640) - kScissorTip);
    EXPECT_EQ(scissorsState(), "");
    EXPECT_EQ(dynamic_cast<KQSprite*>(node("scissorsButton"))->getSpriteFileName(),
              "game/02_cloth/ui003.png");
    moveTo(engine::Vec2(384, 640) - kScissorTip);
    EXPECT_EQ(scissorsState(), "isPlaying");
    lift();
    EXPECT_EQ(scissorsState(), "");
    EXPECT_FALSE(soundPlaying("Cloth:003")) << "letting go stops the snipping sound at once";
    for (const char* mark : {"symbol001", "symbol002", "symbol003", "symbol004"})
        EXPECT_FALSE(isShown(mark)) << "P003Cloth: " << mark << " once the scissors are let go";
    runFor(0.8);

    // Picked up again after a cut, they show the marks of the pieces left.
    ASSERT_TRUE(cutPiece(1));
    ASSERT_TRUE(takeScissors());
    EXPECT_FALSE(isShown("symbol001"));
    for (const char* mark : {"symbol002", "symbol003", "symbol004"}) EXPECT_TRUE(isShown(mark)) << mark;
    lift();
    EXPECT_EQ(game->score, 10);
}

TEST_F(ClothCuttingTest, AQuickStrokeOverTwoPiecesCutsOnlyTheFirstAndTheSecondStaysToBeCut) {
    setSetting("cutCloth", 0.6f);
    P003* game = enterLevel("6-1");
    ASSERT_TRUE(game);
    ASSERT_TRUE(reachCutting());
    const engine::Vec2 upper = checkArea(1), lower = checkArea(3);
    ASSERT_TRUE(takeScissors());
    moveTo(upper - kScissorTip);
    EXPECT_EQ(game->score, 10);
    // Straight down over the third piece and past it within the interval.
    moveTo(engine::Vec2(lower.x, lower.y - 90) - kScissorTip);
    EXPECT_EQ(game->score, 10);
    EXPECT_TRUE(isShown("cutCheckLayer003")) << "the piece passed within the interval stays";
    runFor(0.7);
    moveTo(lower - kScissorTip);
    EXPECT_EQ(game->score, 20);
    EXPECT_FALSE(isShown("cutCheckLayer003"));
    lift();
}

}  // namespace

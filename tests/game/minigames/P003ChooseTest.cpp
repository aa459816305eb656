// The cloth game's choice dialog played by taps: the level's three cloths with the middle one
// selected, the tap hint, moving the selection, taps too close together, the confirmed cloth's
// number, the task list and the flight into cutting, and a cloth list too short to use.
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "game/shell/Common.h"
#include "tests/game/minigames/ClothTestScenes.h"

namespace {

using clothtest::ClothTest;

std::string pictureOf(engine::Node* node) {
    auto* sprite = dynamic_cast<KQSprite*>(node);
    return sprite ? sprite->getSpriteFileName() : "(no sprite)";
}

std::string labelText(engine::Node* node) {
    auto* label = dynamic_cast<engine::Label*>(node);
    return label ? label->getString() : "(no label)";
}

class ClothChooseTest : public ClothTest {
protected:
    /// Which of the three buttons is selected: its light shows, its glow runs and it stands at 1.1,
    /// the others at 0.8.
    void expectSelected(int selected, const char* when) {
        for (int n = 1; n <= 3; ++n) {
            const std::string suffix = std::to_string(n);
            SCOPED_TRACE(std::string(when) + ", button " + suffix);
            EXPECT_EQ(isShown("light0" + suffix), n == selected);
            auto* glow = dynamic_cast<engine::ParticleSystemQuad*>(node("clothThumParticle00" + suffix));
            ASSERT_TRUE(glow);
            EXPECT_EQ(glow->isActive(), n == selected);
            EXPECT_FLOAT_EQ(node("cloth_thumButton0" + suffix)->getScale(), n == selected ? 1.1f : 0.8f);
        }
    }
};

TEST_F(ClothChooseTest, TheLevelsClothsAreOfferedAndTheConfirmedButtonsClothIsCut) {
    P003* game = enterLevel("6-3");  // cloths 5, 3 and 4
    ASSERT_TRUE(game);
    ASSERT_TRUE(skipOpeningTalk());
    const char* offered[] = {"game/02_cloth/cloth_005.png", "game/02_cloth/cloth_003.png",
                             "game/02_cloth/cloth_004.png"};
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pictureOf(node("cloth_thumButton0" + std::to_string(n))), offered[n - 1]) << "button " << n;
    expectSelected(2, "at the start");
    EXPECT_EQ(game->chosenCloth, 3);
    EXPECT_EQ(labelText(node("title")), Common::getMessageText("clothChoose:title"));
    for (const char* hidden : {"title01", "tips", "scissor", "number01", "needle01", "number02", "dye",
                               "number03", "bowknot", "number04", "clothBody", "finger_02"})
        EXPECT_FALSE(isShown(hidden)) << "P003Cloth: " << hidden << " before a tap";
    runFor(4.5);
    EXPECT_FALSE(isShown("finger_02"));
    runFor(1.0);
    EXPECT_TRUE(isShown("finger_02")) << "the tap hint comes 5 s after the selection";

    // A tap on the third cloth selects it; a tap on the first right after it is not taken.
    ASSERT_TRUE(tap("cloth_thumButton03"));
    ASSERT_TRUE(tap("cloth_thumButton01"));
    EXPECT_FALSE(isShown("finger_02"));
    runFor(0.5);
    expectSelected(3, "after two quick taps");
    // The next tap selects the first; the hint moves with the selection.
    ASSERT_TRUE(tap("cloth_thumButton01"));
    runFor(0.5);
    expectSelected(1, "after a tap on the first");
    EXPECT_EQ(game->chosenCloth, 3) << "a selection is not yet a choice";
    runFor(4.6);
    EXPECT_TRUE(isShown("finger_01"));
    EXPECT_FALSE(isShown("finger_03"));

    // A tap on the selected cloth confirms it: the others go, the task list comes, the cloth flies to the
    // body.
    const int taps = lastSoundId("Common:033");
    ASSERT_TRUE(tap("cloth_thumButton01"));
    EXPECT_GT(lastSoundId("Common:033"), taps);
    EXPECT_EQ(game->chosenCloth, 5);
    EXPECT_TRUE(logged("TQ : select cloth int 5"));
    EXPECT_FALSE(isShown("cloth_thumButton02"));
    EXPECT_FALSE(isShown("cloth_thumButton03"));
    EXPECT_FALSE(isShown("light01"));
    EXPECT_FALSE(isShown("finger_01"));
    EXPECT_FALSE(isShown("title"));
    EXPECT_EQ(labelText(node("title01")), Common::getMessageText("clothChoose:tips"));
    EXPECT_TRUE(isShown("title01"));
    EXPECT_EQ(pictureOf(node("tips_bowknot")), "game/02_cloth/tips_5.png");
    EXPECT_EQ(pictureOf(node("bowknot")), "game/02_cloth/propCloth/thum/tb_bowknot05.png");
    EXPECT_EQ(pictureOf(node("dye")), "game/02_cloth/drawnCloth/thum/ui006_05.png");
    runFor(3.2);
    for (const char* task :
         {"tips", "scissor", "number01", "needle01", "number02", "dye", "number03", "bowknot", "number04"})
        EXPECT_TRUE(isShown(task)) << "P003Cloth: the task " << task;
    engine::Node* button = node("cloth_thumButton01");
    engine::Node* body = node("clothBody");
    EXPECT_EQ(button->getParent()->convertToWorldSpace(button->getPosition()),
              body->getParent()->convertToWorldSpace(body->getPosition()));
    ASSERT_TRUE(game->chooseDialog);
    EXPECT_EQ(game->progressBar->getRemainingTime(), game->progressBar->getTotalTime());

    // 5.4 s after the confirmation the dialog closes into cutting cloth 5, with the countdown.
    runFor(2.0);
    const int closes = lastSoundId("Common:006");
    runFor(0.4);
    EXPECT_GT(lastSoundId("Common:006"), closes) << "the dialog closes 5.4 s after the choice";
    runFor(1.5);
    EXPECT_FALSE(game->chooseDialog);
    for (int n = 1; n <= 5; ++n) {
        const std::string pair = "cloth02_00" + std::to_string(n);
        EXPECT_EQ(isShown(pair + "_1"), n == 5) << pair;
        EXPECT_EQ(isShown(pair + "_2"), n == 5) << pair;
    }
    EXPECT_EQ(pictureOf(node("cloth_thum")), "game/02_cloth/cloth_005.png");
    EXPECT_LT(game->progressBar->getRemainingTime(), game->progressBar->getTotalTime());
}

TEST_F(ClothChooseTest, AClothListTooShortOffersClothsOneTwoAndThree) {
    setSetting("level001ClothNo", std::string("4!5!"));
    ASSERT_TRUE(enterLevel("6-1"));
    ASSERT_TRUE(skipOpeningTalk());
    EXPECT_TRUE(logged("fewer than three cloths"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(pictureOf(node("cloth_thumButton0" + std::to_string(n))),
                  "game/02_cloth/cloth_00" + std::to_string(n) + ".png");
    EXPECT_EQ(cloth()->chosenCloth, 2);
}

}  // namespace

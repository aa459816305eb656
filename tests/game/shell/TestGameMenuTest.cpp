// The developer's test menu: its items on the window, the jumps with their levels, and Back. The
// menu is what a developer build (DEBUG_APP on) opens from the welcome scene; these tests open it
// over a running scene as that button would.
#include "game/shell/TestGameMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "kit/ZDModalDialog.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

class TestGameMenuTest : public pbasetest::PBaseTest {
protected:
    /// Opens the menu over a running test scene and waits for its entrance.
    bool openTestMenu() {
        if (!enterTestScene<kGameCloth>()) return false;
        TestGameMenu::show();
        runFor(0.6);
        menu = findMenu();
        if (!menu) ADD_FAILURE() << "no test menu on screen \"" << screenName() << "\"";
        return menu != nullptr;
    }
    static TestGameMenu* findMenu() {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<ZDModalDialog*>(child))
                if (auto* found = dynamic_cast<TestGameMenu*>(dialog->getContentNode())) return found;
        return nullptr;
    }
    /// The menu item showing text.
    engine::MenuItemFont* item(const std::string& text) const {
        for (engine::Node* child : menu->getChildren())
            if (dynamic_cast<engine::Menu*>(child))
                for (engine::Node* entry : child->getChildren())
                    if (auto* font = dynamic_cast<engine::MenuItemFont*>(entry))
                        if (font->getString() == text) return font;
        ADD_FAILURE() << "no menu item \"" << text << "\"";
        return nullptr;
    }
    /// Where the item stands on the window.
    engine::Vec2 placeOf(const std::string& text) const {
        engine::MenuItemFont* found = item(text);
        return found ? found->getParent()->convertToWorldSpace(found->getPosition()) : engine::Vec2(-1, -1);
    }

    TestGameMenu* menu = nullptr;
};

TEST_F(TestGameMenuTest, TheTitleAndTheItemsStandInTwoColumnsWithBackBelow) {
    ASSERT_TRUE(openTestMenu());
    EXPECT_EQ(placeOf("P001Welcome"), engine::Vec2(259, 861.5f));
    EXPECT_EQ(placeOf("P002Main"), engine::Vec2(509, 861.5f));
    EXPECT_EQ(placeOf("P011ShowEvening"), engine::Vec2(259, 561.5f));
    EXPECT_EQ(placeOf("P012TalkOp"), engine::Vec2(509, 561.5f));
    EXPECT_EQ(placeOf("Back"), engine::Vec2(384, 461.5f));
    engine::Label* title = nullptr;
    for (engine::Node* child : menu->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) title = label;
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getString(), "Test Menu");
    EXPECT_EQ(title->getPosition(), engine::Vec2(384, 961.5f));
}

TEST_F(TestGameMenuTest, AShowItemSetsItsLevelAndGoesThroughTheDressUpScene) {
    registerTestScene<kGameShowGym>();
    registerTestScene<kGameDressUp>();
    g_showSceneGetStarCount = 3;
    ASSERT_TRUE(openTestMenu());
    tap(placeOf("P007ShowGym"));
    EXPECT_EQ(g_playerLevelString, "3-1");
    EXPECT_EQ(g_showSceneGetStarCount, 0);
    EXPECT_EQ(g_gotoNextSceneWithDressFinished, kGameShowGym);
    EXPECT_TRUE(runUntilScene(kGameDressUp));
}

TEST_F(TestGameMenuTest, TheJumpsSetTheirLevels) {
    struct Case {
        const char* item;
        GameNumber scene;
        const char* level;
    };
    const Case cases[] = {
        {"P004Icecream", kGameIcecream, "5-1"},
        {"P006DressUp", kGameDressUp, "1-1"},
        {"P012TalkOp", kGameTalkOp, "2-2"},  // the level is left as it was
    };
    for (const Case& entry : cases) {
        g_playerLevelString = "2-2";
        g_gotoNextSceneWithDressFinished = 9;
        ASSERT_TRUE(openTestMenu());
        if (!PLoader::getLoader(entry.scene)) {
            if (entry.scene == kGameIcecream) registerTestScene<kGameIcecream>();
            if (entry.scene == kGameDressUp) registerTestScene<kGameDressUp>();
            if (entry.scene == kGameTalkOp) registerTestScene<kGameTalkOp>();
        }
        tap(placeOf(entry.item));
        EXPECT_EQ(g_playerLevelString, entry.level) << entry.item;
        EXPECT_EQ(g_gotoNextSceneWithDressFinished, entry.scene == kGameDressUp ? 2 : 9) << entry.item;
        EXPECT_TRUE(runUntilScene(entry.scene)) << entry.item;
    }
}

TEST_F(TestGameMenuTest, AnItemWithoutASceneDoesNothingAndBackClosesTheMenu) {
    ASSERT_TRUE(openTestMenu());
    PLoader::unregisterLoader(kGameMusic);  // as if the music game were not built
    g_playerLevelString = "2-2";
    tap(placeOf("P005Music"));
    runFor(1.0);
    EXPECT_EQ(g_playerLevelString, "2-2");
    EXPECT_EQ(runningGameNumber(), kGameCloth);
    engine::WeakPtr<TestGameMenu> open(menu);
    tap(placeOf("Back"));
    runFor(0.8);
    EXPECT_FALSE(open) << "the test menu stays after Back";
    EXPECT_EQ(runningGameNumber(), kGameCloth);
}

}  // namespace

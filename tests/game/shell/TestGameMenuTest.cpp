// The developer's test menu: its items on the window, the jumps with their levels, and Back. The
// menu is what a developer build (DEBUG_APP on) opens from the welcome scene's parents' button; most
// of these tests open it over a running scene as that button would, one through the button itself
// onto the game's own scenes.
#include "game/shell/TestGameMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "framework/core/KQButton.h"
#include "game/minigames/P001.h"
#include "game/shell/Common.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDToolbar.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

/// The platform action of the parents' page, which the developer menu takes the place of.
constexpr int kParentsPageAction = 63;

// The tests share one path: enter a scene, open the menu, find an item by its text, tap where it
// stands on the window, then read the globals and the running scene that the tap changed. Taps go
// through window coordinates, so an item that is covered or misplaced fails the test too.
class TestGameMenuTest : public pbasetest::PBaseTest {
protected:
    /// Opens the menu over a running test scene and waits for its entrance.
    bool openTestMenu() {
        if (!enterTestScene<kGameCloth>()) return false;
        TestGameMenu::show();
        // Places are read from the live nodes afterwards, so a shorter wait could give positions
        // that are still moving.
        runFor(0.6);
        menu = findMenu();
        if (!menu) ADD_FAILURE() << "no test menu on screen \"" << screenName() << "\"";
        return menu != nullptr;
    }
    // The menu is not a child of the scene itself: it is the content node of a ZDModalDialog that
    // is. The result is null when no such dialog is up.
    static TestGameMenu* findMenu() {
        for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<ZDModalDialog*>(child))
                if (auto* found = dynamic_cast<TestGameMenu*>(dialog->getContentNode())) return found;
        return nullptr;
    }
    /// The menu item showing text.
    engine::MenuItemFont* item(const std::string& text) const {
        // Items sit two levels down, inside an engine::Menu child, and are matched by their exact
        // text.
        for (engine::Node* child : menu->getChildren())
            if (dynamic_cast<engine::Menu*>(child))
                for (engine::Node* entry : child->getChildren())
                    if (auto* font = dynamic_cast<engine::MenuItemFont*>(entry))
                        if (font->getString() == text) return font;
        // The failure is recorded but the test goes on; placeOf() then gives (-1, -1), so a
        // following tap misses the window.
        ADD_FAILURE() << "no menu item \"" << text << "\"";
        return nullptr;
    }
    /// Where the item stands on the window.
    engine::Vec2 placeOf(const std::string& text) const {
        engine::MenuItemFont* found = item(text);
        // An item's position is relative to the engine::Menu holding it, so the parent does the
        // conversion.
        return found ? found->getParent()->convertToWorldSpace(found->getPosition()) : engine::Vec2(-1, -1);
    }

    // The scene owns the menu. The pointer is stale once the menu closes or the scene changes, and
    // must be set again before item() or placeOf() is used.
    TestGameMenu* menu = nullptr;
};

TEST_F(TestGameMenuTest, TheTitleAndTheItemsStandInTwoColumnsWithBackBelow) {
    ASSERT_TRUE(openTestMenu());
    // The columns stand 250 apart, and their middle, (259 + 509) / 2 = 384, is the x of the title
    // and of Back. The title is 100 above the first row and Back 100 below the last.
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
    // Both scenes need a loader: an item whose own scene has none does nothing, and a show is
    // entered by way of the dress-up scene.
    registerTestScene<kGameShowGym>();
    registerTestScene<kGameDressUp>();
    // Starts away from 0 so that the reset is visible.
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
    // Every pass ends in another scene, so openTestMenu() enters the cloth scene afresh and sets
    // menu again.
    for (const Case& entry : cases) {
        // Both values are markers: "2-2" shows whether an item wrote the level, and 9 shows that
        // only the dress-up jump writes the next scene, as 2.
        g_playerLevelString = "2-2";
        g_gotoNextSceneWithDressFinished = 9;
        ASSERT_TRUE(openTestMenu());
        // The scene number is a template argument of registerTestScene, so a number known only at
        // run time needs a branch of its own. A new case needs one here as well.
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
    // Gives a wrongly started scene change time to show; checked at once, the scene would still be
    // the cloth one.
    runFor(1.0);
    EXPECT_EQ(g_playerLevelString, "2-2");
    EXPECT_EQ(runningGameNumber(), kGameCloth);
    // The weak pointer empties when the menu is destroyed, so the check below asks for more than a
    // hidden menu.
    engine::WeakPtr<TestGameMenu> open(menu);
    tap(placeOf("Back"));
    runFor(0.8);
    EXPECT_FALSE(open) << "the test menu stays after Back";
    EXPECT_EQ(runningGameNumber(), kGameCloth);
}

TEST_F(TestGameMenuTest, WithTheDeveloperSwitchOnTheParentsButtonOpensTheMenuThatReachesEveryScene) {
    DEBUG_APP = true;
    ASSERT_TRUE(runUntilScene(kGameWelcome));
    for (GameNumber number = kGameWelcome; number <= kGameTalkOp; ++number) {
        if (!PLoader::getLoader(number)) continue;
        const std::string name = Common::getGameName(number);
        // The first pass is already on the welcome scene; later ones come back from the scene they
        // reached.
        if (runningGameNumber() != kGameWelcome) {
            Loading::gotoScene(kGameWelcome, nullptr, false);
            ASSERT_TRUE(runUntilScene(kGameWelcome)) << "back on the welcome scene for " << name;
        }
        runFor(1.2);
        // Returning builds the scene again, so the layer is fetched anew in each pass.
        P001* welcome = runningLayer<P001>();
        ASSERT_TRUE(welcome && welcome->getToolbar()) << "P001Welcome: the toolbar";
        ASSERT_TRUE(
            tapNode(welcome->getToolbar()->getButtonByTag(P001::kParentsButtonTag), "the parents' button"));
        runFor(0.6);
        menu = findMenu();
        ASSERT_TRUE(menu) << "P001Welcome: the parents' button opened no test menu";
        EXPECT_TRUE(javaCalls(kParentsPageAction).empty())
            << "P001Welcome: the parents' page opened beside the menu";
        // The item's text must equal what Common::getGameName() gives for the number, or the item
        // is not found.
        tap(placeOf(name));
        // The shows are taken as one unbroken range of numbers. P007ShowGym, for example, lands in
        // the dress-up scene with kGameShowGym kept as the next one.
        const bool show = number >= kGameShowGym && number <= kGameShowEvening;
        const GameNumber expected = show ? kGameDressUp : number;
        ASSERT_TRUE(runUntilScene(expected)) << name << " from the test menu";
        if (show) {
            EXPECT_EQ(g_gotoNextSceneWithDressFinished, number) << name;
        }
    }
}

}  // namespace

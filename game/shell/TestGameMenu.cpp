/*
 * Lays out a two-column text menu and turns a tap into a scene start. show() wraps the menu in a
 * modal dialog on the running scene, and each scene item's callback hands its GameNumber to
 * onMenuItemClick(). That method writes the global level and show settings first and asks Loading
 * for the scene last. The back item reaches the dialog through the menu's parent.
 */
#include "game/shell/TestGameMenu.h"

#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/Common.h"
#include "game/shell/Loading.h"
#include "game/shell/PLoader.h"
#include "kit/ZDModalDialog.h"

namespace {

/// The two columns' distance, the rows' distance, and where the first row stands above the middle.
constexpr float kColumnSpacing = 250;
constexpr float kRowSpacing = 60;
constexpr float kMenuTopOffset = 360;

/// The level a jump sets and, for a show scene, the show the dress-up scene leads on to.
struct Jump {
    GameNumber number;
    const char* level;
    bool throughDressUp;
};

// A number without an entry starts with the globals as they stand. Keep one entry per number,
// since the lookup does not stop at a match and a later duplicate would win.
constexpr Jump kJumps[] = {
    {kGameCloth, "6-1", false},   {kGameIcecream, "5-1", false},  {kGameMusic, "2-1", false},
    {kGameDressUp, "1-1", true},  {kGameShowGym, "3-1", true},    {kGameShowPark, "4-1", true},
    {kGameShowGame, "7-1", true}, {kGameShowSchool, "1-1", true}, {kGameShowEvening, "8-1", true},
};

}  // namespace

void TestGameMenu::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    TestGameMenu* menu = engine::createAutoreleased<TestGameMenu>();
    if (!running || !menu) return;
    ZDModalDialog* dialog = ZDModalDialog::create(menu, true);
    if (!dialog) return;
    running->addChild(dialog);
    dialog->show(ZDModalDialogAnimationEaseBack);
}

bool TestGameMenu::init() {
    if (!KQLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The offset is halved along with the height, so the first row stands 180 above the middle,
    // not 360.
    const float middleX = window.width / 2, topY = (window.height + kMenuTopOffset) / 2;

    engine::Label* title =
        engine::Label::createWithSystemFont("Test Menu", engine::MenuItemFont::getFontName(), kTitleFontSize);
    title->setPosition(middleX, topY + 100);
    addChild(title);

    std::vector<engine::MenuItem*> items;
    float lastY = topY;
    for (GameNumber number = kGameWelcome; number <= kGameTalkOp; ++number) {
        const int k = number - 1;
        engine::MenuItemFont* item = engine::MenuItemFont::create(
            Common::getGameName(number),
            [this, number](engine::Ref* sender) { onMenuItemClick(sender, number); });
        // k / 2 is the row and k % 2 the column: k = 5 lands 120 below topY and 125 right of the
        // middle. lastY ends as the last row's height, from which the back item is placed.
        lastY = topY - kRowSpacing * static_cast<float>(k / 2);
        item->setPosition(middleX - kColumnSpacing / 2 + kColumnSpacing * static_cast<float>(k % 2), lastY);
        items.push_back(item);
    }
    engine::MenuItemFont* back =
        engine::MenuItemFont::create("Back", [this](engine::Ref* sender) { onMenuItemBackClick(sender); });
    back->setPosition(middleX, lastY - 100);
    items.push_back(back);

    engine::Menu* menu = engine::Menu::createWithArray(items);
    // The items carry window coordinates, so the menu itself has to sit at the origin.
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void TestGameMenu::onMenuItemClick(engine::Ref*, GameNumber number) {
    // Tested before any global is written, so a number without a loader leaves them untouched.
    if (!PLoader::getLoader(number)) return;
    GameNumber scene = number;
    for (const Jump& jump : kJumps) {
        if (jump.number != number) continue;
        g_playerLevelString = jump.level;
        if (jump.throughDressUp) {
            g_showSceneGetStarCount = 0;
            // kGameShowPark, for example, sets level "4-1", starts kGameDressUp and names
            // kGameShowPark as the scene to follow. Dress-up picked by itself is followed by
            // kGameMain.
            g_gotoNextSceneWithDressFinished = number == kGameDressUp ? kGameMain : number;
            scene = kGameDressUp;
        }
    }
    Loading::gotoScene(scene, nullptr, false);
}

void TestGameMenu::onMenuItemBackClick(engine::Ref*) {
    if (auto* dialog = dynamic_cast<ZDModalDialog*>(getParent())) dialog->close(-1);
}

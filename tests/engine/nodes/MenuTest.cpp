/*
 * Drives a menu with injected touches and records which item callbacks run and with which sender.
 * Each test starts with an empty menu in a running scene; items are added to it, touches are sent
 * in window coordinates, and the recorded lists are compared. Further tests cover a menu that is
 * removed while its callback runs or added again later, and the default font of text items.
 */
#include "engine/nodes/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/InputInjector.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemFont.h"
#include "tests/support/EngineTest.h"

namespace enginetest {
namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemFont;
using engine::Ref;
using engine::Vec2;

// Holds the menu and the records that the item callbacks write to.
class MenuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        menu = Menu::create();
        // A new menu sits at the window's centre. Moving it to the origin makes item positions
        // equal to the window coordinates that tap uses.
        menu->setPosition(Vec2::ZERO);
        scene->addChild(menu);
    }

    /// A text item centred at position whose callback logs its name and the sender.
    MenuItemFont* addItem(const std::string& name, Vec2 position) {
        // `name` is captured by value because the callback runs long after the reference passed to
        // addItem may have ended.
        MenuItemFont* item = MenuItemFont::create(name, [this, name](Ref* sender) {
            activated.push_back(name);
            senders.push_back(sender);
        });
        item->setPosition(position);
        menu->addChild(item);
        return item;
    }

    void tap(Vec2 point) {
        input.touchBegan(0, point);
        input.touchEnded(0, point);
    }

    engine::Scene* scene = nullptr;
    Menu* menu = nullptr;
    engine::InputInjector input;
    // Filled together by addItem's callbacks, so entry i of both lists belongs to the same
    // activation.
    std::vector<std::string> activated;
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, NewMenusFillTheWindowFromItsCentre) {
    Menu* fresh = Menu::create();
    // Half of a 768 x 1363 window.
    EXPECT_EQ(fresh->getPosition(), Vec2(384, 681.5f));
    EXPECT_EQ(fresh->getContentSize(), director()->getWinSize());
}

TEST_F(MenuTest, TapOnAnEnabledItemActivatesItWithItselfAsSender) {
    MenuItemFont* play = addItem("Play", Vec2(200, 300));
    MenuItemFont* quit = addItem("Quit", Vec2(200, 200));
    const engine::Size size = play->getContentSize();
    ASSERT_GT(size.width, 20);
    ASSERT_GT(size.height, 20);

    // Two units inside the right edge, which shows that the whole width of the item reacts and not
    // just its middle.
    tap(Vec2(200 + size.width / 2 - 2, 300));
    tap(Vec2(200, 200));
    // Nothing lies at this point, so the tap must leave no record.
    tap(Vec2(600, 600));
    quit->setEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(activated, (std::vector<std::string>{"Play", "Quit"}));
    EXPECT_EQ(senders, (std::vector<Ref*>{play, quit}));

    menu->setEnabled(false);
    tap(Vec2(200, 300));
    // Enabled again before hiding, so that invisibility alone has to block the next tap.
    menu->setEnabled(true);
    menu->setVisible(false);
    tap(Vec2(200, 300));
    EXPECT_EQ(activated.size(), 2u);
}

TEST_F(MenuTest, TheItemUnderTheTouchWhenItEndsIsActivated) {
    MenuItemFont* play = addItem("Play", Vec2(200, 300));
    addItem("Quit", Vec2(200, 200));

    input.touchBegan(0, Vec2(200, 300));
    EXPECT_EQ(menu->getSelectedItem(), play);
    EXPECT_TRUE(play->isSelected());
    EXPECT_FLOAT_EQ(play->getScale(), engine::MenuItemLabel::SELECTED_SCALE);
    // Sliding off the item clears the selection and restores the scale while the touch is still
    // down.
    input.touchMoved(0, Vec2(600, 600));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    EXPECT_FALSE(play->isSelected());
    EXPECT_FLOAT_EQ(play->getScale(), 1);
    input.touchEnded(0, Vec2(600, 600));
    EXPECT_TRUE(activated.empty());

    // The press starts on "Play" but the release is over "Quit", and only "Quit" may run.
    input.touchBegan(0, Vec2(200, 300));
    input.touchMoved(0, Vec2(200, 200));
    input.touchEnded(0, Vec2(200, 200));
    EXPECT_EQ(activated, std::vector<std::string>{"Quit"});

    // A cancelled touch deselects the item without activating it, even though it is still over it.
    input.touchBegan(0, Vec2(200, 300));
    input.touchCancelled(0, Vec2(200, 300));
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_FALSE(play->isSelected());
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    // Removing the menu here can drop the scene's reference to it while the menu is still handling
    // the touch.
    MenuItemFont* close = MenuItemFont::create("Close", [this](Ref*) {
        activated.push_back("Close");
        menu->removeFromParent();
    });
    close->setPosition(100, 100);
    menu->addChild(close);
    tap(Vec2(100, 100));
    advance(1);
    EXPECT_EQ(activated, std::vector<std::string>{"Close"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The removed menu must no longer receive touches, so the count stays at 1.
    tap(Vec2(100, 100));
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, MenuRemovedAndAddedAgainStillTakesTouches) {
    addItem("Play", Vec2(200, 300));
    // Without this reference the menu could be destroyed on removal, as its parent may be the last
    // owner.
    engine::RefPtr<Menu> keep(menu);
    menu->removeFromParent();
    scene->addChild(menu);
    tap(Vec2(200, 300));
    EXPECT_EQ(activated, std::vector<std::string>{"Play"});
}

TEST_F(MenuTest, TextItemsTakeTheDefaultFontAndTheirOwnChanges) {
    // The default font is shared by all items. It is put back right after the item is created,
    // before any check, which also shows that the item keeps the values it was created with.
    const std::string savedName = MenuItemFont::getFontName();
    const int savedSize = MenuItemFont::getFontSize();
    MenuItemFont::setFontSize(50);
    MenuItemFont::setFontName("Helvetica");
    MenuItemFont* item = MenuItemFont::create("Start");
    MenuItemFont::setFontSize(savedSize);
    MenuItemFont::setFontName(savedName);

    EXPECT_EQ(item->getFontSizeObj(), 50);
    EXPECT_EQ(item->getFontNameObj(), "Helvetica");
    EXPECT_FLOAT_EQ(item->getLabel()->getSystemFontSize(), 50);
    const float height = item->getContentSize().height;
    EXPECT_FLOAT_EQ(height, item->getLabel()->getLineHeight());

    item->setFontSizeObj(25);
    // Half the font size should give about half the height; 0.6 allows for rounding.
    EXPECT_LT(item->getContentSize().height, height * 0.6f);
    item->setString("Start again");
    EXPECT_FLOAT_EQ(item->getContentSize().width, item->getLabel()->getContentSize().width);
}

}  // namespace
}  // namespace enginetest

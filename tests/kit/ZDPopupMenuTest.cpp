// The popup menu on the virtual clock: fly-out steps towards the middle of the window, fixed buttons,
// reversed moves, closing on any touch, delayed removal, the main button's opened picture and the
// back key on folded buttons.
#include "kit/ZDPopupMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KQButton.h"
#include "tests/kit/KitTest.h"

namespace {

using engine::Vec2;

// The tag makeMenu gives the main button, so a kMain in clicks stands for a report in the main
// button's name.
constexpr int kMain = ZDPopupMenu::kDefaultMainTag;

// Records the reports of the menu's one click handler. Each call adds one entry to clicks and one
// to nullEvents, so equal indexes in the two vectors belong to the same report.
class ZDPopupMenuTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // A fatal failure or a skip in the base SetUp returns from that function only, so it has
        // to be asked for here before the pictures are written.
        if (IsSkipped() || HasFatalFailure()) return;
        png("button/menu.png", 80, 80);
        png("button/menu_opened.png", 80, 80);
        // The path is kept in a member because the tests hand out item.c_str(), which stays valid
        // only while the string lives unchanged.
        item = png("button/item.png", 60, 60);
    }

    /// A menu whose main button (80 x 80 at scale mainScale) stands at mainAt; not yet in the scene.
    ZDPopupMenu* makeMenu(Vec2 mainAt, float mainScale = 1, const char* mainImage = "button/menu.png") {
        // The lambda writes into this fixture, and a report without a node is recorded as -1
        // instead of being dereferenced.
        ZDPopupMenu* menu = ZDPopupMenu::create([this](engine::Node* node, KQTouchEvent* event) {
            clicks.push_back(node ? node->getTag() : -1);
            nullEvents.push_back(event == nullptr);
        });
        // EXPECT is used because gtest's ASSERT macros need a function that returns void, and this
        // one returns the menu.
        EXPECT_NE(menu, nullptr);
        EXPECT_NE(menu->setMainButton(mainImage, mainAt.x, mainAt.y, kMain, mainScale), nullptr);
        return menu;
    }
    KQButton* button(ZDPopupMenu* menu, int tag) const { return menu->getButtonByTag(tag); }
    Vec2 mainAt(ZDPopupMenu* menu) const { return button(menu, menu->getMainTag())->getPosition(); }

    std::string item;
    std::vector<int> clicks;
    std::vector<bool> nullEvents;
};

// ---- geometry

struct StepCase {
    const char* name;
    Vec2 main;
    float mainScale;
    // Signed: positive is right or up, negative left or down. The expected sizes match the main
    // button's drawn width plus 10: 80 * 1 + 10 = 90 and 80 * 0.5 + 10 = 50.
    Vec2 step;  ///< the expected step on each axis
};

class ZDPopupMenuStepTest : public ZDPopupMenuTest, public ::testing::WithParamInterface<StepCase> {};

// Two buttons on each axis show that the second stands at twice the step. They start folded at the
// main button's place, fly out on openMenu and must be back on exactly that place, hidden, after
// closeMenu.
TEST_P(ZDPopupMenuStepTest, ButtonsFlyOutOneStepApartTowardsTheMiddleAndFoldBack) {
    const StepCase& c = GetParam();
    ZDPopupMenu* menu = makeMenu(c.main, c.mainScale);
    menu->addHorizontalButton(item.c_str(), 11);
    menu->addHorizontalButton(item.c_str(), 12);
    menu->addVerticalButton(item.c_str(), 21);
    menu->addVerticalButton(item.c_str(), 22);
    scene()->addChild(menu);
    for (int tag : {11, 12, 21, 22}) {
        EXPECT_FALSE(button(menu, tag)->isVisible()) << tag << " folded on entering the scene";
        EXPECT_EQ(button(menu, tag)->getPosition(), c.main) << tag;
    }

    // With false the change is not reported to the click handler; the tests that pass true see a
    // kMain entry in clicks.
    menu->openMenu(false);
    EXPECT_TRUE(menu->isOpened());
    advanceSeconds(0.2);
    // For "lowerLeft" this gives 11 at (190, 100), 12 at (280, 100), 21 at (100, 190) and 22 at
    // (100, 280). For "upperRight" 12 lands at (668 - 180, 1263) = (488, 1263).
    const std::vector<std::pair<int, Vec2>> places = {{11, c.main + Vec2(c.step.x, 0)},
                                                      {12, c.main + Vec2(2 * c.step.x, 0)},
                                                      {21, c.main + Vec2(0, c.step.y)},
                                                      {22, c.main + Vec2(0, 2 * c.step.y)}};
    for (const auto& [tag, place] : places) {
        EXPECT_TRUE(button(menu, tag)->isVisible()) << tag;
        // The places flown to are compared with a small tolerance, while the folded place must
        // equal the main button's position.
        EXPECT_NEAR(button(menu, tag)->getPositionX(), place.x, 1e-3) << tag;
        EXPECT_NEAR(button(menu, tag)->getPositionY(), place.y, 1e-3) << tag;
    }

    menu->closeMenu(false, false);
    advanceSeconds(0.2);
    for (int tag : {11, 12, 21, 22}) {
        EXPECT_FALSE(button(menu, tag)->isVisible()) << tag;
        EXPECT_EQ(button(menu, tag)->getPosition(), c.main) << tag;
    }
}

// The corner cases stand 100 from the window's edges: 768 - 100 = 668 and 1363 - 100 = 1263. (384,
// 681.5) is exactly the middle, where neither side is nearer, and pins the tie to right and up.
INSTANTIATE_TEST_SUITE_P(Corners, ZDPopupMenuStepTest,
                         ::testing::Values(StepCase{"lowerLeft", Vec2(100, 100), 1, Vec2(90, 90)},
                                           StepCase{"upperRight", Vec2(668, 1263), 1, Vec2(-90, -90)},
                                           StepCase{"upperLeft", Vec2(100, 1263), 1, Vec2(90, -90)},
                                           StepCase{"middleOpensRightAndUp", Vec2(384, 681.5f), 1,
                                                    Vec2(90, 90)},
                                           StepCase{"halfSizeMain", Vec2(100, 100), 0.5f, Vec2(50, 50)}),
                         [](const auto& param) { return std::string(param.param.name); });

// A fixed button takes a slot in the row like the others but is visible at that slot while the
// menu is closed. The buttons lie behind the main one in the order they were added, each one level
// lower.
TEST_F(ZDPopupMenuTest, FixedButtonsKeepTheirPlaceAndTheOthersFoldBehindTheMain) {
    const Vec2 main(100, 100);
    ZDPopupMenu* menu = makeMenu(main);
    menu->addFixedVerticalButton(item.c_str(), 21);
    menu->addVerticalButton(item.c_str(), 22);
    menu->addVerticalButton(item.c_str(), 23);
    scene()->addChild(menu);
    // Read after the menu has entered the scene and used as the base, so the expectations are
    // relative and do not depend on the main button's own order.
    const int mainZ = button(menu, kMain)->getLocalZOrder();
    EXPECT_TRUE(button(menu, 21)->isVisible());
    EXPECT_EQ(button(menu, 21)->getPosition(), main + Vec2(0, 90));
    EXPECT_FALSE(button(menu, 22)->isVisible());
    EXPECT_EQ(button(menu, 21)->getLocalZOrder(), mainZ - 1);
    EXPECT_EQ(button(menu, 22)->getLocalZOrder(), mainZ - 2);
    EXPECT_EQ(button(menu, 23)->getLocalZOrder(), mainZ - 3);

    menu->openMenu(false);
    advanceSeconds(0.2);
    // The third slot is 3 * 90 = 270 away: the fixed button in the first slot still counts when
    // the places of the later ones are worked out.
    EXPECT_EQ(button(menu, 23)->getPosition(), main + Vec2(0, 270));
    menu->closeMenu(false, false);
    advanceSeconds(0.2);
    // Closing must leave the fixed button alone; only 22 and 23 have a folded place to return to.
    EXPECT_TRUE(button(menu, 21)->isVisible());
    EXPECT_EQ(button(menu, 21)->getPosition(), main + Vec2(0, 90));
    EXPECT_FALSE(button(menu, 23)->isVisible());
    EXPECT_EQ(button(menu, 23)->getPosition(), main);
}

// ---- clicks

TEST_F(ZDPopupMenuTest, MainClicksToggleAndASecondClickReversesTheMovesAtOnce) {
    const Vec2 main(100, 100);
    ZDPopupMenu* menu = makeMenu(main);
    menu->addHorizontalButton(item.c_str(), 11);
    int opens = 0, closes = 0;
    // Starts as true so that the check below also fails if the callback never runs.
    bool movingWhenOpened = true;
    menu->setOpenMenuCallBack([&] {
        ++opens;
        // The move is looked up by its action tag, so a null result means that no fly-out has been
        // started on the button yet.
        movingWhenOpened = button(menu, 11)->getActionByTag(ZDPopupMenu::kMoveActionTag) != nullptr;
    });
    menu->setCloseMenuCallBack([&] { ++closes; });
    scene()->addChild(menu);

    tap(main);
    EXPECT_TRUE(menu->isOpened());
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(movingWhenOpened) << "the open callback runs before the buttons move";
    advanceSeconds(0.05);
    const float halfway = button(menu, 11)->getPositionX();
    // Strictly between 100 and 190: the button has left the main one but has not arrived, so the
    // second tap below hits a move in progress.
    EXPECT_GT(halfway, main.x);
    EXPECT_LT(halfway, main.x + 90);

    tap(main);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(closes, 1);
    // With both moves alive the count would be 2 and they would pull the button in opposite
    // directions.
    EXPECT_EQ(button(menu, 11)->getNumberOfRunningActions(), 1u) << "the fold replaced the fly-out";
    advanceSeconds(0.2);
    EXPECT_EQ(button(menu, 11)->getPosition(), main);
    EXPECT_FALSE(button(menu, 11)->isVisible());
    EXPECT_EQ(clicks, (std::vector<int>{kMain, kMain})) << "the handler hears every main click";
    // Real taps hand their touch event on, unlike the reports made by openMenu, closeMenu and
    // toggleMenu.
    EXPECT_EQ(nullEvents, (std::vector<bool>{false, false}));
}

// Follows the count of reports through five calls: open reports, the second open does not, toggle
// closes and reports, a plain close of the closed menu does not, and an instant close does. That
// makes three.
TEST_F(ZDPopupMenuTest, ReportedMainClicksCarryNoEvent) {
    ZDPopupMenu* menu = makeMenu(Vec2(100, 100));
    scene()->addChild(menu);
    menu->openMenu(true);
    menu->openMenu(true);
    EXPECT_EQ(clicks, std::vector<int>{kMain}) << "an open menu does not open or report again";
    // On an open menu this closes; its report is the second entry expected after the next call.
    menu->toggleMenu(true);
    EXPECT_FALSE(menu->isOpened());
    menu->closeMenu(true, false);
    EXPECT_EQ(clicks, (std::vector<int>{kMain, kMain})) << "a closed menu reports only an instant close";
    menu->closeMenu(true, true);
    EXPECT_EQ(clicks, (std::vector<int>{kMain, kMain, kMain}));
    EXPECT_EQ(nullEvents, (std::vector<bool>{true, true, true}));
}

class ZDPopupMenuAutoCloseTest : public ZDPopupMenuTest, public ::testing::WithParamInterface<bool> {};

// The touch lands on a panel under the menu. The panel must get its click whether or not the menu
// closes, so closing may not swallow the touch.
TEST_P(ZDPopupMenuAutoCloseTest, AnyTouchClosesAnOpenMenuAndGoesOnBeneath) {
    const bool autoClose = GetParam();
    int beneath = 0;
    // Covers the whole window at order 0, while the menu is added at order 1, above it.
    panel(0, 0, kWidth, kHeight, scene(), 0)->setOnClick([&beneath](engine::Node*, KQTouchEvent*) {
        ++beneath;
    });
    ZDPopupMenu* menu = makeMenu(Vec2(100, 100));
    menu->addHorizontalButton(item.c_str(), 11);
    menu->setAutoCloseMenu(autoClose);
    scene()->addChild(menu, 1);
    menu->openMenu(false);
    advanceSeconds(0.3);

    // Far from the main button at (100, 100) and from button 11, so no button of the menu is hit.
    tap(Vec2(500, 700));
    EXPECT_EQ(beneath, 1);
    EXPECT_EQ(menu->isOpened(), !autoClose);
    // An automatic close is reported as a click of the main button; with the switch off nothing is
    // reported.
    EXPECT_EQ(clicks, autoClose ? std::vector<int>{kMain} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Switch, ZDPopupMenuAutoCloseTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "autoClose" : "stayOpen"; });

TEST_F(ZDPopupMenuTest, RemoveItemClosesAnOpenMenuFirstAndRemovesTheButtonLater) {
    ZDPopupMenu* menu = makeMenu(Vec2(100, 100));
    menu->addHorizontalButton(item.c_str(), 11);
    menu->addFixedHorizontalButton(item.c_str(), 12);
    menu->addVerticalButton(item.c_str(), 21);
    scene()->addChild(menu);
    menu->removeItem(21);
    EXPECT_EQ(button(menu, 21), nullptr) << "removed at once while closed";
    EXPECT_EQ(menu->getVerticalButtonCount(), 0);
    // An unknown tag has to be passed over without harm.
    menu->removeItem(99);

    menu->openMenu(false);
    advanceSeconds(0.3);
    // Holds the button alive past its removal, so that its parent can still be read at the end.
    engine::RefPtr<KQButton> removed(button(menu, 12));
    menu->removeItem(12);
    EXPECT_FALSE(menu->isOpened());
    EXPECT_EQ(clicks, std::vector<int>{kMain});
    // The count drops at once, from two to one, although the button remains a child of the menu
    // until the delay is over.
    EXPECT_EQ(menu->getHorizontalButtonCount(), 1);
    // Stops one frame short of half a second; the single frame that follows completes the delay.
    // The pair pins the removal to that frame.
    advanceSeconds(0.5 - kFrame);
    EXPECT_EQ(removed->getParent(), menu);
    advance(1);
    EXPECT_EQ(removed->getParent(), nullptr);
}

// ---- the main button's picture

struct PictureCase {
    const char* name;
    const char* mainImage;
    const char* opened;
    const char* closed;
};

// Runs the fixture once for each set of names; opened and closed are the files expected on the
// main button after openMenu and closeMenu.
class ZDPopupMenuPictureTest : public ZDPopupMenuTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ZDPopupMenuPictureTest, MainButtonShowsItsOpenedPictureWhileOpen) {
    const PictureCase& c = GetParam();
    // The three files are written before the menu is made. In "plainName" the first and the last
    // are the same file, which is simply written twice.
    png(c.mainImage, 80, 80);
    png(c.opened, 80, 80);
    png(c.closed, 80, 80);
    ZDPopupMenu* menu = makeMenu(Vec2(100, 100), 1, c.mainImage);
    scene()->addChild(menu);
    menu->openMenu(false);
    EXPECT_EQ(button(menu, kMain)->getSpriteFileName(), c.opened);
    menu->closeMenu(false, false);
    EXPECT_EQ(button(menu, kMain)->getSpriteFileName(), c.closed);
}

// "main_menu" is cut at its "_" to "main", so opening shows "main_opened" and closing shows
// "main", not the picture the button began with. "menu" has nothing to cut and returns to itself.
INSTANTIATE_TEST_SUITE_P(Names, ZDPopupMenuPictureTest,
                         ::testing::Values(PictureCase{"plainName", "button/menu.png",
                                                       "button/menu_opened.png", "button/menu.png"},
                                           // A "_" of the file's own is taken for the suffix and cut away.
                                           PictureCase{"underscoreInName", "button/main_menu.png",
                                                       "button/main_opened.png", "button/main.png"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Folding hides the button, yet the back key still reaches it. Its own tag is reported, not the
// main button's, and the menu stays closed.
TEST_F(ZDPopupMenuTest, BackKeyPressesAFoldedBackButton) {
    ZDPopupMenu* menu = makeMenu(Vec2(100, 100));
    menu->addVerticalButton(item.c_str(), 3103);
    scene()->addChild(menu);
    // Fatal, because with a visible button the press below would prove nothing about folded ones.
    ASSERT_FALSE(button(menu, 3103)->isVisible());
    pressBack();
    EXPECT_EQ(clicks, std::vector<int>{3103});
    EXPECT_FALSE(menu->isOpened());
}

}  // namespace

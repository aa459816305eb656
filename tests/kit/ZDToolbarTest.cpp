// The toolbar's buttons, its music button and the hardware keys: which button the back key presses,
// the shared 800 ms guard, front-most toolbars winning, hidden toolbars stepping aside, and the menu
// key's quit dialog on the recording Java side.
#include "kit/ZDToolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "framework/core/KQButton.h"
#include "kit/ZDModalDialog.h"
#include "tests/kit/KitTest.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

// Toolbars made by makeToolbar report into shared records: clicks and nullEvents for their
// buttons, backKeys for the back key handler. Keys are sent through the test kit on a virtual
// clock, so the time between presses is exact.
class ZDToolbarTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        picture = png("button/plain.png", 80, 80);
        // The selected picture that belongs to plain.png under the suffix "_sel".
        png("button/plain_sel.png", 80, 80);
    }

    /// A toolbar in the scene at z whose clicks and back key are recorded.
    ZDToolbar* makeToolbar(int z = 0, engine::Node* parent = nullptr) {
        // Both vectors grow in the same call, so equal indexes describe one click; -1 stands for a
        // click without a node.
        ZDToolbar* toolbar = ZDToolbar::create([this](engine::Node* node, KQTouchEvent* event) {
            clicks.push_back(node ? node->getTag() : -1);
            nullEvents.push_back(event == nullptr);
        });
        EXPECT_NE(toolbar, nullptr);
        // Counts runs of the handler separately from button clicks, since one press of the back
        // key can cause both.
        toolbar->setOnBackKey([this] { ++backKeys; });
        (parent ? parent : scene())->addChild(toolbar, z);
        return toolbar;
    }
    /// Buttons at x = 100, 200, ... along y = 100.
    void addButtons(ZDToolbar* toolbar, const std::vector<int>& tags) {
        float x = 100;
        for (int tag : tags) {
            // A failed ASSERT leaves addButtons only; the calling test goes on. The buttons are 80
            // wide and 100 apart, so they do not overlap and a tap hits one of them.
            ASSERT_NE(toolbar->addButton(picture.c_str(), x, 100, tag), nullptr);
            x += 100;
        }
    }

    std::string picture;
    std::vector<int> clicks;
    std::vector<bool> nullEvents;
    int backKeys = 0;
};

// ---- buttons and the music button

TEST_F(ZDToolbarTest, AddButtonPlacesAReportingButton) {
    ZDToolbar* toolbar = makeToolbar();
    // After the tag come the scale 1.5, the suffix for the selected picture, no separate selected
    // file, the order 3 and the touch priority 5, each checked below.
    KQButton* button = toolbar->addButton(picture.c_str(), 300, 400, 7, 1.5f, "_sel", nullptr, 3, 5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(toolbar->getButtonByTag(7), button);
    EXPECT_EQ(button->getParent(), toolbar);
    EXPECT_EQ(button->getLocalZOrder(), 3);
    EXPECT_EQ(button->getPosition(), Vec2(300, 400));
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.5f);
    EXPECT_STREQ(button->getSelectedSpriteSuffix(), "_sel");
    EXPECT_TRUE(button->isTouchSwallowsTouches());
    EXPECT_EQ(button->getTouchPriority(), 5);
    // With "|" as the suffix the next argument is taken as the whole name of the selected picture
    // rather than being built from the normal one.
    KQButton* whole = toolbar->addButton(picture.c_str(), 500, 400, 8, 1, "|", "button/other.png");
    EXPECT_EQ(whole->getSelectedFileName(), "button/other.png");

    engine::Node* plain = engine::Node::create();
    // The node does carry tag 9, so a lookup by tag alone would find it; getButtonByTag must also
    // look at the type.
    toolbar->addChild(plain, 0, 9);
    EXPECT_EQ(toolbar->getButtonByTag(9), nullptr) << "a child that is no button";

    tap(Vec2(300, 400));
    EXPECT_EQ(clicks, std::vector<int>{7});
    EXPECT_EQ(nullEvents, std::vector<bool>{false});
}

TEST_F(ZDToolbarTest, MusicButtonMutesMusicAndEffectsTogetherAndTheMuteIsKept) {
    // Made by hand and not with makeToolbar, which adds the toolbar to the scene at once; the
    // picture before entering has to be seen first.
    ZDToolbar* toolbar =
        ZDToolbar::create([this](engine::Node* node, KQTouchEvent*) { clicks.push_back(node->getTag()); });
    addButtons(toolbar, {ZDToolbar::kMusicButtonTag});
    KQButton* music = toolbar->getButtonByTag(ZDToolbar::kMusicButtonTag);
    // Outside the scene the button still shows the picture it was added with.
    EXPECT_EQ(music->getSpriteFileName(), picture);
    scene()->addChild(toolbar);
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_on.png") << "refreshed on entering the scene";

    tap(Vec2(100, 100));
    // One click sets both mutes, and the button's picture follows them. The music mute is also
    // written to the store, where the second toolbar finds it.
    EXPECT_TRUE(KQUtils::getIsBGMusicMute());
    EXPECT_TRUE(KQUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_off.png");
    EXPECT_EQ(clicks, std::vector<int>{ZDToolbar::kMusicButtonTag}) << "the handler hears the click too";
    EXPECT_TRUE(engine::KeyValueStore::instance().getBoolForKey("isBGMusicMute"));

    // Another scene's toolbar, with the mutes read again from the store, shows the mute on entering.
    KQUtils::resetPlatformState();
    // Without a click handler; the music button has to work all the same.
    ZDToolbar* kept = ZDToolbar::create(nullptr);
    // The strings returned by png are temporaries that last until the end of this statement.
    kept->setMusicButtonFile(png("button/my_on.png", 80, 80).c_str(),
                             png("button/my_off.png", 80, 80).c_str());
    // At x = 400, clear of the first toolbar's button at 100, so the tap below reaches the first
    // one.
    kept->addButton(picture.c_str(), 400, 100, ZDToolbar::kMusicButtonTag);
    scene()->addChild(kept);
    EXPECT_EQ(kept->getButtonByTag(ZDToolbar::kMusicButtonTag)->getSpriteFileName(), "button/my_off.png");

    // The click goes to the first toolbar and lifts both mutes; the second toolbar's button is
    // brought up to date by the call to resetMusicButtonStatus below.
    tap(Vec2(100, 100));
    EXPECT_FALSE(KQUtils::getIsBGMusicMute());
    EXPECT_FALSE(KQUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), "button/music_def_on.png");
    kept->resetMusicButtonStatus();
    EXPECT_EQ(kept->getButtonByTag(ZDToolbar::kMusicButtonTag)->getSpriteFileName(), "button/my_on.png");
}

// ---- the back key on one toolbar

struct BackCase {
    const char* name;
    std::vector<int> tags;
    // Zero means that no button is disabled, and likewise below that none is hidden.
    int disabledTag = 0;
    int hiddenTag = 0;
    // Lets the back key press a button although it is not visible.
    bool invisibleBackKey = false;
    int pressed = 0;  ///< the button whose click is reported; 0 for none
};

class ZDToolbarBackButtonTest : public ZDToolbarTest, public ::testing::WithParamInterface<BackCase> {};

// Two things follow from one press: at most one button is clicked, with a null event, and then the
// toolbar's own handler runs, whether or not a button was found.
TEST_P(ZDToolbarBackButtonTest, BackKeyPressesTheFirstBackButtonThenRunsTheHandler) {
    const BackCase& c = GetParam();
    ZDToolbar* toolbar = makeToolbar();
    addButtons(toolbar, c.tags);
    // Zero must be skipped here, as no button has that tag and the lookup would give null.
    if (c.disabledTag) toolbar->getButtonByTag(c.disabledTag)->setEnabled(false, false);
    if (c.hiddenTag) toolbar->getButtonByTag(c.hiddenTag)->setVisible(false);
    toolbar->setInvisibleBackKey(c.invisibleBackKey);
    frame();

    pressBack();
    EXPECT_EQ(clicks, c.pressed ? std::vector<int>{c.pressed} : std::vector<int>{});
    if (c.pressed) {
        EXPECT_EQ(nullEvents, std::vector<bool>{true}) << "pressed with a null touch event";
    }
    EXPECT_EQ(backKeys, 1) << "the handler runs in every case";
}

// The order is 3103, 3105, 3104, whatever the order of adding. The choice is made before the state
// is looked at: with 3103 disabled and 3104 enabled nothing is pressed, as the search does not go
// on to the next one.
INSTANTIATE_TEST_SUITE_P(Buttons, ZDToolbarBackButtonTest,
                         ::testing::Values(BackCase{"noButton", {}, 0, 0, false, 0},
                                           BackCase{"firstOfAll", {3104, 3105, 3103}, 0, 0, false, 3103},
                                           BackCase{"3105Before3104", {3104, 3105}, 0, 0, false, 3105},
                                           BackCase{"3104Alone", {3104, 3101}, 0, 0, false, 3104},
                                           BackCase{"disabledIsNotPressed", {3103, 3104}, 3103, 0, false, 0},
                                           BackCase{"hiddenIsNotPressed", {3103}, 0, 3103, false, 0},
                                           BackCase{"hiddenPressedWhenAllowed", {3103}, 0, 3103, true, 3103}),
                         [](const auto& param) { return std::string(param.param.name); });

struct GuardCase {
    const char* name;
    int key;
    // Frames between the two releases, at 60 a second: 30 are 500 ms.
    int framesApart;
    // How many of the two presses take effect.
    int acted;
};

class ZDToolbarGuardTest : public ZDToolbarTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ZDToolbarGuardTest, TwoPressesWithin800MsActOnce) {
    const GuardCase& c = GetParam();
    makeToolbar();
    frame();
    // The first press takes the time stamp against which the second is measured.
    release(c.key);
    advance(c.framesApart - 1);  // release() ran one frame already
    release(c.key);
    // The two keys leave different traces: back runs the toolbar's handler, menu makes a call to
    // the Java side.
    const int acted = c.key == KeyCode::BACK ? backKeys : static_cast<int>(java().getCalls().size());
    EXPECT_EQ(acted, c.acted);
    for (const engine::JavaCall& call : java().getCalls())
        EXPECT_EQ(call, (engine::JavaCall{"cpp_actionvoid", 16, 0, ""}));
}

// The limit itself is still blocked: 48 frames are exactly 800 ms and act once, 49 are about 817
// ms and act twice. Both keys are tried on either side of it.
INSTANTIATE_TEST_SUITE_P(Keys, ZDToolbarGuardTest,
                         ::testing::Values(GuardCase{"back500ms", KeyCode::BACK, 30, 1},
                                           GuardCase{"back800ms", KeyCode::BACK, 48, 1},
                                           GuardCase{"back817ms", KeyCode::BACK, 49, 2},
                                           GuardCase{"back900ms", KeyCode::BACK, 54, 2},
                                           GuardCase{"menu500ms", KeyCode::MENU, 30, 1},
                                           GuardCase{"menu900ms", KeyCode::MENU, 54, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// All four presses must act. In each pair the menu key follows the back key at once, so a press of
// one does not hold back the other.
TEST_F(ZDToolbarTest, AClockSetBackNeverKillsTheKeys) {
    makeToolbar();
    frame();
    pressBack();
    release(KeyCode::MENU);
    // A minute back puts the earlier time stamps in the future. The time passed is then negative,
    // and a bare test for less than 800 ms would block the keys until the clock caught up.
    clock().advance(-60);
    pressBack();
    release(KeyCode::MENU);
    EXPECT_EQ(backKeys, 2);
    EXPECT_EQ(java().getCalls().size(), 2u);
}

TEST_F(ZDToolbarTest, SwitchedOffBackKeyLeavesTheMenuKeyWorking) {
    ZDToolbar* toolbar = makeToolbar();
    addButtons(toolbar, {3103});
    frame();
    // The switch is static: it holds for toolbars in general, not for this one alone, and stays
    // until it is set back below.
    ZDToolbar::setBackKeyEnabled(false);
    pressBack();
    // Neither the handler nor button 3103 may react while the switch is off.
    EXPECT_EQ(backKeys, 0);
    EXPECT_TRUE(clicks.empty());
    release(KeyCode::MENU);
    EXPECT_EQ(java().getCalls(), (std::vector<engine::JavaCall>{{"cpp_actionvoid", 16, 0, ""}}));

    ZDToolbar::setBackKeyEnabled(true);
    pressBack();
    EXPECT_EQ(backKeys, 1) << "the switched-off press took no time stamp";
}

// ---- several toolbars

struct FrontCase {
    const char* name;
    // What is done to the front toolbar before the key is pressed; kVisible leaves it as it is.
    enum { kVisible, kDisabledButton, kHidden, kHiddenParent, kRemoved } front;
    // Whether the press goes through to the toolbar at the back.
    bool beneathActs;
};

class ZDToolbarFrontTest : public ZDToolbarTest, public ::testing::WithParamInterface<FrontCase> {};

// Exactly one of the two toolbars handles a press. The hidden parent counts like a hidden toolbar,
// while a disabled button does not make its toolbar step aside.
TEST_P(ZDToolbarFrontTest, TheFrontMostVisibleToolbarTakesTheKey) {
    const FrontCase& c = GetParam();
    int beneath = 0;
    // Has a back key handler but no buttons, and counts separately from backKeys.
    ZDToolbar* back = ZDToolbar::createBackKey([&beneath] { ++beneath; });
    scene()->addChild(back, 0);
    engine::Node* holder = engine::Node::create();
    // Both toolbars have order 0 in their own parents; the front one is in front only through its
    // holder's order 10. A comparison of the toolbars' own orders would not tell them apart.
    scene()->addChild(holder, 10);
    ZDToolbar* front = makeToolbar(0, holder);
    addButtons(front, {3105});
    switch (c.front) {
        case FrontCase::kDisabledButton:
            front->getButtonByTag(3105)->setEnabled(false, false);
            break;
        case FrontCase::kHidden:
            front->setVisible(false);
            break;
        case FrontCase::kHiddenParent:
            holder->setVisible(false);
            break;
        case FrontCase::kRemoved:
            // The scene may have held the last reference, so front is not used after this switch.
            front->removeFromParent();
            break;
        case FrontCase::kVisible:
            break;
    }
    frame();

    pressBack();
    EXPECT_EQ(beneath, c.beneathActs ? 1 : 0);
    // The complement of the line above: the front handler runs exactly when the one beneath does
    // not.
    EXPECT_EQ(backKeys, c.beneathActs ? 0 : 1);
    EXPECT_EQ(clicks, c.front == FrontCase::kVisible ? std::vector<int>{3105} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(States, ZDToolbarFrontTest,
                         ::testing::Values(FrontCase{"visible", FrontCase::kVisible, false},
                                           // The press and its time stamp are taken all the same.
                                           FrontCase{"disabledButton", FrontCase::kDisabledButton, false},
                                           FrontCase{"hidden", FrontCase::kHidden, true},
                                           FrontCase{"hiddenParent", FrontCase::kHiddenParent, true},
                                           FrontCase{"removed", FrontCase::kRemoved, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// There is no other toolbar to step in, so the press must leave no call on the Java side.
TEST_F(ZDToolbarTest, HiddenToolbarsIgnoreTheMenuKey) {
    ZDToolbar* toolbar = makeToolbar();
    toolbar->setVisible(false);
    frame();
    release(KeyCode::MENU);
    EXPECT_TRUE(java().getCalls().empty());
}

// Dialog and toolbar compete for the same key. Three presses go to the toolbar, the dialog and the
// toolbar again, depending on whether the dialog is showing.
TEST_F(ZDToolbarTest, ADialogOnTopTakesTheBackKeyUntilItIsHidden) {
    ZDToolbar* toolbar = makeToolbar();
    addButtons(toolbar, {3103});
    KQLayer* content = panel(284, 631, 200, 100);
    ZDModalDialog* dialog = ZDModalDialog::create(content, true);
    ASSERT_NE(dialog, nullptr);
    // At order 100 the dialog is in front of the toolbar from now on, but it is not shown yet.
    scene()->addChild(dialog, 100);
    int closes = 0;
    dialog->setOnDialogClose([&closes](ZDModalDialog*) { ++closes; });
    frame();

    pressBack();
    EXPECT_EQ(clicks, std::vector<int>{3103}) << "a hidden dialog steps aside";
    dialog->show(1);
    // Gives the dialog time to appear and also leaves the 800 ms guard of the first press behind;
    // the second wait below does the same after closing.
    advanceSeconds(1);

    pressBack();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, std::vector<int>{3103}) << "one press closes the dialog only";
    advanceSeconds(1);
    pressBack();
    EXPECT_EQ(clicks, (std::vector<int>{3103, 3103}));
}

}  // namespace

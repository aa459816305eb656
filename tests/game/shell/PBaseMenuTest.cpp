// The main map's popup menu and the information dialog, played through taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQButton.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/PBase.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDPopupMenu.h"
#include "kit/ZDSnapshotLayerJson.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

using pbasetest::PBaseTest;
using pbasetest::PBaseWideScreenTest;

/// The main map with its menu open.
class PopupMenuTest : public PBaseTest {
protected:
    // Fills map and menu for the other helpers. A missing menu is recorded as a failure but the
    // map is still returned, so the result tells only whether the scene was entered; openMenu and
    // tapMenuButton check the menu themselves.
    PBase* openMap() {
        map = enterTestScene<kGameMain>();
        menu = map ? map->popupMenu.get() : nullptr;
        if (!menu) ADD_FAILURE() << "P002Main has no popup menu";
        return map;
    }
    bool tapMenuButton(int tag) {
        if (!menu) return false;
        const bool tapped = tapNode(menu->getButtonByTag(tag), "menu button " + std::to_string(tag));
        runFor(0.3);  // the buttons fly out or back
        return tapped;
    }
    /// The menu stays open under a photo dialog, so it may still be open when it shows again.
    bool openMenu() { return (menu && menu->isOpened()) || tapMenuButton(ZDPopupMenu::kDefaultMainTag); }

    // Neither pointer owns its object; both are good only while the map is the running scene.
    PBase* map = nullptr;
    ZDPopupMenu* menu = nullptr;
};

TEST_F(PopupMenuTest, TheMenuHoldsHomeAndMusicCameraRateAndItsHomeLeadsToTheWelcomeScene) {
    // The home button needs a registered scene to lead to, so this comes before the tap.
    registerTestScene<kGameWelcome>();
    ASSERT_TRUE(openMap());
    // Home is the one horizontal button; music, camera and rate are the three vertical ones. The
    // main button, which opens the menu, is in neither count.
    EXPECT_EQ(menu->getHorizontalButtonCount(), 1);
    EXPECT_EQ(menu->getVerticalButtonCount(), 3);
    for (int tag : {ZDPopupMenu::kDefaultMainTag, PBase::kMenuHomeTag, ZDToolbar::kMusicButtonTag,
                    PBase::kMenuCameraTag, PBase::kMenuRateTag}) {
        KQButton* button = menu->getButtonByTag(tag);
        ASSERT_TRUE(button) << "menu button " << tag;
        EXPECT_FALSE(button->getClickEffect()) << "menu button " << tag;
    }
    EXPECT_EQ(menu->getLocalZOrder(), PBase::kUiLayerZOrder);
    EXPECT_TRUE(menu->isAutoCloseMenu());

    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(menu->isOpened());
    ASSERT_TRUE(tapMenuButton(PBase::kMenuHomeTag));
    EXPECT_TRUE(runUntilScene(kGameWelcome));
}

TEST_F(PopupMenuTest, TheMusicButtonMutesTheMusicAndShowsItsOffPicture) {
    ASSERT_TRUE(openMap());
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tapMenuButton(ZDToolbar::kMusicButtonTag));
    EXPECT_TRUE(KQUtils::getIsBGMusicMute());
    EXPECT_EQ(menu->getButtonByTag(ZDToolbar::kMusicButtonTag)->getSpriteFileName(), "button/music_off.png");
}

TEST_F(PopupMenuTest, TheCameraOpensOnePhotoDialogInTwoSeconds) {
    ASSERT_TRUE(openMap());
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tapMenuButton(PBase::kMenuCameraTag));
    ZDSnapshotLayerJson* first = map->snapshotLayer.get();
    ASSERT_TRUE(first) << "P002Main: the camera opened no photo dialog";
    // Gives the dialog time to finish appearing, so that its close button can be tapped.
    runFor(1.0);
    ASSERT_TRUE(tap("close"));
    runFor(0.5);
    EXPECT_FALSE(map->snapshotLayer);

    // Within 2 s of the first press the camera does nothing; afterwards it opens a new dialog.
    ASSERT_TRUE(openMenu());
    // About 1.8 s have passed since the first press: 0.3 s in tapMenuButton, then 1.0 s and 0.5 s.
    // This holds because openMenu returns without waiting when the menu stayed open under the
    // dialog; longer waits above would push this press past the 2 s limit.
    ASSERT_TRUE(tapMenuButton(PBase::kMenuCameraTag));
    EXPECT_FALSE(map->snapshotLayer);
    // With the 0.3 s of the ignored press this brings the time since the first press to about 3.1
    // s. The ignored press must not start a new 2 s wait, or the next one would fail too.
    runFor(1.0);
    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(tapMenuButton(PBase::kMenuCameraTag));
    EXPECT_TRUE(map->snapshotLayer);
}

/// On the store "Huawei_InTouch" the menu has no rate button.
class HuaweiPopupMenuTest : public PopupMenuTest {
protected:
    void beforeLaunch() override {
        PopupMenuTest::beforeLaunch();
        // Set before launch, so the store name is in place when the map builds its menu.
        java().settings().storeName = "Huawei_InTouch";
    }
};

TEST_F(HuaweiPopupMenuTest, TheVerticalListHoldsOnlyMusicAndCamera) {
    ASSERT_TRUE(openMap());
    EXPECT_EQ(menu->getVerticalButtonCount(), 2);
    // Looking up a tag the menu doesn't hold gives null, which confirms that it is the rate button
    // that dropped out of the count.
    EXPECT_FALSE(menu->getButtonByTag(PBase::kMenuRateTag));
}

TEST_F(PBaseWideScreenTest, TheMenuButtonStandsInTheTopLeftCornerOfTheVisibleArea) {
    PBase* map = enterTestScene<kGameMain>();
    ASSERT_TRUE(map && map->popupMenu);
    KQButton* main = map->popupMenu->getButtonByTag(ZDPopupMenu::kDefaultMainTag);
    ASSERT_TRUE(main);
    // The button's position is relative to its parent, so it is converted before being compared
    // with the visible area.
    const engine::Vec2 place = main->getParent()->convertToWorldSpace(main->getPosition());
    EXPECT_NEAR(place.x, 60, 0.01);
    EXPECT_NEAR(place.y, map->visibleRect.getMaxY() - 60, 0.01);
    // Guards the setup: with the visible top below 1363, a button placed from that fixed height
    // would fail the check above.
    EXPECT_LT(map->visibleRect.getMaxY(), 1363);
}

// ---- Information dialog

/// The information dialog opened by the menu's rate button.
class InfoDialogTest : public PopupMenuTest {
protected:
    // The steps depend on each other, so the first that fails ends the chain with null. The dialog
    // has no accessor used here; its layout is found as the parent of the node named "title".
    KQLayerJson* openInfoDialog() {
        if (!openMap() || !openMenu() || !tapMenuButton(PBase::kMenuRateTag)) return nullptr;
        runFor(0.5);  // the pop
        engine::Node* title = findNode("title");
        auto* layout = title ? dynamic_cast<KQLayerJson*>(title->getParent()) : nullptr;
        if (!layout) ADD_FAILURE() << "the rate button opened no information dialog";
        return layout;
    }
    static std::string textOf(const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(findNode(path));
        // A missing label gives a text that names its path, so a failed comparison tells a missing
        // label from an empty or wrong one.
        return label ? label->getString() : "(no label " + path + ")";
    }
};

TEST_F(InfoDialogTest, ItsButtonsSendTheMailAndTheRatingPromptAndCloseCloses) {
    // The answer has to be in place before the contact button is tapped, since that tap is what
    // asks for it.
    java().setAnswer(18, "2.1|beta");
    KQLayerJson* layout = openInfoDialog();
    ASSERT_TRUE(layout);
    auto* dialog = dynamic_cast<ZDModalDialog*>(layout->getParent());
    // The dialog wraps the layout, so it is reached one level up from the node that openInfoDialog
    // returns.
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isShown());
    EXPECT_EQ(textOf("title"), "信息");
    EXPECT_EQ(textOf("contact_us/text"), "联系我们");
    EXPECT_EQ(textOf("rate_us/text"), "给我们评分");
    EXPECT_FALSE(isShown("like_us"));
    EXPECT_EQ(findNode("close")->getTag(), ZDModalDialog::kCloseButtonTag);

    ASSERT_TRUE(tap("contact_us"));
    // The contact button makes two calls: 18 fetches a string, and 2 then sends the mail with that
    // string in its subject.
    ASSERT_EQ(javaCalls(18).size(), 1u);
    EXPECT_EQ(javaCalls(18)[0].method, "cpp_action_retstring");
    ASSERT_EQ(javaCalls(2).size(), 1u);
    // The answer goes onto the subject without its "|", which would start a field of its own.
    EXPECT_EQ(javaCalls(2)[0].parameter, "feedback@example.com|时尚故事学校 谷歌版 V2.1beta");

    ASSERT_TRUE(tap("rate_us"));
    ASSERT_EQ(javaCalls(23).size(), 1u);
    EXPECT_EQ(javaCalls(23)[0].parameter, ",,market://details?id=com.example.fashionstory,0");
    ASSERT_EQ(javaCalls(43).size(), 1u);
    EXPECT_EQ(javaCalls(43)[0].parameter, "initiativeRate");

    // The weak pointer turns null when the dialog is destroyed, which shows that close frees it
    // and doesn't just hide it.
    engine::WeakPtr<ZDModalDialog> closing(dialog);
    ASSERT_TRUE(tap("close"));
    runFor(0.8);
    EXPECT_FALSE(closing) << "the information dialog stays after close";
    // Unchanged counts show that closing sends neither the mail nor the rating prompt again.
    EXPECT_EQ(javaCalls(2).size(), 1u);
    EXPECT_EQ(javaCalls(23).size(), 1u);
}

TEST_F(InfoDialogTest, ALongTextShrinksToTheTextBoxKeepingItsProportionsAndAShortOneKeepsItsSize) {
    // Points at the live table row, so the new text must be written before the dialog opens and
    // builds its labels.
    MessageTemplate* row = ConfigDataTemplateXml<MessageTemplate>::find("info:contact_us");
    ASSERT_TRUE(row);
    // The message table lives for the process: the test's long text goes again afterwards.
    struct Restore {
        MessageTemplate* row;
        std::string text;
        // A destructor puts the text back even when a failed assertion leaves the test early;
        // otherwise later tests in this process would read the long text. The copy is taken before
        // the row is overwritten.
        ~Restore() { row->Text = text; }
    } restore{row, row->Text};
    row->Text = "Kapcsolatfelvételiűrlapkitöltése";

    KQLayerJson* layout = openInfoDialog();
    ASSERT_TRUE(layout);
    // The size limit comes from a layer of the layout itself, so the test follows changes to the
    // layout.
    const engine::Size bound = layout->getSubLayer("text_limited")->getContentScaleSize();
    auto* contact = dynamic_cast<engine::Label*>(findNode("contact_us/text"));
    auto* rate = dynamic_cast<engine::Label*>(findNode("rate_us/text"));
    ASSERT_TRUE(contact && rate);
    EXPECT_LT(contact->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(contact->getScaleX(), contact->getScaleY());
    const float width = contact->getContentSize().width * contact->getScaleX();
    const float height = contact->getContentSize().height * contact->getScaleY();
    EXPECT_LE(width, bound.width * 1.001f);
    EXPECT_LE(height, bound.height * 1.001f);
    // With one scale for both axes, only the tighter side has to touch the box. For example, a 400
    // by 40 text in a 200 by 50 box scales by 0.5 to 200 by 20: the width fills the box and the
    // height stays under it.
    EXPECT_TRUE(width > bound.width * 0.999f || height > bound.height * 0.999f) << "shrunk more than needed";
    // The short text fits already, and it must not be enlarged to fill the box either.
    EXPECT_FLOAT_EQ(rate->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(rate->getScaleY(), 1.0f);
}

// One row of the channel table: the channel name set before launch and the links expected to show
// for it.
struct ChannelCase {
    const char* channel;
    bool contactShown;
    bool rateShown;
};

// GoogleTest takes only letters, digits and underscores in a parameter name and needs each to be
// unique, so a new channel must keep to that.
std::string channelName(const ::testing::TestParamInfo<ChannelCase>& param) {
    return param.param.channel;
}

class InfoDialogChannelTest : public InfoDialogTest, public ::testing::WithParamInterface<ChannelCase> {
protected:
    void beforeLaunch() override {
        InfoDialogTest::beforeLaunch();
        // The parameter is already available before launch, and each case starts the game anew
        // with its own channel.
        java().settings().channel = GetParam().channel;
    }
};

TEST_P(InfoDialogChannelTest, TheChannelDecidesWhichLinksShow) {
    ASSERT_TRUE(openInfoDialog());
    EXPECT_EQ(isShown("contact_us"), GetParam().contactShown) << GetParam().channel << ": contact_us";
    EXPECT_EQ(isShown("rate_us"), GetParam().rateShown) << GetParam().channel << ": rate_us";
    // The same for every channel in the table: this link stays hidden and the close button shows.
    EXPECT_FALSE(isShown("like_us")) << GetParam().channel << ": like_us";
    EXPECT_TRUE(isShown("close")) << GetParam().channel << ": close";
}

INSTANTIATE_TEST_SUITE_P(Channels, InfoDialogChannelTest,
                         ::testing::Values(ChannelCase{"GOOGLE_PLAY", true, true},
                                           ChannelCase{"VIVO", true, false},
                                           ChannelCase{"TOUTIAO", true, false}),
                         channelName);

}  // namespace

// The snapshot: the picture without the scene's buttons, the photo dialog and its four buttons, played
// through the main map's camera button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/CommonWithNewFunction.h"
#include "game/shell/DataAccess.h"
#include "game/shell/PBase.h"
#include "kit/ZDPopupMenu.h"
#include "kit/ZDSnapshotLayerJson.h"
#include "tests/game/shell/PBaseTestScenes.h"

namespace {

using pbasetest::kBackground;

// Opens the photo dialog through the real menu and checks the picture it took, the scene around it
// and what each button sends. The shared helper puts a green square on the UI layer and shows the
// more-games button before the camera is tapped, so a test can see whether both are hidden for the
// picture and come back on closing. Results are read from the last screenshot, the recorded Java
// calls and the saved album data.
constexpr engine::Color4B kUiGreen(0, 255, 0, 255);

/// The main map with a green square on its top UI layer, the big more-games button shown, and the
/// photo dialog opened through the menu's camera button.
class SnapshotTest : public pbasetest::PBaseTest {
protected:
    // Everything that should be left out of the picture is set up before the camera tap, which
    // takes the picture. Returns false at the first step that fails, so tests assert it before
    // they touch map.
    bool openPhotoDialog() {
        map = enterTestScene<kGameMain>();
        if (!map || !map->popupMenu) return false;
        engine::LayerColor* square = engine::LayerColor::create(kUiGreen, 100, 100);
        // The square covers x 300 to 400 and y 600 to 700; the picture is later sampled at its
        // middle, 350 and 650.
        square->setPosition(300, 600);
        map->topUiLayer->addChild(square);
        // Makes the first call 19, whose parameter is compared with the one sent when the dialog
        // closes.
        CommonWithNewFunction::showBigMoreGameButton(nullptr, 10, 10, 2, 2, true, false);
        ZDPopupMenu* menu = map->popupMenu.get();
        if (!tapNode(menu->getButtonByTag(ZDPopupMenu::kDefaultMainTag), "the menu button")) return false;
        runFor(0.3);
        if (!tapNode(menu->getButtonByTag(PBase::kMenuCameraTag), "the camera button")) return false;
        if (!map->snapshotLayer) {
            ADD_FAILURE() << "P002Main: the camera opened no photo dialog";
            return false;
        }
        runFor(1.0);  // flash and show
        return true;
    }

    /// The last screenshot's pixel at a design point (frame = design here), origin bottom-left.
    static engine::Color4B screenshotPixel(int x, int y) {
        const engine::Image* image = KQUtils::getLastScreenShotImage();
        if (!image) return engine::Color4B();
        // Image rows run from the top down while y counts from the bottom, so y 0 is the last row.
        // In an image 1000 high, y 650 is row 349.
        const int row = image->getHeight() - 1 - y;
        // Four bytes a pixel, in the order red, green, blue, alpha. The point must lie inside the
        // image, as nothing here checks its range.
        const uint8_t* p = image->getData() + (row * image->getWidth() + x) * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }

    std::string screenshotFile() const { return writablePath() + "screenshot.jpg"; }

    PBase* map = nullptr;
};

TEST_F(SnapshotTest, ThePictureLeavesOutTheSceneUiAndCarriesTheAppIconAndClosingBringsTheUiBack) {
    ASSERT_TRUE(openPhotoDialog());
    EXPECT_FALSE(map->topUiLayer->isVisible());
    EXPECT_FALSE(map->popupMenu->isVisible());
    EXPECT_EQ(javaCalls(13).size(), 1u) << "banner hidden";
    EXPECT_EQ(javaCalls(20).size(), 1u) << "more-games button hidden";

    // The plain background in the middle of the square proves that the UI layer was hidden before
    // the capture, not after it.
    EXPECT_EQ(screenshotPixel(350, 650), kBackground) << "the UI square is in the picture";
    // The app icon's body (a rounded square) in the bottom-right corner, 20 points in.
    const engine::Color4B icon = screenshotPixel(768 - 20 - 8, 20 + 36);
    EXPECT_NEAR(icon.r, 200, 3);
    EXPECT_NEAR(icon.g, 110, 3);
    EXPECT_NEAR(icon.b, 220, 3);
    // The icon is put on the scene just for the capture; a child left at this z-order would stay
    // in view on the map.
    for (engine::Node* child : map->getChildren())
        EXPECT_NE(child->getLocalZOrder(), PBase::kCaptureOverlayZOrder) << "the app icon stays on the scene";

    auto text = [](const char* name) {
        auto* label = dynamic_cast<engine::Label*>(findNode(name));
        return label ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(text("text1"), "分享");
    EXPECT_EQ(text("text2"), "邮件");
    EXPECT_EQ(text("text3"), "照片");
    EXPECT_EQ(text("text4"), "相册");
    engine::Node* albumIcon = node("book01");
    ASSERT_TRUE(albumIcon);
    EXPECT_FALSE(albumIcon->isVisible());
    // The icon has its place even while hidden, so the picture's later flight has a target.
    EXPECT_EQ(albumIcon->getParent()->convertToWorldSpace(albumIcon->getPosition()), engine::Vec2(50, 80));
    EXPECT_TRUE(isShown("button1")) << "the panel shows after aniShow";

    ASSERT_TRUE(tap("close"));
    // The map lets go of the dialog at the tap, while its nodes remain for the closing animation;
    // the search for "button1" therefore waits one second.
    EXPECT_FALSE(map->snapshotLayer);
    EXPECT_TRUE(map->topUiLayer->isVisible());
    EXPECT_TRUE(map->popupMenu->isVisible());
    ASSERT_EQ(javaCalls(19).size(), 2u) << "more-games button shown again";
    // The second call 19 repeats the first, so the button returns at the place and size it had.
    EXPECT_EQ(javaCalls(19)[1].parameter, javaCalls(19)[0].parameter);
    runFor(1.0);
    EXPECT_FALSE(findNode("button1")) << "the photo dialog stays after closing";
}

TEST_F(SnapshotTest, TheBackKeyClosesThePhotoDialogAsItsCloseButtonDoes) {
    ASSERT_TRUE(openPhotoDialog());
    pressBack();
    EXPECT_FALSE(map->snapshotLayer);
    EXPECT_TRUE(map->topUiLayer->isVisible());
    EXPECT_TRUE(map->popupMenu->isVisible());
    EXPECT_EQ(javaCalls(19).size(), 2u) << "more-games button shown again";
}

TEST_F(SnapshotTest, SharingAndMailingSendTheWrittenScreenshot) {
    ASSERT_TRUE(openPhotoDialog());
    ASSERT_TRUE(tap("button1"));
    ASSERT_EQ(javaCalls(8).size(), 1u);
    EXPECT_EQ(javaCalls(8)[0].parameter, "1000000000000001|" + screenshotFile() + "|");
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(screenshotFile()));

    ASSERT_TRUE(tap("button2"));
    ASSERT_EQ(javaCalls(2).size(), 1u);
    const std::string mail = javaCalls(2)[0].parameter;
    // No recipient, the subject, the body with the store link, the screenshot.
    EXPECT_EQ(mail.rfind("|", 0), 0u) << mail;
    // A leftover placeholder would mean that the store link was never put into the body.
    EXPECT_EQ(mail.find("%s"), std::string::npos) << mail;
    EXPECT_NE(mail.find("https://play.google.com/store/apps/details?id=com.example.fashionstory"),
              std::string::npos)
        << mail;
    // The screenshot path is the last field, so it is whatever follows the final separator.
    EXPECT_EQ(mail.substr(mail.rfind('|') + 1), screenshotFile());
}

/// The Java side's temporary folder cannot hold a file: the screenshot is never written.
class UnwritableSnapshotTest : public SnapshotTest {
protected:
    void beforeLaunch() override {
        SnapshotTest::beforeLaunch();
        // An ordinary file takes the name that the temporary folder then uses, so no file can be
        // created beneath it.
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile("a file", writablePath() + "blocked"));
        java().settings().temporaryFolder = writablePath() + "blocked/";
    }
};

TEST_F(UnwritableSnapshotTest, AScreenshotThatWasNotWrittenIsNeitherSharedNorMailed) {
    // The dialog opens even so; the failed write matters only once a button needs the file.
    ASSERT_TRUE(openPhotoDialog());
    ASSERT_TRUE(tap("button1"));
    ASSERT_TRUE(tap("button2"));
    EXPECT_TRUE(javaCalls(8).empty());
    EXPECT_TRUE(javaCalls(2).empty());
    EXPECT_TRUE(logged("no screenshot written; nothing is shared"));
    EXPECT_TRUE(logged("no screenshot written; nothing is mailed"));
    EXPECT_TRUE(map->snapshotLayer) << "the photo dialog stays open";
}

TEST_F(SnapshotTest, TheDeviceAlbumTakesOnePictureInTwoSeconds) {
    ASSERT_TRUE(openPhotoDialog());
    ASSERT_TRUE(tap("button3"));
    // The second tap falls inside the two seconds and is ignored, so the count below stays at one.
    ASSERT_TRUE(tap("button3"));
    ASSERT_EQ(javaCalls(17).size(), 1u);
    EXPECT_NE(javaCalls(17)[0].parameter.find("Glimmerset"), std::string::npos) << javaCalls(17)[0].parameter;
    runFor(2.0);
    ASSERT_TRUE(tap("button3"));
    EXPECT_EQ(javaCalls(17).size(), 2u);
}

TEST_F(SnapshotTest, TheGameAlbumRecordsAWrittenPictureWhichFliesIntoTheAlbumIcon) {
    ASSERT_TRUE(openPhotoDialog());
    ASSERT_TRUE(tap("button4"));
    // The first photo gets number 1. The sequence has ten places, where 0 marks a free one.
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(DataAccess::getSavedToAppPhotoByInt(1)));
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(DataAccess::isHaveNewAppPhoto());
    // Call 7 carries the message of a failed save, so none may be sent here.
    EXPECT_TRUE(javaCalls(7).empty());

    engine::Node* albumIcon = node("book01");
    ASSERT_TRUE(albumIcon);
    EXPECT_TRUE(albumIcon->isVisible());
    engine::Node* flying = nullptr;
    // The flying copy is a sibling of the icon and is recognised by the tag of its running action,
    // so it has to be looked up before the flight ends.
    for (engine::Node* child : albumIcon->getParent()->getChildren())
        if (child->getActionByTag(PBase::kIntoAlbumActionTag)) flying = child;
    ASSERT_TRUE(flying) << "no picture flies into the album icon";
    engine::WeakPtr<engine::Node> copy(flying);
    // Just past the end of the flight: the copy is shrunk and hidden but still exists, which is
    // why it can be read below.
    runFor(0.55);
    EXPECT_FALSE(flying->isVisible());
    EXPECT_NEAR(flying->getScaleX(), 0.07f, 1e-4);
    // The copy ends 30 left of and 50 below the icon's own position, both measured in the same
    // parent.
    EXPECT_EQ(flying->getPosition(), albumIcon->getPosition() - engine::Vec2(30, 50));
    bool sparkles = false;
    for (engine::Node* child : albumIcon->getParent()->getChildren())
        sparkles = sparkles || dynamic_cast<engine::ParticleSystemQuad*>(child);
    EXPECT_TRUE(sparkles) << "no particles at the album icon";
    runFor(1.5);
    // Some 2 s after the save the icon is hidden again and the copy destroyed; the weak pointer
    // makes the second check possible.
    EXPECT_FALSE(albumIcon->isVisible());
    EXPECT_FALSE(copy);

    // Within 3 s of the save the button does nothing; then the next number is taken.
    ASSERT_TRUE(tap("button4"));
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector()[1], 0);
    runFor(1.0);
    ASSERT_TRUE(tap("button4"));
    // The ignored tap used up no number: the second photo is 2 and takes the second place.
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector()[1], 2);
}

TEST_F(SnapshotTest, APictureTheGameAlbumCannotWriteShowsTheFailureAndRecordsNothing) {
    // A folder where the first photo's file would go.
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(DataAccess::getSavedToAppPhotoByInt(1)));
    DataAccess::setIsHaveNewAppPhoto(true);  // a photo saved earlier still waits to be seen
    ASSERT_TRUE(openPhotoDialog());
    ASSERT_TRUE(tap("button4"));
    ASSERT_EQ(javaCalls(7).size(), 1u);
    EXPECT_EQ(javaCalls(7)[0].parameter, "照片保存失败。");
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), std::vector<int>(10, 0));
    // The flag was set before the failed save, so this shows that a failure leaves the earlier
    // photo's notice alone.
    EXPECT_TRUE(DataAccess::isHaveNewAppPhoto());
    EXPECT_TRUE(map->snapshotLayer) << "the photo dialog stays open";
    // The icon appears only for a picture that was saved, so no flight starts here.
    EXPECT_FALSE(node("book01")->isVisible());
}

}  // namespace

// The photo album opened from the town map's photo book, played by taps: the book and its wiggle, the
// cards in album order with their photos and love counts, love taps, deleting down to the last photo,
// sharing, mailing and saving, buttons scrolled out of the list, closing, and broken saved data.
#include "game/dressup/ShowPhotoLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQScrollItem.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQVScrollLayer.h"
#include "game/dressup/PhotoAlbumRules.h"
#include "game/minigames/P002.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDPopupMenu.h"
#include "tests/support/FramePixels.h"
#include "tests/support/game/GameTest.h"

namespace {

/// A photo of one colour, as the snapshot would have kept it (smaller: it is drawn 768 wide).
bool writePhoto(int n, engine::Color4B colour) {
    // The vector holds one colour for each of the 96 x 170 pixels. The width of 96 also serves the
    // share test, which tells the photo from a screen capture by it.
    return enginetest::writeTestPng(DataAccess::getSavedToAppPhotoByInt(n), 96, 170,
                                    std::vector<engine::Color4B>(96 * 170, colour));
}

/// The game at the welcome scene with photos 1 to 3 kept (in that order) unless a test keeps others;
/// the album is opened from the map's photo book.
class ShowPhotoLayerTest : public gametest::GameTest {
protected:
    // The set-up stops at the welcome scene, so each test can write its photos and counts before
    // it enters the map. A failed or skipped launch returns early, as there is no game to drive
    // then.
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
        store().setBoolForKey(P002::kFirstShowKey, false);
    }

    // The album always has ten places, and 0 marks an empty one: {3, 1, 2} is stored as 3, 1, 2
    // and seven zeros. At most ten numbers may be passed, since the places are written without a
    // range check.
    void keepPhotos(const std::vector<int>& numbers) {
        std::vector<int> album(10, 0);
        for (size_t i = 0; i < numbers.size(); ++i) {
            // The red value tells the photos apart: 40 + 20 * 3 = 100 for photo 3. Photo 10 gives
            // 240, which still fits a colour byte.
            ASSERT_TRUE(writePhoto(numbers[i], engine::Color4B(40 + 20 * numbers[i], 90, 200, 255)));
            album[i] = numbers[i];
        }
        DataAccess::savedSequenece(album);
    }

    void enterMap() {
        Loading::gotoScene(kGameMain, nullptr, false);
        ASSERT_TRUE(runUntilScene(kGameMain));
        runFor(0.5);
    }

    static P002* map() { return runningLayer<P002>(); }

    /// The album last opened (a closed one stays behind on the map, empty).
    static ShowPhotoLayer* album() {
        P002* scene = map();
        if (!scene) return nullptr;
        ShowPhotoLayer* last = nullptr;
        // The loop runs on past the first match, because a closed album stays among the children
        // and the newest one comes after it.
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<ShowPhotoLayer*>(child)) last = layer;
        return last;
    }

    /// Enters the map and opens the album through the photo book.
    void openAlbum() {
        // A fatal assertion only leaves the helper it stands in. The wrapper carries the failure
        // on, so the album is not looked for on a map that was never reached.
        ASSERT_NO_FATAL_FAILURE(enterMap());
        ASSERT_TRUE(tapNode(map()->getPhotoButton(), "P002Main: the photo book"));
        ASSERT_TRUE(album());
        runFor(0.6);  // the dialog's show
    }

    static std::vector<KQSprite*> cards() {
        std::vector<KQSprite*> found;
        ShowPhotoLayer* layer = album();
        if (!layer || !layer->getPhotoScrollLayer()) return found;
        // Items whose content is not a sprite are skipped, so index 0 is the first photo and not
        // the header above it. The list is read afresh on each call, as deleting and opening again
        // both change it.
        for (const auto& item : layer->getPhotoScrollLayer()->getItems())
            if (auto* card = dynamic_cast<KQSprite*>(item->getContentNode())) found.push_back(card);
        return found;
    }

    static engine::Node* button(KQSprite* card, const char* name) {
        // A null card gives a null button, so a missing card is reported by the check that uses
        // the result and does not crash here.
        return card ? card->getChildByName(name) : nullptr;
    }

    static std::string loveLabel(KQSprite* card) {
        auto* label = card ? dynamic_cast<engine::Label*>(card->getChildByName("loveCount")) : nullptr;
        return label ? label->getString() : "(none)";
    }

    bool tapButton(size_t card, const char* name) {
        const std::vector<KQSprite*> all = cards();
        // The index is a place among the cards now on show, so after a delete the same index can
        // mean another photo.
        if (card >= all.size()) {
            ADD_FAILURE() << "ShowPhotoLayer: no card " << card;
            return false;
        }
        return tapNode(button(all[card], name),
                       std::string("ShowPhotoLayer: \"") + name + "\" of card " + std::to_string(card));
    }

    static std::vector<int> savedLoveCounts() {
        // This reads the stored text and not the labels, so a test can tell what is kept from what
        // is only shown. A key not yet stored reads as an empty text.
        return loveCountsFromText(
            engine::KeyValueStore::instance().getStringForKey(ShowPhotoLayer::kLoveCountKey, ""));
    }
};

TEST_F(ShowPhotoLayerTest, ThePhotoBookComesWithTheFirstPhotoAndWigglesWhileANewOneWaits) {
    ASSERT_NO_FATAL_FAILURE(enterMap());
    // Without photos the map has no book at all, so the pointer is null and not a hidden sprite.
    EXPECT_FALSE(map()->getPhotoButton()) << "P002Main: no photo book without photos";

    // A snapshot kept in the game's album through the menu's camera.
    ZDPopupMenu* menu = map()->popupMenu.get();
    ASSERT_TRUE(menu);
    for (int snapshot = 0; snapshot < 2; ++snapshot) {
        SCOPED_TRACE("snapshot " + std::to_string(snapshot + 1));
        // The camera button is in view only while the menu is open, and the menu may be open or
        // shut at the start of a pass. The main button is tapped only when needed, since it could
        // otherwise fold the menu away.
        if (!GameDriver::isShown(menu->getButtonByTag(PBase::kMenuCameraTag))) {
            ASSERT_TRUE(tapNode(menu->getButtonByTag(ZDPopupMenu::kDefaultMainTag), "the menu button"));
            runFor(0.3);
        }
        ASSERT_TRUE(tapNode(menu->getButtonByTag(PBase::kMenuCameraTag), "the camera button"));
        runFor(1.0);
        ASSERT_TRUE(tap("button4"));
        runFor(2.1);
        ASSERT_TRUE(tap("close"));
        runFor(1.0);
    }
    KQSprite* book = map()->getPhotoButton();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->getParent(), map()->topUiLayer.get());
    EXPECT_EQ(book->getSpriteFileName(), P002::kNewPhotoBookPicture);
    // Two closings, one wiggle: the second starts it again from upright.
    EXPECT_EQ(book->getNumberOfRunningActions(), 1u);
    float widest = 0;
    // The widest swing to either side is sought over 30 frames. No frame need fall exactly on the
    // peak, hence the half degree allowed around 10.
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        widest = std::max(widest, std::abs(book->getRotation()));
    }
    EXPECT_NEAR(widest, 10, 0.5);

    ASSERT_TRUE(tapNode(book, "P002Main: the photo book"));
    // Opening the album settles the whole notice at once: the plain picture returns, the wiggle
    // stops and the mark for a new photo is cleared. The rotation is checked too, because stopping
    // an action alone would leave the book tilted.
    EXPECT_EQ(book->getSpriteFileName(), P002::kPhotoBookPicture);
    EXPECT_EQ(book->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(book->getRotation(), 0);
    EXPECT_FALSE(DataAccess::isHaveNewAppPhoto());
    ASSERT_TRUE(album());
    EXPECT_EQ(album()->getLocalZOrder(), P002::kOverlayZOrder);
    EXPECT_EQ(cards().size(), 2u);
}

TEST_F(ShowPhotoLayerTest, TheCardsShowThePhotosOldestFirstWithLoveCountsGrownAndSaved) {
    // The order differs from the numbers so that place and photo can't be confused: card 0 has to
    // show photo 3.
    const std::vector<int> kept = {3, 1, 2};
    keepPhotos(kept);
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    const std::vector<KQSprite*> all = cards();
    ASSERT_EQ(all.size(), 3u);
    const std::vector<int> saved = savedLoveCounts();
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("card " + std::to_string(i));
        EXPECT_EQ(all[i]->getTag(), static_cast<int>(i));
        // The tag is the card's place and the user tag is the photo's number, so card 0 has tag 0
        // and user tag 3.
        EXPECT_EQ(static_cast<int>(all[i]->getUserTag()), kept[i]);
        // The growth is random within bounds, so only a range can be checked. 570 to 719 is a
        // start of 520 grown by 50 to 199, the same growth the second opening is held to below.
        EXPECT_GE(saved[i], 570);
        EXPECT_LE(saved[i], 719);
        EXPECT_EQ(loveLabel(all[i]), std::to_string(saved[i]));
        EXPECT_TRUE(GameDriver::isShown(button(all[i], "delete")));
        for (const char* name : {"shareText", "emailText", "savedPhoneText"}) {
            // Each label hangs inside its button, whose name is the label's without "Text":
            // "shareText" is looked up under "share".
            engine::Node* holder = button(all[i], name == std::string("shareText")   ? "share"
                                                  : name == std::string("emailText") ? "email"
                                                                                     : "savedPhone");
            auto* label = holder ? dynamic_cast<engine::Label*>(holder->getChildByName(name)) : nullptr;
            ASSERT_TRUE(label) << name;
        }
    }
    // Only places that hold a photo grow; the others are stored at the default.
    for (size_t i = 3; i < saved.size(); ++i) EXPECT_EQ(saved[i], kDefaultLoveCount) << "empty place " << i;
    EXPECT_EQ(dynamic_cast<engine::Label*>(node("model001Name"))->getString(),
              Common::getMessageText("model001:name"));

    // The list shows its very top: the phone header, then the first card.
    KQVScrollLayer* list = album()->getPhotoScrollLayer();
    EXPECT_FLOAT_EQ(list->getPositionY(), list->getMinPosition());
    const engine::Rect first = all[0]->getBoundingBox();
    // The first card's top edge lies 300 points below 1243, at 943, which leaves that room for the
    // header.
    EXPECT_NEAR(list->convertToWorldSpace(engine::Vec2(0, first.getMaxY())).y, 1243 - 300, 1);
    // Each photo is drawn 768 wide in its frame: the first card shows photo 3's colour.
    const engine::Vec2 middle =
        list->convertToWorldSpace(engine::Vec2(first.getMidX(), first.getMaxY() - 150));
    // The point is 150 below the card's top and half way across it, inside the photo. Photo 3 was
    // written with red 40 + 20 * 3 = 100.
    EXPECT_EQ(pixelAt(middle), engine::Color4B(100, 90, 200, 255)) << "ShowPhotoLayer: photo 3 in card 0";

    // A second opening grows the saved counts again.
    ASSERT_TRUE(tapNode(findNode("closeLayer001"), "the close area"));
    runFor(1.0);
    ASSERT_TRUE(tapNode(map()->getPhotoButton(), "P002Main: the photo book"));
    runFor(0.6);
    const std::vector<int> again = savedLoveCounts();
    // The second growth starts from the saved count: a stored 600 has to become 650 to 799.
    // Starting again from the default could fall short of that.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(again[i], saved[i] + 50) << i;
        EXPECT_LE(again[i], saved[i] + 199) << i;
        EXPECT_EQ(loveCountLabel(again[i]), loveLabel(cards()[i])) << i;
    }
}

TEST_F(ShowPhotoLayerTest, LoveTapsAddOneASecondApartWithAFlyingHeartAndAreNotKept) {
    keepPhotos({1, 2});
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    // The count is read from the store after the opening has grown it, so it is the number the
    // label starts from.
    const int stored = savedLoveCounts()[1];
    const int sound = lastSoundId("Common:002");
    ASSERT_TRUE(tapButton(1, "love"));
    EXPECT_EQ(loveLabel(cards()[1]), std::to_string(stored + 1));
    EXPECT_NE(lastSoundId("Common:002"), sound);
    bool heart = false;
    // The heart is added to the tapped card, so that card's children are searched. Once one match
    // is found, later children can't undo it.
    for (engine::Node* child : cards()[1]->getChildren())
        if (auto* sprite = dynamic_cast<KQSprite*>(child))
            heart = heart || sprite->getSpriteFileName() == ShowPhotoLayer::kFlyingHeartPicture;
    EXPECT_TRUE(heart) << "ShowPhotoLayer: a heart flies off the love button";

    // Any card's love within the second does nothing, not even the sound.
    const int tapped = lastSoundId("Common:002");
    // The wait is shared by the cards: the tap on card 1 also holds back card 0. The sound id is
    // compared because an ignored tap has to stay silent.
    ASSERT_TRUE(tapButton(0, "love"));
    EXPECT_EQ(lastSoundId("Common:002"), tapped);
    // Slightly more than the second is let pass, so the next tap doesn't fall on its very edge.
    runFor(1.05);
    ASSERT_TRUE(tapButton(1, "love"));
    EXPECT_EQ(loveLabel(cards()[1]), std::to_string(stored + 2));
    // The label is two ahead of the store by now, so the next opening grows from the count without
    // these taps.
    EXPECT_EQ(savedLoveCounts()[1], stored) << "taps are not kept";
}

TEST_F(ShowPhotoLayerTest, APlaceAtTheCeilingShowsNineHundredNinetyNinePlusAndStaysThere) {
    keepPhotos({1, 2});
    std::vector<int> counts(10, kDefaultLoveCount);
    // 1000 is the ceiling: neither the opening's growth nor a tap moves it. The label turns to
    // "999+" above 999, so the stored number has to be read to see that it stayed.
    counts[0] = 1000;
    counts[1] = 800;
    ShowPhotoLayer::savedLoveVectorInt(counts);
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    EXPECT_EQ(loveLabel(cards()[0]), "999+");
    EXPECT_EQ(savedLoveCounts()[0], 1000);
    ASSERT_TRUE(tapButton(0, "love"));
    EXPECT_EQ(loveLabel(cards()[0]), "999+");
    const int second = savedLoveCounts()[1];
    // 800 grown by 50 to 199 gives 850 to 999. The expected text follows the label's rule, under
    // which 999 is still written as a number.
    EXPECT_EQ(loveLabel(cards()[1]), second > 999 ? "999+" : std::to_string(second));
}

TEST_F(ShowPhotoLayerTest, DeletingTakesTheCardOutAndSavesTheAlbumAndTheLastPhotoStays) {
    keepPhotos({1, 2, 3});
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    const std::vector<int> counts = savedLoveCounts();
    ASSERT_TRUE(tapButton(1, "delete"));
    runFor(0.35);
    ASSERT_EQ(cards().size(), 2u) << "the card goes after 0.3 s";
    // The cards behind the gap move up a place: photo 3 had tag 2 and now has tag 1.
    EXPECT_EQ(cards()[1]->getTag(), 1);
    // At 0.35 s the card has left the list, but the stored album still names photo 2. By 0.7 s it
    // has been rewritten with the later photos moved up and a zero at the end.
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector()[1], 2) << "saved only when the card is gone";
    runFor(0.35);
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Deleting takes the photo out of the album's order only; its picture file remains.
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(DataAccess::getSavedToAppPhotoByInt(2)));
    // Counts belong to places and not to photos, so photo 3, now in place 1, takes over the count
    // that photo 2 had.
    EXPECT_EQ(savedLoveCounts(), counts) << "the counts stay with their places";

    // Two deletes at once: only one can go. The delete of the other card goes with the first tap,
    // and a tap where it was does nothing.
    engine::Node* otherDelete = button(cards()[1], "delete");
    // The point is worked out before the first tap, because that tap hides the button.
    const engine::Vec2 otherPlace = GameDriver::touchPoint(otherDelete);
    ASSERT_TRUE(tapButton(0, "delete"));
    // The button is hidden as soon as the delete begins, not when the card has gone. Otherwise a
    // second tap in between could take the last photo as well.
    EXPECT_FALSE(GameDriver::isShown(otherDelete));
    tap(otherPlace);
    runFor(1.0);
    ASSERT_EQ(cards().size(), 1u);
    EXPECT_EQ(static_cast<int>(cards()[0]->getUserTag()), 3);
    EXPECT_FALSE(GameDriver::isShown(button(cards()[0], "delete")));
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The next opening shows photo 3 in place 0 with that place's count grown.
    ASSERT_TRUE(tapNode(findNode("closeLayer001"), "the close area"));
    runFor(1.0);
    ASSERT_TRUE(tapNode(map()->getPhotoButton(), "P002Main: the photo book"));
    runFor(0.6);
    ASSERT_EQ(cards().size(), 1u);
    // Place 0 was photo 1's when the counts were read. Photo 3 stands there now and grows from
    // that count.
    EXPECT_GE(savedLoveCounts()[0], counts[0] + 50);
    EXPECT_FALSE(GameDriver::isShown(button(cards()[0], "delete"))) << "one photo opens without its delete";
}

TEST_F(ShowPhotoLayerTest, ShareMailAndSaveSendTheCardsPhoto) {
    keepPhotos({1, 2});
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    const std::string written = writablePath() + "screenshot.jpg";
    ASSERT_TRUE(tapButton(1, "share"));
    ASSERT_EQ(javaCalls(8).size(), 1u);
    EXPECT_EQ(javaCalls(8)[0].parameter, "1000000000000001|" + written + "|");
    engine::Image shared;
    ASSERT_TRUE(shared.initWithImageFile(written));
    // The test photos are 96 wide, so this width can only come from the photo file.
    EXPECT_EQ(shared.getWidth(), 96) << "the photo itself is sent, not a capture of the screen";

    ASSERT_TRUE(tapButton(1, "email"));
    ASSERT_EQ(javaCalls(2).size(), 1u);
    const std::string mail = javaCalls(2)[0].parameter;
    // The search is limited to position 0, so this says that the text begins with a bar and its
    // first field is empty.
    EXPECT_EQ(mail.rfind("|", 0), 0u) << mail;
    // A "%s" still in the text would mean that the message was passed on without its place being
    // filled in.
    EXPECT_EQ(mail.find("%s"), std::string::npos) << mail;
    // The last field, after the final bar, is the path of the written picture.
    EXPECT_EQ(mail.substr(mail.rfind('|') + 1), written);

    ASSERT_TRUE(tapButton(0, "savedPhone"));
    // The second tap is on another card, which shows that the two seconds are counted for the
    // whole album and not for each card.
    ASSERT_TRUE(tapButton(1, "savedPhone"));
    EXPECT_EQ(javaCalls(17).size(), 1u) << "one save in two seconds";
    EXPECT_EQ(javaCalls(34).size(), 1u);
    // A little more than two seconds pass, after which the same button works again and the count
    // goes from 1 to 2.
    runFor(2.05);
    ASSERT_TRUE(tapButton(1, "savedPhone"));
    EXPECT_EQ(javaCalls(17).size(), 2u);
}

TEST_F(ShowPhotoLayerTest, AMissingPhotoKeepsItsCardWithAnEmptyFrameAndIsNeitherSharedNorMailed) {
    keepPhotos({1, 2});
    // Only the file goes. The album still lists photo 2, so its card is built but has nothing to
    // show.
    ASSERT_TRUE(engine::FileUtils::instance().removeFile(DataAccess::getSavedToAppPhotoByInt(2)));
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    ASSERT_EQ(cards().size(), 2u);
    EXPECT_TRUE(logged("photo 2"));
    engine::Node* frame = cards()[1]->getChildByName("photoShowLayer");
    ASSERT_TRUE(frame);
    // The frame itself is there, as asserted just before, so a count of 0 means that no picture
    // was put into it.
    EXPECT_EQ(frame->getChildrenCount(), 0u);
    ASSERT_TRUE(tapButton(1, "share"));
    ASSERT_TRUE(tapButton(1, "email"));
    // The taps themselves are taken, but no call leaves the game. The two log lines show that both
    // handlers ran and stopped for want of a written photo.
    EXPECT_TRUE(javaCalls(8).empty());
    EXPECT_TRUE(javaCalls(2).empty());
    EXPECT_TRUE(logged("the photo was not written; nothing is shared"));
    EXPECT_TRUE(logged("the photo was not written; nothing is mailed"));
    // The card with its photo still shares, so the failure of one card doesn't block the others.
    ASSERT_TRUE(tapButton(0, "share"));
    EXPECT_EQ(javaCalls(8).size(), 1u);
}

TEST_F(ShowPhotoLayerTest, BrokenSavedListsArePaddedCutAndCleaned) {
    keepPhotos({1, 2});
    // Twelve entries are stored. 77 and -3 are out of range, and the closing 02 is the twelfth,
    // beyond the ten places, so photos 2 and 1 remain, in that order.
    store().setStringForKey("photoSavedSequence", "02!77!01!-3!00!00!00!00!00!00!00!02!");
    // Two counts are stored for ten places. They grow to at least 650 and 750, and the places
    // without a count are filled with the default.
    store().setStringForKey(ShowPhotoLayer::kLoveCountKey, "600!700!");
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    const std::vector<KQSprite*> all = cards();
    ASSERT_EQ(all.size(), 2u) << "numbers outside 0 to 10 and places beyond ten are left out";
    EXPECT_EQ(static_cast<int>(all[0]->getUserTag()), 2);
    EXPECT_EQ(static_cast<int>(all[1]->getUserTag()), 1);
    const std::vector<int> saved = savedLoveCounts();
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_GE(saved[0], 650);
    EXPECT_GE(saved[1], 750);
    EXPECT_EQ(saved[2], kDefaultLoveCount);
    ASSERT_TRUE(tapButton(1, "delete"));
    runFor(0.7);
    // The save after a delete writes the cleaned list, so none of the broken entries come back:
    // photo 2 is left, followed by nine zeros.
    EXPECT_EQ(DataAccess::getSavedPhotoSequenceVector(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ShowPhotoLayerTest, AButtonScrolledOutOfTheListTakesNoTap) {
    keepPhotos({1, 2, 3, 4, 5});
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    KQVScrollLayer* list = album()->getPhotoScrollLayer();
    engine::Node* email = button(cards()[0], "email");
    ASSERT_TRUE(email);
    // Scroll the list up until card 0's e-mail button stands under the top bar, above the list's
    // window (where no close area lies).
    const auto place = [email] { return GameDriver::touchPoint(email); };
    // The finger travels as far as the button has to rise: a button at y 800 needs 490 points to
    // reach 1290. The place is asked for through the lambda each time because scrolling moves it.
    dragSlowly(point(600, 300), point(600, 300 + (1290 - place().y)));
    runFor(1.0);
    // The button now lies between the window's top edge and 1363. These bounds are checked first,
    // so that a tap without effect can only be due to the clipping.
    ASSERT_GT(place().y, list->getTouchRect().getMaxY()) << "the e-mail button stands above the list";
    ASSERT_LT(place().y, 1363);
    tap(place());
    EXPECT_TRUE(javaCalls(2).empty()) << "ShowPhotoLayer: an e-mail outside the list's window";
    EXPECT_TRUE(album()->getPhotoDialog()) << "the album stays open";

    // Back inside the window it works.
    dragSlowly(point(600, 900), point(600, 300));
    // The wait lets the list come to rest before the button's place is read again.
    runFor(1.0);
    ASSERT_LT(place().y, list->getTouchRect().getMaxY());
    tap(place());
    EXPECT_EQ(javaCalls(2).size(), 1u);
}

TEST_F(ShowPhotoLayerTest, TheCloseAreasCloseTheDialogAndHomeRemovesTheAlbum) {
    keepPhotos({1});
    ASSERT_NO_FATAL_FAILURE(openAlbum());
    const int sound = lastSoundId("Common:006");
    ASSERT_TRUE(tapNode(findNode("closeLayer003"), "the close area"));
    EXPECT_NE(lastSoundId("Common:006"), sound);
    runFor(0.8);
    // Closing takes away only the dialog. The emptied album stays on the map, so its pointer
    // remains but getPhotoDialog() is null.
    ASSERT_TRUE(album());
    EXPECT_FALSE(album()->getPhotoDialog()) << "the dialog removes itself";

    ASSERT_TRUE(tapNode(map()->getPhotoButton(), "P002Main: the photo book"));
    runFor(0.6);
    // After the second opening the map holds two albums, and only the new one has a dialog. The
    // weak pointer doesn't keep the album alive and turns null when it is destroyed, which is what
    // the check after home needs.
    engine::WeakPtr<ShowPhotoLayer> opened;
    for (engine::Node* child : map()->getChildren())
        if (auto* layer = dynamic_cast<ShowPhotoLayer*>(child); layer && layer->getPhotoDialog())
            opened = layer;
    ASSERT_TRUE(opened);
    ASSERT_TRUE(tap("photohome"));
    // Home goes further than the close areas: the album itself goes and not just its dialog.
    runFor(1.1);
    EXPECT_FALSE(opened) << "home removes the album";

    // The back key closes it too.
    ASSERT_TRUE(tapNode(map()->getPhotoButton(), "P002Main: the photo book"));
    runFor(0.6);
    pressBack();
    runFor(0.8);
    // All albums still on the map are checked, since the one closed by the first tap is still
    // there next to the one closed by the back key.
    for (engine::Node* child : map()->getChildren())
        if (auto* layer = dynamic_cast<ShowPhotoLayer*>(child)) {
            EXPECT_FALSE(layer->getPhotoDialog());
        }
    // The back key was used up by the album: the map is still the running scene.
    EXPECT_EQ(runningGameNumber(), kGameMain);
}

}  // namespace

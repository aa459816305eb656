// The item chooser played in a dressing scene of the tests' own: the opening of the dress-up game,
// category taps and the two pages, the first-time glide of a list, the slide out through the touch
// layer, the list's geometry, clipping and selected mark, the owner's callbacks, and lists of
// unknown categories or with a missing thumbnail.
#include "game/dressup/SelectUILayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQScrollLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/DataAccess.h"
#include "tests/game/dressup/SelectUILayerTestScene.h"

namespace choosertest {
namespace {

/// The list window's top in the list background's space, and the pitch of the items.
constexpr float kWindowTop = 540;
// Each item is 64 points high plus the list's spacing. Half of that height, the 32 that recurs
// below, leads from an item's top edge to its middle.
constexpr float kItemPitch = 64 + SelectUILayer::kListItemSpace;
// Open, the panel's moveLayer stands at its saved position; shut, it stands this far to the right
// of it.
constexpr float kListBackgroundWidth = 196;

// The helpers look their nodes up on each call, so after a tap has built another list they answer
// for the new one. A pointer kept across such a tap may belong to the old list.
class SelectUILayerTest : public ChooserTest {
protected:
    // This relies on the layout being the chooser's first child. The cast gives null for any other
    // kind of node, and moveLayer() would then call through null.
    KQLayerJson* panelLayout() { return dynamic_cast<KQLayerJson*>(chooser().getChildren().front()); }
    KQLayer* moveLayer() { return panelLayout()->getSubLayer("moveLayer"); }

    /// The list's child made from file, or null.
    static KQSprite* childWithFile(engine::Node* parent, const std::string& file) {
        // Only direct children are searched and the first match wins. That is enough for the
        // highlight and the marker, but not for the item backgrounds, which share one file and are
        // counted separately below.
        for (engine::Node* child : parent->getChildren())
            if (auto* sprite = dynamic_cast<KQSprite*>(child); sprite && sprite->getSpriteFileName() == file)
                return sprite;
        return nullptr;
    }
    KQSprite* highlight() { return childWithFile(moveLayer(), SelectUILayer::kIconHighlightFile); }
    // The marker is a child of the list, while the highlight belongs to the panel and outlives any
    // one list. A list must exist before this is called, since its children are read without a
    // check.
    KQSprite* marker() { return childWithFile(list(), SelectUILayer::kSelectedMarkerFile); }

    /// The highlight stands on the icon and is shown.
    void expectHighlightOn(const std::string& icon) {
        KQSprite* light = highlight();
        ASSERT_TRUE(light) << "no icon highlight";
        EXPECT_TRUE(GameDriver::isShown(light)) << "the highlight is hidden, not on " << icon;
        // The two positions are compared in world space, so the check holds whether or not the
        // icon and the highlight have the same parent.
        EXPECT_EQ(worldOf(light), worldOf(node(icon))) << "the highlight is not on " << icon;
    }

    /// The list is at rest and open on category.
    void expectList(const std::string& category, int items) {
        // The key is checked apart from the list because the two can part: after the panel slides
        // shut the key is empty while the last list stays.
        EXPECT_EQ(chooser().getSelectFirstNameKey(), category);
        ASSERT_TRUE(list()) << "no list of " << category;
        EXPECT_EQ(list()->getItemCount(), items) << "the " << category << " list";
    }
};

TEST_F(SelectUILayerTest, StartsShutOnTheFirstPage) {
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kHideScroll);
    EXPECT_FALSE(isShown("scrollBg"));
    EXPECT_TRUE(isShown("page001"));
    EXPECT_FALSE(isShown("page002"));
    EXPECT_FALSE(chooser().isShowPage002());
    // The shut position is measured from the saved one, 196 points to its right, so the check
    // doesn't depend on where the layout places the panel.
    EXPECT_EQ(moveLayer()->getPosition(),
              moveLayer()->getSavedPosition() + engine::Vec2(kListBackgroundWidth, 0));
    EXPECT_TRUE(isShown("hair")) << "the icons stay in view while the panel is shut";
    EXPECT_EQ(list(), nullptr);
}

TEST_F(SelectUILayerTest, TheOpeningBuildsTheHairListTakesNoTouchesForTwoSecondsThenSlidesIn) {
    // The id of the last play is kept so that a differing id later proves a new one. Before a
    // sound's first play the id is -1.
    const int slideSound = lastSound("Dressup:005");
    chooser().showSelectUILayerWithInit(2.0f);
    expectList("hair", 40);
    EXPECT_EQ(owner().listsBuilt, 1);
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kHideScroll)
        << "the list is built inside the shut panel";
    EXPECT_EQ(list()->getPosition(), list()->getLastPagePosition())
        << "a list's first show starts at its end";

    // One of the two seconds has passed, so the tap on the coat icon falls in the middle of the
    // wait.
    runFor(1.0);
    tap("coat");
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "hair") << "a tap during the opening's wait was taken";
    EXPECT_EQ(owner().listsBuilt, 1);

    // This completes the two seconds. The slide has then only begun: its sound has played and
    // scrollBg is shown, but the panel counts as open only after kSlideSeconds more.
    runFor(1.0);
    EXPECT_NE(lastSound("Dressup:005"), slideSound) << "no slide sound";
    EXPECT_TRUE(isShown("scrollBg"));
    runFor(SelectUILayer::kSlideSeconds);
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll);
    EXPECT_EQ(moveLayer()->getPosition(), moveLayer()->getSavedPosition());
    EXPECT_EQ(owner().shown, 1);
    expectHighlightOn("hair");
    // The glide lowers the list's y from the last page to the first, so a y still above the first
    // page's means that it is under way when the panel has finished opening.
    EXPECT_GT(list()->getPositionY(), list()->getFirstPagePosition().y) << "the glide ended early";
    runFor(SelectUILayer::kIntroGlideSeconds);
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition()) << "the glide to the first page";

    // The hair icon is lit but not selected: tapping it builds the list again.
    const int tapSound = lastSound("Dressup:001");
    tap("hair");
    EXPECT_EQ(owner().listsBuilt, 2);
    EXPECT_NE(lastSound("Dressup:001"), tapSound);
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition()) << "the hair glide happens once a run";
}

TEST_F(SelectUILayerTest, CategoryTapsBuildTheirListsAndTurnThePages) {
    openAsTheDressUpGame();
    struct Step {
        const char* tapped;
        const char* category;  // the list afterwards
        int items;
        bool built;  // whether the tap built a list
        bool page002;
    };
    // The steps form one chain, each starting from the state the last one left. "next" opens tiara
    // and "last" opens hair, the first icon of the page turned to, and not the category last used
    // there: dress was open before "next", yet "last" leads to hair.
    const Step steps[] = {
        {"coat", "coat", 43, true, false},   {"coat", "coat", 43, false, false},  // selected already
        {"dress", "dress", 40, true, false}, {"next", "tiara", 11, true, true},
        {"tiara", "tiara", 11, false, true}, {"earrings", "earrings", 15, true, true},
        {"last", "hair", 40, true, false},   {"hair", "hair", 40, false, false},
        {"next", "tiara", 11, true, true},  // the page's first icon again, built again
        {"last", "hair", 40, true, false},
    };
    for (const Step& step : steps) {
        // Both values are read before each tap, so a step is judged by its own change. A second
        // tap on coat, for instance, must leave the count and the sound id as they were.
        const int built = owner().listsBuilt;
        const int sound = lastSound("Dressup:001");
        tap(step.tapped);
        runFor(SelectUILayer::kSlideSeconds);
        SCOPED_TRACE(std::string("after a tap on ") + step.tapped);
        expectList(step.category, step.items);
        EXPECT_EQ(owner().listsBuilt, built + (step.built ? 1 : 0));
        EXPECT_EQ(lastSound("Dressup:001") != sound, step.built) << "the tap sound";
        EXPECT_EQ(chooser().isShowPage002(), step.page002);
        EXPECT_EQ(isShown("page001"), !step.page002);
        EXPECT_EQ(chooser().getModelDressNo(), chooser().getModelDressNoWithFirstIconNameKey(step.category));
        expectHighlightOn(step.category);
        EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll);
    }
}

TEST_F(SelectUILayerTest, AListsFirstShowInARunGlidesFromItsLastPageOnlyOnce) {
    openAsTheDressUpGame();
    runFor(SelectUILayer::kIntroGlideSeconds);
    tap("coat");
    // In the list's own terms the end is 43 pitches less the 520 points between the first item's
    // top, 20 below the window's top, and the zero line.
    const float last = list()->getLastPagePosition().y;
    EXPECT_EQ(last, 43 * kItemPitch - (kWindowTop - 20)) << "the coat list's end";
    EXPECT_LT(list()->getPositionY(), last) << "the glide has begun";
    // The tap itself lets a little time pass, so the list has left its end, but not by more than a
    // fifth of the way.
    EXPECT_GT(list()->getPositionY(), last * 0.8f);
    runFor(SelectUILayer::kIntroGlideSeconds / 2);
    // The glide runs at an even pace towards a first page near y 0, so half the time leaves about
    // half the height. The tenth allowed covers the time the tap took.
    EXPECT_NEAR(list()->getPositionY(), last / 2, last * 0.1f) << "half way after half the glide";
    runFor(SelectUILayer::kIntroGlideSeconds / 2);
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition());

    // A tap on the icon already selected builds nothing, so another category has to come between
    // before coat is built a second time.
    tap("pants");
    runFor(SelectUILayer::kIntroGlideSeconds);
    tap("coat");
    EXPECT_EQ(list()->getPosition(), list()->getFirstPagePosition()) << "the coat list glided again";
}

TEST_F(SelectUILayerTest, ATapBesideThePanelSlidesItShutAndReachesWhatLiesBelow) {
    openAsTheDressUpGame();
    tap("coat");
    runFor(SelectUILayer::kIntroGlideSeconds);
    // The sound id is read before the tap, as the shutting sound starts with the slide and not at
    // its end.
    const int shutSound = lastSound("Dressup:006");

    // The sprite lies at z 500 under the chooser's 1000, so its click shows that the tap which
    // shuts the panel is also passed on.
    tap(worldOf(scene().below));
    EXPECT_EQ(scene().belowClicks, 1) << "the touch layer kept the tap";
    EXPECT_NE(lastSound("Dressup:006"), shutSound);
    // The key and the highlight go at once, but the hidden callback waits for the slide to end: it
    // has run 0 times here and once after kSlideSeconds.
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "");
    EXPECT_FALSE(GameDriver::isShown(highlight()));
    EXPECT_EQ(owner().hidden, 0);
    runFor(SelectUILayer::kSlideSeconds);
    EXPECT_EQ(owner().hidden, 1);
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kHideScroll);
    EXPECT_FALSE(isShown("scrollBg"));
    EXPECT_EQ(moveLayer()->getPosition(),
              moveLayer()->getSavedPosition() + engine::Vec2(kListBackgroundWidth, 0));
    ASSERT_TRUE(list()) << "the last list stays";
    EXPECT_EQ(list()->getItemCount(), 43);
    // The index is not derived from the emptied key, which would give 0; it keeps the value of the
    // last list built.
    EXPECT_EQ(chooser().getModelDressNo(), 1) << "the coat's category index stays";

    // Shut already: nothing happens.
    const int secondSound = lastSound("Dressup:006");
    tap(worldOf(scene().below));
    runFor(SelectUILayer::kSlideSeconds);
    EXPECT_EQ(scene().belowClicks, 2);
    EXPECT_EQ(lastSound("Dressup:006"), secondSound);
    EXPECT_EQ(owner().hidden, 1);

    // No icon is selected any more: the coat icon builds its list again and slides it in.
    const int built = owner().listsBuilt;
    // Coat was the last category shown, but the slide cleared the key, so this tap is not taken
    // for one on a selected icon.
    tap("coat");
    runFor(SelectUILayer::kSlideSeconds);
    EXPECT_EQ(owner().listsBuilt, built + 1);
    EXPECT_EQ(chooser().getPanelState(), SelectUILayer::kShowScroll);
    EXPECT_EQ(moveLayer()->getPosition(), moveLayer()->getSavedPosition());
}

TEST_F(SelectUILayerTest, ShowingWhileOpenMovesNothingButRunsTheShownCallback) {
    openAsTheDressUpGame();
    const int shown = owner().shown;
    const int sound = lastSound("Dressup:005");
    chooser().showSelectUILayerAni(false);
    // One frame is enough for the callback, since an open panel has no slide to wait for.
    runFrames(1);
    EXPECT_EQ(owner().shown, shown + 1);
    EXPECT_EQ(lastSound("Dressup:005"), sound);
    EXPECT_EQ(moveLayer()->getPosition(), moveLayer()->getSavedPosition());
}

TEST_F(SelectUILayerTest, ThumbnailsHangFromTheWindowsTopOnTheirBackgroundsClippedToTheWindow) {
    openAsTheDressUpGame();
    tap("coat");
    // The glide has to be over before the pixels are read further down. As coat has then had its
    // one glide, the later tap on it shows the first page straight away.
    runFor(SelectUILayer::kIntroGlideSeconds);
    expectList("coat", 43);
    EXPECT_EQ(list()->getParent(), node("scrollBg"));
    EXPECT_EQ(list()->getLocalZOrder(), SelectUILayer::kListZOrder);

    // The positions take in both ends of the 43 items. Files count from 1 and positions from 0, so
    // position 0 is thum001.png and position 42 is thum043.png.
    for (int p : {0, 1, 3, 42}) {
        SCOPED_TRACE("coat thumbnail " + std::to_string(p));
        KQSprite* t = thumb(p);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getTag(), p);
        EXPECT_EQ(t->getSpriteFileName(), kq::format("game/05_dressUp/08_coat/thum/thum%03i.png", p + 1));
        EXPECT_EQ(t->getAnchorPoint(), engine::Vec2(0.5f, 1));
        // The anchor is the middle of the top edge, so y names the thumbnail's top: 520 for the
        // first item and one pitch less for each one after it.
        const engine::Vec2 place(SelectUILayer::kThumbX, kWindowTop - 20 - kItemPitch * p);
        EXPECT_EQ(t->getPosition(), place);
        EXPECT_EQ(t->getSavedPosition(), place);
        int backgrounds = 0;
        for (engine::Node* child : list()->getChildren()) {
            auto* sprite = dynamic_cast<KQSprite*>(child);
            if (!sprite || sprite->getSpriteFileName() != SelectUILayer::kItemBackgroundFile ||
                sprite->getPosition() != place - engine::Vec2(0, 32))
                continue;
            ++backgrounds;
            // The background lies two below the thumbnail, which leaves the layer between them for
            // the selected mark.
            EXPECT_EQ(sprite->getLocalZOrder(), t->getLocalZOrder() - 2);
        }
        EXPECT_EQ(backgrounds, 1) << "one item background behind the thumbnail's middle";
    }
    KQSprite* dress = nullptr;
    tap("dress");
    dress = thumb(2);
    ASSERT_TRUE(dress);
    // Position 2 is added to the category's first number: 44 + 2 = 46.
    EXPECT_EQ(dress->getSpriteFileName(), "game/05_dressUp/10_dress/thum/thum046.png")
        << "dresses count from 44";

    // The first four items show in the window; the fifth lies below it and is not drawn.
    tap("coat");
    runFrames(1);
    // worldOf gives the anchor, which is the top edge, so 32 is taken off to read the pixel in the
    // item's middle.
    const engine::Vec2 firstMiddle = worldOf(thumb(0)) - engine::Vec2(0, 32);
    expectColorNear(pixelAt(firstMiddle), pictureMiddle(thumb(0)->getSpriteFileName()), "coat thumbnail 0");
    const engine::Vec2 fifthMiddle = worldOf(thumb(4)) - engine::Vec2(0, 32);
    expectColorNear(pixelAt(fifthMiddle), engine::Color4B(236, 244, 255, 255), "below the list window");
}

TEST_F(SelectUILayerTest, TheSelectedMarkSitsBehindTheWornItemOrNowhere) {
    openAsTheDressUpGame();
    tap("coat");
    // The scene marks the coat the girl wears (coat 0 of the initial outfit) when the list is built.
    ASSERT_TRUE(marker());
    EXPECT_TRUE(GameDriver::isShown(marker()));
    EXPECT_EQ(marker()->getPosition(), thumb(0)->getSavedPosition() - engine::Vec2(0, 32));
    EXPECT_EQ(marker()->getLocalZOrder(), thumb(0)->getLocalZOrder() - 1);

    chooser().showSecondScrollThumSelectedStateWithTag(3);
    EXPECT_EQ(marker()->getPosition(), thumb(3)->getSavedPosition() - engine::Vec2(0, 32));
    for (int outside : {-1, 43}) {
        // The mark is put back on item 3 each time, so its hiding is the work of the call that
        // follows and not left over from the pass before. Position 43 is the first one past the
        // end, as the last item is 42.
        chooser().showSecondScrollThumSelectedStateWithTag(3);
        chooser().showSecondScrollThumSelectedStateWithTag(outside);
        EXPECT_FALSE(GameDriver::isShown(marker())) << "position " << outside;
        EXPECT_EQ(chooser().getSecondScrollThumSprite(outside), nullptr) << "position " << outside;
    }

    // A list of a category the girl does not wear shows no mark.
    tap("dress");
    // The mark is missing here and not merely hidden: the new list has not been given one.
    EXPECT_EQ(marker(), nullptr);
}

TEST_F(SelectUILayerTest, ThumbnailCallbacksSetLaterActOnTheListAndEveryLaterOne) {
    openAsTheDressUpGame();
    runFor(SelectUILayer::kIntroGlideSeconds);
    int ended = 0;
    // The lambda holds ended by reference, so it must not run once this test body has returned.
    chooser().setSecondThumOnTouchEnded([&ended](engine::Node*, KQTouchEvent*) { ++ended; });
    ASSERT_TRUE(tapThumb(1));
    EXPECT_EQ(ended, 1);
    // The scene's own callback would have logged a change for this tap, so the empty log shows
    // that the new one took its place and was not added to it.
    EXPECT_TRUE(owner().changes.empty()) << "the replaced callback still ran";
    // Pants builds a new list with new thumbnails, which must get the callback without its being
    // set again.
    tap("pants");
    runFor(SelectUILayer::kIntroGlideSeconds);
    ASSERT_TRUE(tapThumb(0));
    EXPECT_EQ(ended, 2);
}

TEST_F(SelectUILayerTest, CategoryNamesGiveTheirIndexAndUnknownOnesAnEmptyList) {
    const std::pair<const char*, int> names[] = {{"hair", 0}, {"coat", 1}, {"cloth", 4},   {"glasses", 8},
                                                 {"bag", 12}, {"", 0},     {"umbrella", 0}};
    // Unknown names and the empty one give 0, the same as hair, so the index alone can't tell an
    // unknown category from hair.
    for (const auto& [name, index] : names)
        EXPECT_EQ(chooser().getModelDressNoWithFirstIconNameKey(name), index) << "\"" << name << "\"";

    // The list is built directly, without the opening, so this is the first run of the built
    // callback and the count is 1.
    chooser().createSecondScrollLayer("umbrella", true);
    EXPECT_EQ(owner().listsBuilt, 1) << "the built callback runs for an empty list too";
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getItemCount(), 0);
    EXPECT_EQ(chooser().getModelDressNo(), 0);
    EXPECT_EQ(chooser().getSecondScrollThumSprite(0), nullptr);
    EXPECT_EQ(chooser().getSelectFirstNameKey(), "umbrella");
}

TEST_F(SelectUILayerTest, TheThumbnailScanStopsAtTheFirstMissingNumber) {
    // Glasses 1 to 10 exist; a stray 12 beyond the gap at 11 is not taken.
    engine::FileUtils& files = engine::FileUtils::instance();
    // The fixture puts the writable folder on the search paths, so a file written here is found
    // under the game's own relative path.
    const std::string folder = writablePath() + "game/05_dressUp/03_glasses/thum/";
    ASSERT_TRUE(files.createDirectory(folder));
    // The stray is a copy of a real thumbnail, so only the gap in the numbers can keep it out, not
    // a broken picture.
    const std::string stray = files.getStringFromFile("game/05_dressUp/03_glasses/thum/thum001.png");
    ASSERT_FALSE(stray.empty());
    ASSERT_TRUE(files.writeStringToFile(stray, folder + "thum012.png"));
    // Without this check a stray that the search never finds would also give ten items, and the
    // test would prove nothing about the gap.
    ASSERT_TRUE(files.isFileExist("game/05_dressUp/03_glasses/thum/thum012.png"));

    chooser().createSecondScrollLayer("glasses", false);
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getItemCount(), 10);
    EXPECT_EQ(DataAccess::getSecondThumFiles("glasses").size(), 10u);
}

}  // namespace
}  // namespace choosertest

// KQTrackBar: dot placement, the selected picture, counts and selections that are refused, cloning.
#include "framework/core/KQTrackBar.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "tests/framework/core/KQNodeFixture.h"

namespace {

using engine::Size;
using engine::Vec2;

// Puts an empty bar at (100, 100) and writes its two pictures, of different sizes so that the
// spacing shows which one it is computed from. Once pictures and a count are set, the bar's
// children are the dots, tagged from 0 up, and one selected picture with tag -1 that stands in for
// the hidden dot. The tests reach them through these tags.
class KQTrackBarTest : public kqtest::KQNodeFixture {
protected:
    void SetUp() override {
        KQNodeFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        png("dot.png", 6, 6, engine::Color4B::WHITE);
        png("dot_on.png", 10, 8, engine::Color4B::RED);
        bar = KQTrackBar::create();
        bar->setPosition(100, 100);
        scene()->addChild(bar);
    }

    // Null if no child has the tag or if it is not a framework sprite.
    KQSprite* dot(int i) const { return dynamic_cast<KQSprite*>(bar->getChildByTag(i)); }
    KQSprite* selected() const { return dot(-1); }
    /// The visible flags of dots 0 .. n-1.
    std::vector<bool> shown(int n) const {
        // Each dot is used without a check, so n must not exceed the number of dots the bar has
        // built.
        std::vector<bool> flags;
        for (int i = 0; i < n; ++i) flags.push_back(dot(i)->isVisible());
        return flags;
    }

    KQTrackBar* bar = nullptr;
};

TEST_F(KQTrackBarTest, DotsAreSpacedByTheSelectedPicturesWidthAndCentredOnThePosition) {
    // The last two arguments are the scale and the gap. The step from dot to dot is 2 * 10 + 4 =
    // 24, and the row is 3 * 20 + 2 * 4 = 68 wide and 2 * 8 = 16 high.
    bar->setSpriteFile("dot.png", "dot_on.png", 2, 4);  // the selected picture is 20 x 16 when scaled
    bar->setCount(3);
    ASSERT_EQ(bar->getChildrenCount(), 4u);
    EXPECT_EQ(bar->getContentSize(), Size(68, 16));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(dot(i), nullptr);
        EXPECT_EQ(dot(i)->getSpriteFileName(), "dot.png");
        EXPECT_EQ(dot(i)->getPosition(), Vec2(24.0f * static_cast<float>(i), 0)) << i;
        EXPECT_EQ(dot(i)->getScale(), 2);
        EXPECT_EQ(dot(i)->getLocalZOrder(), 0);
    }
    // The row's lower-left corner is (100 - 68 / 2, 100 - 16 / 2) = (66, 92), and dot 0 has its
    // own corner there.
    EXPECT_EQ(dot(0)->convertToWorldSpace(Vec2::ZERO), Vec2(66, 92)) << "the row is centred on (100, 100)";

    EXPECT_EQ(bar->getSelectedIndex(), 1) << "a new count selects the second dot";
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->getSpriteFileName(), "dot_on.png");
    EXPECT_EQ(selected()->getLocalZOrder(), 1);
    EXPECT_TRUE(selected()->isVisible());
    EXPECT_EQ(selected()->getPosition(), Vec2(24, 0));
    // Dot 1 is hidden because the selected picture stands in its place at x 24.
    EXPECT_EQ(shown(3), (std::vector<bool>{true, false, true}));
}

TEST_F(KQTrackBarTest, SelectingShowsTheOldDotAgainAndRefusesIndicesOutsideTheDots) {
    bar->setSpriteFile("dot.png", "dot_on.png", 1, 0);
    bar->setCount(3);
    bar->setSelectIndex(2);
    EXPECT_EQ(bar->getSelectedIndex(), 2);
    EXPECT_EQ(shown(3), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(selected()->getPosition(), dot(2)->getPosition());

    // With three dots the valid indices are 0 to 2, so these are the nearest values on either
    // side. Neither may disturb the current selection.
    for (int refused : {3, -1}) {
        bar->setSelectIndex(refused);
        EXPECT_EQ(bar->getSelectedIndex(), 2) << refused;
        EXPECT_EQ(shown(3), (std::vector<bool>{true, true, false})) << refused;
    }
}

TEST_F(KQTrackBarTest, CountsBelowOneChangeNothingAndOneDotKeepsTheOldSelection) {
    bar->setSpriteFile("dot.png", "dot_on.png", 1, 0);
    bar->setCount(3);
    bar->setSelectIndex(2);
    bar->setCount(0);
    EXPECT_EQ(bar->getCount(), 3);
    EXPECT_EQ(bar->getChildrenCount(), 4u);

    // A new count rebuilds the dots and then tries to select index 1. One dot has no index 1, so
    // the old index 2 stays stored, the selected picture is hidden and dot 0 is shown.
    bar->setCount(1);
    EXPECT_EQ(bar->getChildrenCount(), 2u);
    EXPECT_EQ(bar->getSelectedIndex(), 2) << "index 1 is refused for a single dot";
    EXPECT_FALSE(selected()->isVisible());
    EXPECT_TRUE(dot(0)->isVisible());
}

TEST_F(KQTrackBarTest, NoDotsWithoutPictures) {
    // Without pictures the count is only stored. The later call that names two usable pictures
    // builds two dots and the selected picture, three children in all.
    bar->setCount(2);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    EXPECT_EQ(bar->getSelectedIndex(), -1);
    bar->setSpriteFile("dot.png", "missing.png", 1, 0);
    EXPECT_EQ(bar->getChildrenCount(), 0u);
    EXPECT_TRUE(engine::Log::contains("missing.png"));
    bar->setSpriteFile("dot.png", "dot_on.png", 1, 0);
    EXPECT_EQ(bar->getChildrenCount(), 3u) << "the stored count is built once the pictures are known";
}

TEST_F(KQTrackBarTest, ACloneHasTheSameDotsSelectionAndCallbacks) {
    bar->setSpriteFile("dot.png", "dot_on.png", 2, 4);
    bar->setCount(4);
    // Not the index 1 that a new count selects, so a copy that only rebuilt its dots would fail
    // here.
    bar->setSelectIndex(3);
    bar->setOnClick([](engine::Node*, KQTouchEvent*) {});
    // Even with both arguments false the click handler goes along, unlike in KQSprite, where
    // callbacks need the first one.
    auto* copy = dynamic_cast<KQTrackBar*>(bar->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getCount(), 4);
    EXPECT_EQ(copy->getSelectedIndex(), 3);
    EXPECT_EQ(copy->getContentSize(), bar->getContentSize());
    EXPECT_EQ(copy->getChildrenCount(), 5u);
    EXPECT_EQ(copy->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(copy->isClickAble()) << "the callbacks are always copied";
}

}  // namespace

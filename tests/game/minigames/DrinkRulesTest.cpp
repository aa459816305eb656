// The drinks game's rules as tables: a juice's settings from the drinks table (and a row that is
// missing), the ice-cream pictures by scoops left, the friend of each level and the wait before
// the drink show.
#include "game/minigames/DrinkRules.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "tests/support/game/GameTest.h"

namespace {

/// The table as the booted game reads it.
using DrinkRulesTest = gametest::GameTest;

TEST_F(DrinkRulesTest, AJuiceReadsItsStepsAndThreeTargetsFromTheDrinksTable) {
    const JuiceSettings first = juiceSettings(1);
    EXPECT_EQ(first.steps, 20);
    EXPECT_EQ(first.targets[0].count, 10);
    EXPECT_EQ(first.targets[0].style, FruitStyle::Orange);
    EXPECT_EQ(first.targets[2].style, FruitStyle::Lime);
}

TEST_F(DrinkRulesTest, AJuiceTheTableLacksReadsAsNothingAndIsLogged) {
    const JuiceSettings missing = juiceSettings(6);
    EXPECT_EQ(missing.steps, 0);
    EXPECT_EQ(missing.targets[1].count, 0);
    EXPECT_EQ(missing.targets[1].style, FruitStyle::None);
    EXPECT_TRUE(engine::Log::contains("TQ : the drinks table has no row juice006:gameStep"));
    EXPECT_EQ(juiceFruitStyleKey(6, 2), "juice006:fruitStyle002");
    EXPECT_EQ(juiceFruitCountKey(2, 3), "juice002:fruitCount003");
}

TEST(DrinkRules, PicturesFriendsAndTheWaitBeforeTheShow) {
    EXPECT_EQ(juicePicture(3), "game/03_icecream/icecream003.png");
    struct Picture {
        int scoops;
        const char* file;
    };
    for (const Picture& p : {Picture{3, "game/03_icecream/icecreamShow/ice02_01.png"},
                             Picture{2, "game/03_icecream/icecreamShow/ice02_02.png"},
                             Picture{1, "game/03_icecream/icecreamShow/ice02_03.png"},
                             Picture{0, "game/03_icecream/icecreamShow/ice02_04.png"},
                             Picture{-1, "game/03_icecream/icecreamShow/ice02_04.png"}})
        EXPECT_EQ(icecreamShowPicture(2, p.scoops), p.file) << p.scoops << " scoops left";

    EXPECT_STREQ(drinkShowFriendSkeleton("5-1"), "noMainModel002");
    EXPECT_STREQ(drinkShowFriendSkeleton("5-2"), "noMainModel001");
    EXPECT_STREQ(drinkShowFriendSkeleton("5-3"), "noMainModel003");
    EXPECT_STREQ(drinkShowFriendSkeleton(""), "noMainModel002");

    EXPECT_FLOAT_EQ(drinkShowDelay(true, 0), 1.0f);
    EXPECT_FLOAT_EQ(drinkShowDelay(true, 4), 1.0f);
    EXPECT_FLOAT_EQ(drinkShowDelay(false, 1), 0.3f);
    EXPECT_FLOAT_EQ(drinkShowDelay(false, 2), 0.8f);
}

}  // namespace

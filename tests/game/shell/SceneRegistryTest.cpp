// The scene registry and the music of each scene.
#include "game/shell/PLoader.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Node.h"
#include "game/shell/SceneMusic.h"

namespace {

// Registers loaders under game numbers and looks them up again, then checks the music key of each
// number. Constructing a PLoader is what registers it, and the registry is static state shared by
// the tests, so the fixture resets it after each one. The tests compare lookups and run the async
// load functions but build no scene, which is why a create function returning null is enough.
engine::Node* noScene(void*) {
    return nullptr;
}

class SceneRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { PLoader::resetRegistry(); }
};

TEST_F(SceneRegistryTest, OnlyRegisteredNumbersHaveEntries) {
    // Every scene of the game is registered, and nothing else.
    const std::set<GameNumber> built = {kGameWelcome,  kGameMain,       kGameCloth,       kGameIcecream,
                                        kGameMusic,    kGameDressUp,    kGameShowGym,     kGameShowPark,
                                        kGameShowGame, kGameShowSchool, kGameShowEvening, kGameTalkOp};
    // The set holds at most 12 numbers and the loop tries 14, so lookups that must give null are
    // covered too.
    for (GameNumber number = 0; number <= 13; ++number)
        EXPECT_EQ(PLoader::getLoader(number) != nullptr, built.count(number) > 0) << number;
    // The temporary object is gone after this statement, yet the lookups below still find its
    // entry.
    PLoader(13, noScene, {});
    ASSERT_TRUE(PLoader::getLoader(13));
    EXPECT_EQ(PLoader::getLoader(13)->getGameNumber(), 13);
    EXPECT_FALSE(PLoader::getLoader(13)->getAsyncLoadSceneSelector());
}

TEST_F(SceneRegistryTest, TheFirstRegistrationOfANumberWins) {
    int firstLoads = 0, secondLoads = 0;
    // Without this the game's own entry would win and neither counter's function would be the
    // registered one.
    PLoader::unregisterLoader(5);  // the game's own scene 5
    PLoader(5, noScene, [&firstLoads] { ++firstLoads; });
    const PLoader later(5, noScene, [&secondLoads] { ++secondLoads; });
    PLoader::getLoader(5)->getAsyncLoadSceneSelector()();
    EXPECT_EQ(firstLoads, 1);
    EXPECT_EQ(secondLoads, 0);
    // The later object keeps its own functions.
    later.getAsyncLoadSceneSelector()();
    EXPECT_EQ(secondLoads, 1);
}

TEST_F(SceneRegistryTest, TestRegistrationsCanBeTakenBackOneByOneOrAllAtOnce) {
    PLoader(20, noScene, {});
    PLoader(21, noScene, {});
    PLoader::unregisterLoader(20);
    EXPECT_EQ(PLoader::getLoader(20), nullptr);
    EXPECT_TRUE(PLoader::getLoader(21));
    PLoader::resetRegistry();
    EXPECT_EQ(PLoader::getLoader(21), nullptr);
}

TEST(SceneMusicTest, EveryGameNumberHasItsMusic) {
    const char* const keys[] = {"BGM:001", "BGM:001", "BGM:001", "BGM:008", "BGM:007", "BGM:011", "BGM:002",
                                "BGM:004", "BGM:005", "BGM:006", "BGM:003", "BGM:010", "BGM:001", "BGM:001"};
    // The table is indexed by game number; a number outside it, such as -1, gets "BGM:001".
    for (GameNumber number = 0; number <= 13; ++number)
        EXPECT_EQ(gameBgMusicKey(number), keys[number]) << number;
    EXPECT_EQ(gameBgMusicKey(-1), "BGM:001");
}

}  // namespace

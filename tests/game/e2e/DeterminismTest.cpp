// The headless game plays the same again for the same touches: the files of each scene load in the
// same frames on every run, however fast the loading threads are that day, so each scene is built at
// the same virtual time and draws the same random numbers from the clock's seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KQUtils.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MapRoad.h"
#include "tests/support/game/MusicPlay.h"

namespace {

/// What one run of the road showed: each screen change with the virtual time it came at, the music
/// game's targets and the pictures of the first dance buttons it sent up.
struct RoadRecord {
    std::vector<std::pair<std::string, int64_t>> screens;
    std::vector<int> targets;
    std::vector<int> firstButtonPictures;
};

/// A quarter-size frame: nothing here reads pixels.
class DeterminismTest : public gametest::GameTest {
protected:
    DeterminismTest() : GameTest(true, engine::Size(192, 341)) {}

    void beforeLaunch() override { gametest::MapRoad::chaptersWon(1); }

    /// From the title screen through the skipped story onto the town map, into 2-1 through its
    /// reward dialog, the talk skipped and how-to-play closed, then 8 s of the music game.
    void playRoad(RoadRecord& record) {
        driver().setFrameObserver([&record] {
            const std::string screen = screenName();
            if (record.screens.empty() || record.screens.back().first != screen)
                record.screens.emplace_back(screen, KQUtils::millisecond());
        });
        gametest::MapRoad road(*this);
        ASSERT_TRUE(road.throughTheStoryToTheMap());
        ASSERT_TRUE(road.startLevel("2-1"));
        ASSERT_TRUE(runUntilScene(kGameMusic));
        gametest::MusicPlay music(*this);
        ASSERT_TRUE(music.openUntilTargets()) << "P005Music 2-1: the front talk and how to play";
        record.targets = gametest::MusicPlay::music()->getTargetPictures();
        std::vector<const KQSprite*> seen;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            runFrames(1);
            for (const engine::RefPtr<KQSprite>& button : gametest::MusicPlay::music()->getLiveDanceButtons())
                if (std::find(seen.begin(), seen.end(), button.get()) == seen.end()) {
                    seen.push_back(button.get());
                    record.firstButtonPictures.push_back(button->getTag());
                }
        }
        driver().setFrameObserver(nullptr);
    }
};

TEST_F(DeterminismTest, TheSameTouchesFromAFreshInstallBuildEachSceneAtTheSameTimeWithTheSameRandomTargets) {
    RoadRecord first;
    ASSERT_NO_FATAL_FAILURE(playRoad(first));
    ASSERT_FALSE(first.firstButtonPictures.empty()) << "P005Music 2-1: no dance button came up in 8 s";

    reinstall();
    RoadRecord second;
    ASSERT_NO_FATAL_FAILURE(playRoad(second));

    EXPECT_EQ(first.screens, second.screens) << "the screens came at other virtual times";
    EXPECT_EQ(first.targets, second.targets) << "P005Music 2-1: other targets";
    EXPECT_EQ(first.firstButtonPictures, second.firstButtonPictures) << "P005Music 2-1: other dance buttons";
}

}  // namespace

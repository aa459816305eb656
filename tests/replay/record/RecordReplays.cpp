// Writes the recorded replay scripts of tests/replay/: each road starts as the host starts the game
// (a fresh install with the script's saved values, the host's quarter-size frame), plays a written
// head (the screens reached by name), then a game's player (tests/support/game/) plays the level as
// a child would while every touch is recorded with the frames between touches. Where a game throws
// what it throws at random, the recorded script replays it exactly, since headless frames are
// deterministic. Not a test of its own: run it again when a game's road changes, e.g.
//   TZ=UTC FS_RESOURCES=resources FS_REPLAY_OUT=tests/replay build/asan/tests/replay/replay_recorder
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/DataAccess.h"
#include "host/ReplayRecorder.h"
#include "host/ReplayScript.h"
#include "tests/support/game/ClothPlay.h"
#include "tests/support/game/DrinksPlay.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MusicPlay.h"

namespace {

using SavedValues = std::vector<std::pair<std::string, std::string>>;

/// The saved values of a player who has won the first levels (of the 24) with three stars and seen
/// the map's and the story's first showings.
SavedValues levelsWon(int levels) {
    std::string stars;
    for (int level = 0; level < 24; ++level) stars += level < levels ? "3!" : "0!";
    return {{"playerGetStar001", stars}, {"isFirstShowTalkOp", "false"}, {"isFirstShowMainScene", "false"}};
}

/// From the title screen through the story, skipped, onto the town map, where a level's picture
/// opens its reward dialog and the dialog starts the level's game.
std::string toTheLevelsGame(const std::string& level, GameNumber game) {
    return "wait scene 1 within 400\n"
           "wait 60\n"
           "tap play\n"
           "wait scene 12 within 2000\n"
           "wait 66\n"
           "tap skipButton\n"
           "wait scene 2 within 2000\n"
           "wait 60\n"
           "tap levelImg" +
           level +
           "\n"
           "wait node archiveRewardFrame001 within 120\n"
           "wait 30\n"
           "tap archiveRewardFrame001\n"
           "wait scene " +
           std::to_string(game) + " within 2000\n";
}

class RecordReplays : public gametest::GameTest {
protected:
    /// The host's replay frame (tests/replay/RunReplay.cmake); launched by each road itself.
    RecordReplays() : GameTest(false, engine::Size(192, 341)) {}

    /// The launch with the saved values in the store, its first frame recorded.
    void start(const SavedValues& saved) {
        for (const auto& [key, value] : saved) {
            store().setStringForKey(key, value);
            _script += "# saved: " + key + "=" + value + "\n";
        }
        driver().setRecorder(&_recorder);
        launch();
        driver().setRecorder(nullptr);
    }

    /// Steps played as written and kept in the script as they stand.
    void playAsWritten(const std::string& steps) {
        std::vector<ReplayStep> parsed;
        std::string error;
        ASSERT_TRUE(parseReplayScript(steps, parsed, error)) << error;
        ASSERT_TRUE(runReplayScript(parsed, driver(), error)) << error;
        _recorder.verbatim(steps);
    }

    /// What follows is recorded, under a comment saying what it is.
    void record(const std::string& what) {
        _recorder.comment(what);
        driver().setRecorder(&_recorder);
    }

    /// The script written as file into FS_REPLAY_OUT (the working folder when unset), under its
    /// description and the scene changes it must print.
    void write(const std::string& file, const std::string& description,
               const std::vector<std::string>& scenes) {
        driver().setRecorder(nullptr);
        ASSERT_TRUE(_recorder.unrecorded().empty()) << _recorder.unrecorded().front();
        const char* folder = std::getenv("FS_REPLAY_OUT");
        const std::string path = std::string(folder ? folder : ".") + "/" + file;
        std::ofstream out(path);
        ASSERT_TRUE(out) << "cannot write " << path;
        out << description;
        for (const std::string& scene : scenes) out << "# expect: scene: " << scene << "\n";
        out << _script << _recorder.script();
        std::printf("wrote %s\n", path.c_str());
    }

    /// From the game-end dialog's start: a tap for each reward of the reveal on game, then the town
    /// map, where the level's three stars are saved and shown (the last step written as it stands).
    void rewardsToTheMap(engine::Node* game, const std::string& level) {
        ASSERT_TRUE(tapThroughRewardReveal(game, static_cast<int>(g_showRewardThingVector.size())));
        driver().setRecorder(nullptr);
        ASSERT_EQ(DataAccess::getSavedStarCountByLevelString(1, level), 3) << level;
        ASSERT_NO_FATAL_FAILURE(
            playAsWritten("# The town map shows the level's three stars.\n"
                          "wait node mainStar" +
                          level + "-003 within 120\n"));
    }

    /// The scene changes of a road from the title screen to a level's game and back to the map.
    static std::vector<std::string> roadThrough(const std::string& game) {
        return {"P001Welcome (1)", "P012TalkOp (12)", "P002Main (2)", game, "P002Main (2)"};
    }

private:
    std::string _script;
    ReplayRecorder _recorder;
};

TEST_F(RecordReplays, MusicLevel2_1WonWithThreeStars) {
    ASSERT_NO_FATAL_FAILURE(start(levelsWon(3)));
    ASSERT_NO_FATAL_FAILURE(playAsWritten(toTheLevelsGame("2-1", kGameMusic)));
    gametest::MusicPlay music(*this);
    record("The front talk skipped, how to play closed, each target's button tapped at its top");
    ASSERT_TRUE(music.openUntilTargets()) << "P005Music 2-1: the front talk and how to play";
    ASSERT_TRUE(music.tapTargetsAtTheTop(3, 70)) << "P005Music 2-1: three stars";
    record("The dance, the back talk skipped, the game-end dialog's start, a tap for each reward");
    ASSERT_TRUE(runUntil([] { return gametest::MusicPlay::talk() != nullptr; }, "the back talk", 60 * 70));
    ASSERT_TRUE(music.skipTalk()) << "P005Music 2-1: the back talk";
    ASSERT_TRUE(music.runUntilEndDialog(120));
    ASSERT_TRUE(music.tapPoppedIn("start")) << "P005Music 2-1: the game-end dialog";
    ASSERT_NO_FATAL_FAILURE(rewardsToTheMap(gametest::MusicPlay::music(), "2-1"));
    write("music_2_1_won.txt",
          "# The music game's first level from the town map's level dialog, won with three stars (a\n"
          "# recorded road: tests/replay/record/RecordReplays.cpp writes it again), the dance, the back\n"
          "# talk, the game-end dialog and the rewards, back to the map.\n",
          roadThrough("P005Music (5)"));
}

TEST_F(RecordReplays, ClothLevel6_1WonWithThreeStars) {
    using gametest::ClothPlay;
    ASSERT_NO_FATAL_FAILURE(start(levelsWon(15)));
    ASSERT_NO_FATAL_FAILURE(playAsWritten(toTheLevelsGame("6-1", kGameCloth)));
    ClothPlay cloth(*this);
    record("The front talk skipped, the middle cloth chosen, its pieces cut");
    ASSERT_TRUE(cloth.reachCutting(2)) << "P003Cloth 6-1: the front talk and the choice";
    const int chosen = ClothPlay::cloth()->chosenCloth;
    ASSERT_TRUE(cloth.cutThePieces()) << "P003Cloth 6-1: the cutting";
    record("Its dots sewn, the cloth dyed, its bow-knot put on");
    ASSERT_TRUE(cloth.sewTheDots()) << "P003Cloth 6-1: the sewing";
    ASSERT_TRUE(cloth.dyeTheCloth()) << "P003Cloth 6-1: the dyeing";
    ASSERT_TRUE(cloth.placeBowknot(chosen)) << "P003Cloth 6-1: the bow-knot";
    ASSERT_EQ(ClothPlay::cloth()->getStarCount(), 3) << "P003Cloth 6-1: the stars";
    record(
        "The show to its snapshot, next, the back talk skipped, the game-end dialog's start, a tap "
        "for each reward");
    ASSERT_TRUE(cloth.watchTheShow()) << "P003Cloth 6-1: the show";
    ASSERT_TRUE(cloth.closeSnapshotAndTapNext()) << "P003Cloth 6-1: the show's snapshot and next";
    ASSERT_TRUE(cloth.skipEndTalk()) << "P003Cloth 6-1: the back talk";
    ASSERT_TRUE(cloth.tapEndButton("start")) << "P003Cloth 6-1: the game-end dialog";
    ASSERT_NO_FATAL_FAILURE(rewardsToTheMap(ClothPlay::cloth(), "6-1"));
    write("cloth_6_1_won.txt",
          "# The cloth game's first level from the town map's level dialog, the middle cloth made with\n"
          "# three stars (a recorded road: tests/replay/record/RecordReplays.cpp writes it again), the\n"
          "# show, the back talk, the game-end dialog and the rewards, back to the map.\n",
          roadThrough("P003Cloth (3)"));
}

TEST_F(RecordReplays, IcecreamLevel5_1WonWithThreeStars) {
    using gametest::DrinksPlay;
    ASSERT_NO_FATAL_FAILURE(start(levelsWon(12)));
    ASSERT_NO_FATAL_FAILURE(playAsWritten(toTheLevelsGame("5-1", kGameIcecream)));
    DrinksPlay drinks(*this);
    record(
        "The front talk skipped, the first juice chosen, how to play closed; then swaps of the "
        "fruits the juice wants until the board ends");
    ASSERT_TRUE(drinks.openUntilBoard(1)) << "P004Icecream 5-1: the front talk, the juice, how to play";
    ASSERT_GT(drinks.playBoardToTheEnd(), 0) << "P004Icecream 5-1: the board";
    ASSERT_EQ(DrinksPlay::targetsMet(), 3) << "P004Icecream 5-1: the juice's targets";
    record(
        "Three scoops for each, the back talk skipped, the game-end dialog's start, a tap for each "
        "reward");
    ASSERT_TRUE(drinks.feedTheIceCreams()) << "P004Icecream 5-1: the ice creams";
    ASSERT_TRUE(drinks.skipBackTalk()) << "P004Icecream 5-1: the back talk";
    ASSERT_TRUE(drinks.tapPoppedIn("start")) << "P004Icecream 5-1: the game-end dialog";
    ASSERT_NO_FATAL_FAILURE(rewardsToTheMap(DrinksPlay::drinks(), "5-1"));
    write("icecream_5_1_won.txt",
          "# The ice-cream game's first level from the town map's level dialog, the juice's board won\n"
          "# with three stars (a recorded road: tests/replay/record/RecordReplays.cpp writes it again),\n"
          "# the ice creams fed, the back talk, the game-end dialog and the rewards, back to the map.\n",
          roadThrough("P004Icecream (4)"));
}

}  // namespace

#pragma once

#include <string>

#include "game/dialogue/P012.h"
#include "game/minigames/P002.h"
#include "game/shell/DataAccess.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// The road of a later start onto the town map, for a test of any game fixture.
class MapRoad {
public:
    explicit MapRoad(GameTest& game) : _game(game) {}

    /// The store of a player who has won the first chapters (1 to 8) with three stars each and seen
    /// the map's and the story's first showings: the map opens on the chapter after them.
    static void chaptersWon(int chapters) {
        for (int chapter = 1; chapter <= chapters; ++chapter)
            for (int level = 1; level <= 3; ++level)
                DataAccess::savedPlayerArchiveStar(1, std::to_string(chapter) + "-" + std::to_string(level),
                                                   3);
        GameTest::store().setBoolForKey(P002::kFirstShowKey, false);
        GameTest::store().setBoolForKey(P012::kFirstShowKey, false);
    }

    /// From the title screen by its play button through the story, skipped, onto the town map.
    bool throughTheStoryToTheMap() {
        if (!_game.runUntilScene(kGameWelcome)) return false;
        _game.runFor(1.0);
        if (!_game.tap("play") || !_game.runUntilScene(kGameTalkOp)) return false;
        _game.runFor(1.1);
        if (!_game.tap("skipButton") || !_game.runUntilScene(kGameMain)) return false;
        _game.runFor(1.0);
        return true;
    }

    /// On the map: the level's picture tapped, its reward dialog started.
    bool startLevel(const std::string& level) {
        if (!_game.tap("levelImg" + level)) return false;
        if (!_game.runUntilShown("archiveRewardFrame001", 60)) {
            ADD_FAILURE() << "P002Main: no reward dialog of " << level;
            return false;
        }
        _game.runFor(0.5);
        return _game.tap("archiveRewardFrame001");
    }

private:
    GameTest& _game;
};

}  // namespace gametest

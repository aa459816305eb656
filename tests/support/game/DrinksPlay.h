#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/minigames/DrinkRules.h"
#include "game/minigames/FruitBoard.h"
#include "game/minigames/P004.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// The ice-cream game played as a child plays it, in a test of any game fixture: the front talk
/// skipped, a juice chosen, the how-to-play dialog closed, fruits dragged on the board as it stands
/// (the board and its targets read to choose a swap), the ice creams fed to the two at the table,
/// the back talk skipped and the game-end dialog's buttons tapped once they have popped in.
class DrinksPlay {
public:
    explicit DrinksPlay(GameTest& game) : _game(game) {}

    /// The running ice-cream game, or null.
    static P004* drinks() { return GameTest::runningLayer<P004>(); }

    static std::string juiceName(int juice) { return "juice00" + std::to_string(juice); }
    static std::string cellName(FruitCell cell) { return fruitPlaceholderName(cell.row, cell.column); }

    /// Whether the board has fruits and every one of them is enabled.
    static bool fruitsTakeTouches() {
        P004* game = drinks();
        if (!game || game->allFruits.empty()) return false;
        for (const auto& fruit : game->allFruits)
            if (!fruit->isEnabled()) return false;
        return true;
    }

    /// The targets met on the board so far.
    static int targetsMet() {
        P004* game = drinks();
        int met = 0;
        for (size_t i = 0; i < game->targetFruitCounts.size() && i < game->gotFruitCounts.size(); ++i)
            met += game->gotFruitCounts[i] >= game->targetFruitCounts[i];
        return met;
    }

    /// Whether both ice creams of the show are there and take touches.
    static bool icecreamsTakeTouches() {
        P004* game = drinks();
        if (!game || game->showIcecreams.size() != 2) return false;
        for (const auto& icecream : game->showIcecreams)
            if (!icecream->isEnabled()) return false;
        return true;
    }

    /// The level's game built through the loading scene, as the level dialog's start goes there.
    bool enterLevel(const std::string& level) {
        g_playerLevelString = level;
        Loading::gotoScene(kGameIcecream, nullptr, false);
        return _game.runUntilScene(kGameIcecream);
    }

    /// The front talk's skip button, then the talk's closing: the juices come.
    bool skipTalk() {
        if (!_game.runUntilShown("skipButton")) return false;
        if (!_game.tap("skipButton")) return false;
        return _game.runUntilShown("juice001");
    }

    /// From the front talk to the board taking touches: the talk skipped, the juice picked (juice 1 is
    /// chosen already: one tap; another juice: two), the how-to-play dialog closed by "off". Then
    /// frames until the fruits have spun in and the choice is gone (with its selection particle, whose
    /// draws of the shared random generator would otherwise depend on how long the talk took).
    bool openUntilBoard(int juice = 1) {
        if (!skipTalk()) return false;
        const std::string name = juiceName(juice);
        if (!_game.tap(name)) return false;
        if (juice != 1 && !_game.tap(name)) return false;
        if (!_game.runUntilShown("off") || !_game.tap("off")) return false;
        return _game.runUntil(
            [] { return drinks() && fruitsTakeTouches() && !GameTest::findNode("juice001"); },
            "the fruits taking touches", 300);
    }

    /// A finger put on the fruit of cell and slid 60 points toward way's neighbour.
    void dragFruit(FruitCell cell, MoveWay way) {
        const engine::Vec2 from = _game.touchPoint(cellName(cell));
        engine::Vec2 to = from;
        if (way == MoveWay::Left) to.x -= 60;
        if (way == MoveWay::Right) to.x += 60;
        if (way == MoveWay::Up) to.y += 60;
        if (way == MoveWay::Down) to.y -= 60;
        _game.driver().drag({from, to});
    }

    /// A tap on the fruit of cell.
    void tapFruit(FruitCell cell) { _game.tap(_game.touchPoint(cellName(cell))); }

    /// The swap a child who looks for the targets makes on board: of the swaps that line fruits up,
    /// the one whose lines take the most fruits still wanted (a target's fruits counted up to what it
    /// still needs), the lowest on the board among equals (its fall may line up more). None on a dead
    /// board.
    static std::optional<FruitMove> chooseMove(const FruitBoard& board) {
        P004* game = drinks();
        std::optional<FruitMove> chosen;
        int best = -1;
        for (const FruitCell& cell : board.cells()) {
            for (MoveWay way : {MoveWay::Up, MoveWay::Down, MoveWay::Left, MoveWay::Right}) {
                const FruitCell other = neighbourCell(cell, way);
                if (board.kindAt(cell) == FruitStyle::None || board.kindAt(other) == FruitStyle::None)
                    continue;
                FruitBoard swapped = board;
                swapped.exchange(cell, other);
                const std::vector<FruitCell> lined = swapped.cellsInLines();
                if (lined.empty()) continue;
                int wanted = 0;
                for (size_t i = 0; i < game->targetFruitStyles.size(); ++i) {
                    const int inLines =
                        static_cast<int>(std::count_if(lined.begin(), lined.end(), [&](FruitCell at) {
                            return swapped.kindAt(at) == game->targetFruitStyles[i];
                        }));
                    wanted +=
                        std::min(inLines, std::max(0, game->targetFruitCounts[i] - game->gotFruitCounts[i]));
                }
                if (wanted > best || (wanted == best && cell.row > chosen->cell.row)) {
                    best = wanted;
                    chosen = FruitMove{cell, way};
                }
            }
        }
        return chosen;
    }

    /// Plays the board until the game has finished (the drink show begins): whenever the board takes
    /// touches, the chosen swap, at most maxMoves of them; each spends a step. A swap's chain of waves
    /// can run many seconds (0.7 s a wave) before the board takes touches or the show begins. The moves
    /// made, or -1 after a failure.
    int playBoardToTheEnd(int maxMoves = 40) {
        int moves = 0;
        while (!drinks()->isDrinkShowStarted() && moves < maxMoves) {
            if (!_game.runUntil(
                    [] {
                        return drinks()->isDrinkShowStarted() ||
                               (fruitsTakeTouches() && !drinks()->isBoardBusy());
                    },
                    "P004Icecream: the board taking touches", 1200)) {
                ADD_FAILURE() << "P004Icecream: the board stays busy ("
                              << (drinks()->isBoardBusy() ? "a swap" : "no swap") << " running, "
                              << drinks()->stepCount << " steps left, " << targetsMet() << " targets met)";
                return -1;
            }
            if (drinks()->isDrinkShowStarted()) break;
            const std::optional<FruitMove> chosen = chooseMove(drinks()->currentFruitBoard());
            if (!chosen) {
                ADD_FAILURE() << "P004Icecream: a settled board without a move";
                return -1;
            }
            const int steps = drinks()->stepCount;
            dragFruit(chosen->cell, chosen->way);
            _game.runFor(0.3);
            EXPECT_EQ(drinks()->stepCount, steps - 1)
                << "P004Icecream: the swap of " << cellName(chosen->cell) << " spends a step";
            ++moves;
        }
        return moves;
    }

    /// In the drink show, once the ice creams take touches: three scoops of each, the girl's to her
    /// mouth and the other to the mouth of the friend at the table. Whether both are eaten up.
    bool feedTheIceCreams() {
        if (!_game.runUntil([] { return icecreamsTakeTouches(); },
                            "P004Icecream: the ice creams taking touches", 240))
            return false;
        std::string friendMouth;
        for (const char* number : {"001", "002", "003"})
            if (GameTest::isShown(std::string("noMainModel") + number))
                friendMouth = std::string("noMainModelMouth") + number;
        if (friendMouth.empty()) {
            ADD_FAILURE() << "P004Icecream: no friend at the table";
            return false;
        }
        for (const std::string& mouth : {std::string("mainModelMouth"), friendMouth}) {
            const char* place = mouth == "mainModelMouth" ? "mainIcecream" : "noMainIcecream";
            for (int scoop = 0; scoop < 3; ++scoop) {
                if (!_game.dragTo(place, mouth)) return false;
                _game.runFor(0.55);
            }
        }
        return drinks()->icecreamEaten[0] && drinks()->icecreamEaten[1];
    }

    /// The back talk's skip button, once the talk shows it.
    bool skipBackTalk() { return _game.runUntilShown("skipButton", 300) && _game.tap("skipButton"); }

    /// Taps a button of the game-end dialog once it has popped in.
    bool tapPoppedIn(const char* name) { return _game.tapPoppedIn(name); }

private:
    GameTest& _game;
};

}  // namespace gametest

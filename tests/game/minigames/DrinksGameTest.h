#pragma once

// The ice-cream game played as a child plays it: the level reached through the loading scene, the
// front talk skipped, a juice chosen, the how-to-play dialog closed, fruits dragged and tapped on the
// board (found through their cells' placeholders), ice creams fed in the show.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/minigames/DrinkRules.h"
#include "game/minigames/FruitBoard.h"
#include "game/minigames/P004.h"
#include "game/minigames/TQFruitSprite.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "tests/game/minigames/DrawnFruitBoard.h"
#include "tests/support/game/GameTest.h"

namespace drinkstest {

using fruitboardtest::Rows;

/// Kinds laid out on the pack's board of 7 x 6 cells. Dragging (6, 3) down (or (7, 3) up, or tapping
/// both) lines up three of kind 3 in the bottom row; nothing else lines up afterwards, and dragging
/// (5, 5) right stays a possible move.
const Rows kOneLineBoard = {"123451", "234512", "345124", "451234", "512345", "123451", "334512"};
/// Dragging (5, 2) left lines up column 1's bottom three; the fall makes the bottom row's left three
/// a line, and the next fall the bottom row's middle three.
const Rows kThreeWaveBoard = {"524135", "431254", "543412", "152351", "433524", "322141", "311254"};
/// The seed the tests give the shared generator before a move, so that every run refills with the
/// same kinds: with it no new fruit lines up on the boards above, and the refill leaves the board of
/// two rows without a move.
constexpr uint32_t kRefillSeed = 3;

/// An empty scene on the scene base in another scene's place.
template <GameNumber Number>
class StandInScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// The game booted with an empty scene in the welcome scene's place (the splash leads there) and a
/// town map that counts its arrivals; every test starts from there with enterLevel.
class DrinksGameTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<StandInScene<kGameWelcome>>);
        if (!standInMap) return;
        registerScene(kGameMain, [this](void* parameter) {
            ++mapArrivals;
            return PBase::createSceneNode<StandInScene<kGameMain>>(parameter);
        });
    }

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The running ice-cream scene, or null.
    static P004* game() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* scene = dynamic_cast<P004*>(child)) return scene;
        }
        return nullptr;
    }

    /// The level's game through the loading scene, as the level dialog's start button goes there.
    bool enterLevel(const std::string& level) {
        g_playerLevelString = level;
        Loading::gotoScene(kGameIcecream, nullptr, false);
        return runUntilScene(kGameIcecream);
    }

    /// The front talk's skip button, then the talk's closing.
    bool skipTalk() {
        if (!runUntilShown("skipButton")) return false;
        if (!tap("skipButton")) return false;
        return runUntilShown("juice001");
    }

    /// Enters the level, skips the talk, picks the juice (twice tapped) and closes the how-to-play
    /// dialog; then waits until the fruits have spun in and take touches and the choice is gone (with
    /// its selection particle, whose draws of the shared random generator would otherwise depend on
    /// how long the talk took to come up).
    bool playToBoard(const std::string& level = "5-1", int juice = 1) {
        if (!enterLevel(level) || !skipTalk()) return false;
        const std::string name = juiceName(juice);
        if (!tap(name)) return false;
        if (juice != 1 && !tap(name)) return false;
        if (!runUntilShown("off") || !tap("off")) return false;
        return runUntil([] { return game() && fruitsTakeTouches() && !findNode("juice001"); },
                        "the fruits taking touches", 300);
    }

    static std::string juiceName(int juice) { return "juice00" + std::to_string(juice); }

    /// Whether every fruit of the board is enabled.
    static bool fruitsTakeTouches() {
        P004* scene = game();
        if (!scene || scene->allFruits.empty()) return false;
        for (const auto& fruit : scene->allFruits) {
            if (!fruit->isEnabled()) return false;
        }
        return true;
    }

    static std::string cellName(FruitCell cell) { return fruitPlaceholderName(cell.row, cell.column); }

    /// A finger put on the fruit of cell and slid 60 points toward way's neighbour.
    bool dragFruit(FruitCell cell, MoveWay way) {
        const engine::Vec2 from = touchPoint(cellName(cell));
        engine::Vec2 to = from;
        if (way == MoveWay::Left) to.x -= 60;
        if (way == MoveWay::Right) to.x += 60;
        if (way == MoveWay::Up) to.y += 60;
        if (way == MoveWay::Down) to.y -= 60;
        driver().drag({from, to});
        return true;
    }

    /// Plays the board of juice as a child would until it has finished: whenever the board takes
    /// touches, a move that lines up a kind still wanted (or else the first possible move), at most
    /// maxMoves of them; each spends a step. The moves made, or -1 after a failure.
    int playBoardToTheEnd(int juice, int maxMoves = 40) {
        const JuiceSettings settings = juiceSettings(juice);
        int moves = 0;
        while (!game()->isDrinkShowStarted() && moves < maxMoves) {
            if (!runUntil(
                    [] {
                        return game()->isDrinkShowStarted() ||
                               (fruitsTakeTouches() && !game()->isBoardBusy());
                    },
                    "the board taking touches", 300))
                return -1;
            if (game()->isDrinkShowStarted()) break;
            const FruitBoard now = board();
            std::optional<FruitMove> chosen;
            for (const FruitCell& cell : now.cells()) {
                for (MoveWay way : {MoveWay::Up, MoveWay::Down, MoveWay::Left, MoveWay::Right}) {
                    if (chosen || !now.swapMakesLine(cell, way)) continue;
                    for (size_t i = 0; i < settings.targets.size(); ++i) {
                        if (now.kindAt(cell) == settings.targets[i].style &&
                            game()->gotFruitCounts[i] < settings.targets[i].count)
                            chosen = FruitMove{cell, way};
                    }
                }
            }
            if (!chosen) chosen = now.findPossibleMove(game()->fruitCellsInOrder());
            if (!chosen) {
                ADD_FAILURE() << "a settled board without a move: " << testing::PrintToString(drawnBoard());
                return -1;
            }
            const int steps = game()->stepCount;
            dragFruit(chosen->cell, chosen->way);
            runFor(0.3);
            EXPECT_EQ(game()->stepCount, steps - 1) << "every move the rules call valid spends a step";
            ++moves;
        }
        return moves;
    }

    /// The targets of juice met on the board so far.
    static int targetsMet(int juice) {
        const JuiceSettings settings = juiceSettings(juice);
        int met = 0;
        for (size_t i = 0; i < settings.targets.size(); ++i)
            met += game()->gotFruitCounts[i] >= settings.targets[i].count;
        return met;
    }

    /// A tap on the fruit of cell.
    void tapFruit(FruitCell cell) { tap(touchPoint(cellName(cell))); }

    /// The board's kinds as the rules read them.
    static FruitBoard board() { return game()->currentFruitBoard(); }
    static Rows drawnBoard() { return fruitboardtest::drawing(board()); }

    /// Lays the kinds of a drawn board onto the fruits (pictures included): the board the test plays.
    static void layOut(const Rows& rows) {
        P004* scene = game();
        for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
            for (int column = 1; column <= static_cast<int>(rows[static_cast<size_t>(row - 1)].size());
                 ++column) {
                const char mark = rows[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
                TQFruitSprite* fruit = scene->getFruiteSprite(row, column);
                if (!fruit || mark < '1' || mark > '5') continue;
                fruit->setSpriteFruitStyle(fruitStyleFromInt(mark - '0'));
                fruit->loadSpriteTexture(fruitImageFile(fruitStyleFromInt(mark - '0')).c_str(), false, true);
            }
        }
    }

    /// A board layout of the cells the mask marks ('o' a cell, '#' none; 100 points apart from the
    /// upper left) in place of the pack's "game/json/drink.json": a folder of the test's is searched
    /// first. Called before the level is entered.
    void useBoardLayout(const Rows& mask) {
        std::string children;
        for (size_t row = 0; row < mask.size(); ++row) {
            for (size_t column = 0; column < mask[row].size(); ++column) {
                if (mask[row][column] != 'o') continue;
                if (!children.empty()) children += ",";
                children += R"({"ctype": "SpriteObjectData", "Name": ")" +
                            fruitPlaceholderName(static_cast<int>(row) + 1, static_cast<int>(column) + 1) +
                            R"(", "Position": {"X": )" + std::to_string(134 + 100 * column) + R"(, "Y": )" +
                            std::to_string(930 - 100 * static_cast<int>(row)) +
                            R"(}, "FileData": {"Type": "Normal", "Path": "game/03_icecream/Batching001.png"},
                              "Children": []})";
            }
        }
        const std::string text = R"({"Content": {"Content": {"ObjectData": {"ctype": "LayerObjectData",
            "Name": "drink", "Size": {"X": 768, "Y": 1363}, "Children": [)" +
                                 children + "]}}}}";
        engine::FileUtils& files = engine::FileUtils::instance();
        files.addSearchPath(writablePath(), true);
        files.createDirectory(writablePath() + "game/json");
        ASSERT_TRUE(files.writeStringToFile(text, writablePath() + P004::kBoardFile));
    }

    /// The audio id the sound key last started; -1 before its first play (ids only grow).
    static int soundId(const char* key) {
        const auto* record = Common::sound.findConParam(key);
        return record ? record->effectId : -1;
    }

    /// Records, frame by frame, which of the keys start playing.
    class SoundWatch {
    public:
        SoundWatch(GameDriver& driver, std::vector<std::string> keys)
            : _driver(driver), _keys(std::move(keys)) {
            for (const std::string& key : _keys) _last[key] = soundId(key.c_str());
            _driver.setFrameObserver([this] { poll(); });
        }
        ~SoundWatch() { _driver.setFrameObserver({}); }
        SoundWatch(const SoundWatch&) = delete;
        SoundWatch& operator=(const SoundWatch&) = delete;

        /// The keys in the order they started.
        const std::vector<std::string>& played() {
            poll();
            return _played;
        }

    private:
        void poll() {
            for (const std::string& key : _keys) {
                const int id = soundId(key.c_str());
                if (id != _last[key]) _played.push_back(key);
                _last[key] = id;
            }
        }

        GameDriver& _driver;
        std::vector<std::string> _keys;
        std::map<std::string, int> _last;
        std::vector<std::string> _played;
    };

    /// False: the game's own town map in place of the empty scene counting arrivals.
    bool standInMap = true;
    int mapArrivals = 0;
};

}  // namespace drinkstest

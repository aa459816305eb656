#pragma once

// The ice-cream game's tests: the game reached through the loading scene from an empty welcome scene
// and played by the shared player (tests/support/game/DrinksPlay.h); drawn boards laid onto the
// fruits, a board layout of the test's own, and the sounds the game starts.
#include <functional>
#include <map>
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
#include "tests/support/game/DrinksPlay.h"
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

    // The game played as a child plays it (tests/support/game/DrinksPlay.h).
    static P004* game() { return gametest::DrinksPlay::drinks(); }
    bool enterLevel(const std::string& level) { return play.enterLevel(level); }
    bool skipTalk() { return play.skipTalk(); }
    static std::string juiceName(int juice) { return gametest::DrinksPlay::juiceName(juice); }
    static std::string cellName(FruitCell cell) { return gametest::DrinksPlay::cellName(cell); }
    static bool fruitsTakeTouches() { return gametest::DrinksPlay::fruitsTakeTouches(); }
    void dragFruit(FruitCell cell, MoveWay way) { play.dragFruit(cell, way); }
    void tapFruit(FruitCell cell) { play.tapFruit(cell); }
    int playBoardToTheEnd() { return play.playBoardToTheEnd(); }
    static int targetsMet() { return gametest::DrinksPlay::targetsMet(); }

    /// Enters the level and plays to the board taking touches with juice chosen.
    bool playToBoard(const std::string& level = "5-1", int juice = 1) {
        return enterLevel(level) && play.openUntilBoard(juice);
    }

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

    gametest::DrinksPlay play{*this};
    /// False: the game's own town map in place of the empty scene counting arrivals.
    bool standInMap = true;
    int mapArrivals = 0;
};

}  // namespace drinkstest

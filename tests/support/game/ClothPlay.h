#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P003.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/Loading.h"
#include "game/shell/ProgressBarLayer.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// The cloth game played as a child plays it, in a test of any game fixture: the front talk skipped,
/// a cloth of the choice dialog confirmed, its four pieces cut with the scissors, its eight dots sewn
/// with the needle, the cloth painted with its dye, its bow-knot put on its prompt, the show watched
/// to its snapshot, next, the back talk skipped and the game-end dialog's start. The tools are held
/// by one finger that moves at most GameDriver::kDragStep points a frame, as a hand does.
///
///   ClothPlay cloth(game);
///   cloth.reachCutting();                 // after the level dialog's start
///   cloth.cutThePieces();
///   cloth.sewTheDots();
///   cloth.dyeTheCloth();
///   cloth.placeBowknot(ClothPlay::cloth()->chosenCloth);
///   cloth.watchTheShow();
///   cloth.closeSnapshotAndTapNext();
///   cloth.skipEndTalk();
///   cloth.tapEndButton("start");
class ClothPlay {
public:
    explicit ClothPlay(GameTest& game) : _game(game) {}

    /// The blade's tip of the scissors, the needle's tip and the tip of a dye or the brush, from the
    /// finger.
    static inline const engine::Vec2 kScissorTip{-76, 92};
    static inline const engine::Vec2 kNeedleTip{-62, 66};
    static inline const engine::Vec2 kDyeTip{-64, 71};

    // ---- The game

    /// The running cloth game, or null.
    static P003* cloth() { return GameTest::runningLayer<P003>(); }

    /// The talk on the game, or null.
    static PeopleTalkLayer* talk() { return PeopleTalkLayer::findOn(cloth()); }

    /// The game-end dialog on the game, or null.
    static GameEndDialog* gameEnd() {
        P003* game = cloth();
        if (!game) return nullptr;
        for (engine::Node* child : game->getChildren())
            if (auto* dialog = dynamic_cast<GameEndDialog*>(child)) return dialog;
        return nullptr;
    }

    /// The cloth game of level, entered through the loading scene as the level dialog enters it; null
    /// (with a failure) when it does not come.
    P003* enterLevel(const std::string& level) {
        g_playerLevelString = level;
        engine::WeakPtr<P003> previous(cloth());
        Loading::gotoScene(kGameCloth, nullptr, false);
        return arrivesAtNewCloth(previous) ? cloth() : nullptr;
    }
    /// Runs until a cloth game other than previous runs.
    bool arrivesAtNewCloth(const engine::WeakPtr<P003>& previous) {
        return _game.runUntil(
            [&previous] {
                return GameTest::runningGameNumber() == kGameCloth && cloth() && cloth() != previous.get();
            },
            "a new cloth game");
    }

    // ---- The front talk and the choice

    /// Skips the opening talk once it shows and waits for the choice dialog.
    bool skipOpeningTalk() {
        if (!_game.runUntilShown("skipButton")) return false;
        if (!_game.tap("skipButton")) return false;
        return _game.runUntilShown("cloth_thumButton02", 200);
    }

    /// Confirms the cloth of button n (selecting it first when it is not the selected one) and waits
    /// through the presentation until cutting has started.
    bool chooseCloth(int n) {
        const std::string button = "cloth_thumButton0" + std::to_string(n);
        if (n != 2) {
            if (!_game.tap(button)) return false;
            _game.runFor(0.6);
        }
        if (!_game.tap(button)) return false;
        return _game.runUntil(
            [] {
                return !GameTest::isShown("cloth_thumButton02") && !GameTest::isShown("cloth_thumButton01") &&
                       !GameTest::isShown("cloth_thumButton03") && cloth() && cloth()->progressBar &&
                       cloth()->progressBar->getRemainingTime() < cloth()->progressBar->getTotalTime();
            },
            "cutting to start");
    }

    /// The talk skipped and cloth n chosen; the scissors are in their place.
    bool reachCutting(int n = 2) {
        if (!skipOpeningTalk() || !chooseCloth(n)) return false;
        _game.runFor(1.0);
        return true;
    }

    // ---- A finger held down

    void press(engine::Vec2 at) {
        _finger = at;
        _game.driver().input().touchBegan(GameDriver::kTouchId, at);
        _game.runFrames(1);
    }
    /// Moves the held finger to a point in steps of at most GameDriver::kDragStep a frame.
    void moveTo(engine::Vec2 to) {
        const int steps =
            std::max(1, static_cast<int>(std::ceil(_finger.distance(to) / GameDriver::kDragStep)));
        const engine::Vec2 from = _finger;
        for (int step = 1; step <= steps; ++step) {
            _finger = from + (to - from) * (static_cast<float>(step) / steps);
            _game.driver().input().touchMoved(GameDriver::kTouchId, _finger);
            _game.runFrames(1);
        }
    }
    /// Moves the held finger to a point in one move, then a frame.
    void jumpTo(engine::Vec2 to) {
        _finger = to;
        _game.driver().input().touchMoved(GameDriver::kTouchId, _finger);
        _game.runFrames(1);
    }
    /// Moves the held finger a little to and fro for seconds, so that moves keep coming.
    void hold(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            const engine::Vec2 at = _finger + engine::Vec2(frame % 2 ? 1.0f : -1.0f, 0);
            _game.driver().input().touchMoved(GameDriver::kTouchId, at);
            _game.runFrames(1);
        }
    }
    void lift() {
        _game.driver().input().touchEnded(GameDriver::kTouchId, _finger);
        _game.runFrames(1);
    }
    /// Where the held finger is.
    engine::Vec2 finger() const { return _finger; }

    // ---- Cutting

    /// The world middle of piece i's check area.
    engine::Vec2 checkArea(int i) { return _game.touchPoint("cutCheckLayer00" + std::to_string(i)); }

    /// Picks the scissors up and brings their tip to the middle of the cloth, past no piece.
    bool takeScissors() {
        if (!GameTest::isShown("scissorsButton")) {
            ADD_FAILURE() << "P003Cloth: no scissors to take";
            return false;
        }
        press(_game.touchPoint("scissorsButton"));
        moveTo(engine::Vec2(680, 300) - kScissorTip);
        moveTo(engine::Vec2(680, 640) - kScissorTip);
        moveTo(engine::Vec2(384, 640) - kScissorTip);
        return true;
    }
    /// Cuts piece i: the scissors' tip from the middle of the cloth onto its check area and a moment
    /// there, then the scissors are let go and back in their place.
    bool cutPiece(int i) {
        const engine::Vec2 area = checkArea(i);
        if (!takeScissors()) return false;
        moveTo(area - kScissorTip);
        hold(0.1);
        lift();
        _game.runFor(0.8);
        return true;
    }
    /// Cuts the four pieces and waits for the sewing layout, its frame in place.
    bool cutThePieces() {
        for (int i = 1; i <= 4; ++i)
            if (!cutPiece(i)) return false;
        return _game.runUntil([] { return cloth() && cloth()->sewLayout && !cloth()->sceneJson; },
                              "the sewing layout") &&
               (_game.runFor(2.5), true);
    }
    /// From the talk through cutting cloth n, to the sewing layout.
    bool reachSewing(int n = 2) { return reachCutting(n) && cutThePieces(); }

    // ---- Sewing

    /// The world middle of dot n of the sewing layout.
    engine::Vec2 dot(int n) {
        char name[16];
        std::snprintf(name, sizeof name, "dot_%03i", n);
        return _game.touchPoint(name);
    }
    /// Picks the needle up; its tip rests off the dots.
    bool takeNeedle() {
        if (!GameTest::findNode("needle01")) {
            ADD_FAILURE() << "P003Cloth: no needle to take";
            return false;
        }
        press(_game.touchPoint("needle01"));
        _game.runFor(0.4);
        return true;
    }
    /// With the needle held: its tip onto dot n and a moment there.
    void needleOnto(int n) {
        moveTo(dot(n) - kNeedleTip);
        hold(0.25);
    }
    /// Sews the eight dots in order and waits for the dyeing layout, its frame in place.
    bool sewTheDots() {
        if (!takeNeedle()) return false;
        for (int dotNo = 1; dotNo <= 8; ++dotNo) needleOnto(dotNo);
        lift();
        return _game.runUntil([] { return cloth() && cloth()->dyeLayout && !cloth()->sewLayout; },
                              "the dyeing layout") &&
               (_game.runFor(2.5), true);
    }
    /// From the talk through sewing cloth n, to the dyeing layout.
    bool reachDyeing(int n = 2) { return reachSewing(n) && sewTheDots(); }

    // ---- Dyeing

    /// The world point of the cloth's picture at (u, v) of its size from the bottom left corner.
    engine::Vec2 onCloth(float u, float v) {
        engine::Node* table = _game.node("cloth001");
        if (!table) return engine::Vec2();
        const engine::Size size = table->getContentSize();
        return table->convertToWorldSpace(engine::Vec2(size.width * u, size.height * v));
    }

    /// Pulls dye n out of the list to the left, then brings its tip to the world point tip.
    bool pullDyeOut(int n, engine::Vec2 tip) {
        const std::string name = "dyeButton0" + std::to_string(n);
        if (!GameTest::isShown(name)) {
            ADD_FAILURE() << "P003Cloth: no " << name << " to pull out";
            return false;
        }
        const engine::Vec2 start = _game.touchPoint(name);
        press(start);
        moveTo(start + engine::Vec2(-60, 0));
        moveTo(tip - kDyeTip);
        return true;
    }

    /// Whether the dyeing's coverage check has passed (its 20 points are in).
    static bool dyed() { return cloth() && cloth()->score >= 80; }
    /// With a dye or the brush held: its tip over the cloth in rows 50 points apart from the bottom row
    /// up, then moving on until the coverage check has passed; stops as soon as it has.
    bool paintUntilDyed() {
        for (float v = 0.0625f; v < 1; v += 0.125f) {
            for (float u : {0.02f, 0.98f}) {
                moveTo(onCloth(u, v) - kDyeTip);
                if (dyed()) return true;
            }
        }
        return _game.runUntil(
            [this] {
                if (!dyed()) hold(0.05);
                return dyed();
            },
            "the cloth to be dyed", 100);
    }
    /// Paints the cloth with the chosen cloth's dye dragged out of the list and waits for the bow-knot
    /// layout, its frame in place.
    bool dyeTheCloth() {
        P003* game = cloth();
        if (!game || !pullDyeOut(game->chosenCloth, onCloth(0.5f, 0.5f)) || !paintUntilDyed()) return false;
        lift();
        return _game.runUntil([] { return cloth() && cloth()->showLayout && !cloth()->dyeLayout; },
                              "the bow-knot layout") &&
               (_game.runFor(2.5), true);
    }
    /// From the talk through dyeing cloth n, to the bow-knot layout.
    bool reachBowknot(int n = 2) { return reachDyeing(n) && dyeTheCloth(); }

    // ---- The bow-knot

    static std::string bowknot(int n) { return "bowknotButton0" + std::to_string(n); }
    /// Pulls bow-knot n out of the list to the left and brings it (the copy under the finger's hold)
    /// to the world point at.
    bool pullOut(int n, engine::Vec2 at) {
        if (!GameTest::isShown(bowknot(n))) {
            ADD_FAILURE() << "P003Cloth: no " << bowknot(n) << " to pull out";
            return false;
        }
        const engine::Vec2 start = _game.touchPoint(bowknot(n));
        press(start);
        moveTo(start + engine::Vec2(-60, 0));
        _game.runFor(0.2);
        return bringCopyTo(at);
    }
    /// With a bow-knot out of the list: moves the finger until its copy stands at the world point.
    bool bringCopyTo(engine::Vec2 at) {
        P003* game = cloth();
        for (int step = 0; step < 3 && game && game->bowknotDragCopy; ++step) {
            moveTo(finger() + (at - copyAt(game)));
            _game.runFrames(2);
        }
        if (!game || !game->bowknotDragCopy || copyAt(game).distance(at) > 0.5f) {
            ADD_FAILURE() << "P003Cloth: the bow-knot's copy did not come to " << at.x << ", " << at.y;
            return false;
        }
        return true;
    }
    /// Where the copy of the dragged bow-knot stands, in world points.
    static engine::Vec2 copyAt(P003* game) {
        KQSprite* copy = game->bowknotDragCopy.get();
        return copy ? copy->getParent()->convertToWorldSpace(copy->getPosition()) : engine::Vec2(-1, -1);
    }
    /// Drags bow-knot n, the right one of cloth n, onto its prompt and waits until it sits on the cloth.
    bool placeBowknot(int n) {
        const std::string prompt = "bowknotPrompt00" + std::to_string(n);
        if (!GameTest::findNode(prompt)) {
            ADD_FAILURE() << "P003Cloth: no " << prompt;
            return false;
        }
        const engine::Vec2 at = _game.touchPoint(prompt);
        if (!pullOut(n, at)) return false;
        lift();
        _game.runFor(0.7);
        return GameTest::isShown("bowknotProp00" + std::to_string(n)) ||
               (ADD_FAILURE() << "P003Cloth: bow-knot " << n << " is not on the cloth", false);
    }

    // ---- The show and the end

    /// Runs until the show, started a second after the bow-knot (through the chooser's unlock of a new
    /// cloth, the curtains, the girl and the friends), opens its snapshot.
    bool watchTheShow() {
        return _game.runUntil([] { return cloth() && cloth()->snapshotLayer.get() != nullptr; },
                              "the show's snapshot", 60 * 15);
    }
    /// Closes the show's snapshot dialog, taps next and waits for the end talk.
    bool closeSnapshotAndTapNext() {
        _game.runFor(1.0);
        if (!_game.tap("close")) return false;
        _game.runFor(0.5);
        P003* game = cloth();
        return game && _game.tapNode(game->nextButton.get(), "the show's next button") &&
               _game.runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; },
                              "the end talk", 90);
    }
    /// Skips the end talk once it shows and waits for the game-end dialog.
    bool skipEndTalk() {
        return _game.runUntilShown("skipButton") && _game.tap("skipButton") &&
               _game.runUntil([] { return gameEnd() != nullptr; }, "the game-end dialog");
    }
    /// Taps a button of the game-end dialog ("start", "again") once it has popped in.
    bool tapEndButton(const std::string& name) {
        return _game.runUntil([] { return gameEnd() != nullptr; }, "the game-end dialog", 300) &&
               _game.tapPoppedIn(name);
    }

private:
    GameTest& _game;
    engine::Vec2 _finger;
};

}  // namespace gametest

#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P003.h"
#include "game/shell/Common.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "game/shell/ProgressBarLayer.h"
#include "host/GameDriver.h"
#include "tests/support/game/GameTest.h"

namespace clothtest {

/// An empty scene of the scene base under a number: where the splash leads, and the town map.
template <GameNumber Number>
class EmptyScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// The blade's tip of the scissors, the needle's tip and the tip of a dye or the brush, from the
/// finger.
const engine::Vec2 kScissorTip(-76, 92);
const engine::Vec2 kNeedleTip(-62, 66);
const engine::Vec2 kDyeTip(-64, 71);

/// A game test of the cloth game, reached as the level dialog reaches it: the level string set, then
/// Loading::gotoScene(3). The splash leads to an empty scene 1, the town map is an empty scene 2
/// unless a test plays on the game's own map (standInMap false). Settings rows a test changes are
/// read again from the file after it.
class ClothTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<EmptyScene<kGameWelcome>>);
        if (standInMap) registerScene(kGameMain, &PBase::createSceneNode<EmptyScene<kGameMain>>);
    }

    void SetUp() override {
        ConfigDataTemplateXml<ClothSceneConfig>::Release();
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    void TearDown() override {
        GameTest::TearDown();
        ConfigDataTemplateXml<ClothSceneConfig>::Release();
    }

    /// A settings row's number or text, for this test.
    static void setSetting(const char* key, float number) { settingRow(key)->dataFloat = number; }
    static void setSetting(const char* key, const std::string& text) { settingRow(key)->data = text; }

    /// The cloth game of level, entered through the loading scene; null (with a failure) when it does
    /// not come.
    P003* enterLevel(const std::string& level) {
        g_playerLevelString = level;
        engine::WeakPtr<P003> previous(cloth());
        Loading::gotoScene(kGameCloth, nullptr, false);
        return arrivesAtNewCloth(previous) ? cloth() : nullptr;
    }
    /// Runs until a cloth game other than previous runs.
    bool arrivesAtNewCloth(const engine::WeakPtr<P003>& previous) {
        return runUntil(
            [&previous] { return runningGameNumber() == kGameCloth && cloth() && cloth() != previous.get(); },
            "a new cloth game");
    }

    /// The running cloth game, or null.
    static P003* cloth() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* scene = dynamic_cast<P003*>(child)) return scene;
        return nullptr;
    }

    /// The talk on the game, or null.
    static PeopleTalkLayer* talk() {
        P003* game = cloth();
        return game ? dynamic_cast<PeopleTalkLayer*>(game->getChildByTag(PeopleTalkLayer::kPeopleTalkTag))
                    : nullptr;
    }

    /// The game-end dialog on the game, or null.
    static GameEndDialog* gameEnd() {
        P003* game = cloth();
        if (!game) return nullptr;
        for (engine::Node* child : game->getChildren())
            if (auto* dialog = dynamic_cast<GameEndDialog*>(child)) return dialog;
        return nullptr;
    }

    /// Skips the opening talk once it shows and waits for the choice dialog.
    bool skipOpeningTalk() {
        if (!runUntilShown("skipButton")) return false;
        if (!tap("skipButton")) return false;
        return runUntilShown("cloth_thumButton02", 200);
    }

    /// Confirms the cloth of button n (selecting it first when it is not the selected one) and waits
    /// through the presentation until cutting has started.
    bool chooseCloth(int n) {
        const std::string button = "cloth_thumButton0" + std::to_string(n);
        if (n != 2) {
            if (!tap(button)) return false;
            runFor(0.6);
        }
        if (!tap(button)) return false;
        return runUntil(
            [] {
                return !isShown("cloth_thumButton02") && !isShown("cloth_thumButton01") &&
                       !isShown("cloth_thumButton03") && cloth() && cloth()->progressBar &&
                       cloth()->progressBar->getRemainingTime() < cloth()->progressBar->getTotalTime();
            },
            "cutting to start");
    }

    /// The talk skipped and cloth n chosen; the scissors are in their place.
    bool reachCutting(int n = 2) {
        if (!skipOpeningTalk() || !chooseCloth(n)) return false;
        runFor(1.0);
        return true;
    }

    /// The world middle of piece i's check area.
    engine::Vec2 checkArea(int i) { return touchPoint("cutCheckLayer00" + std::to_string(i)); }

    // ---- A finger held down

    void press(engine::Vec2 at) {
        _finger = at;
        driver().input().touchBegan(GameDriver::kTouchId, at);
        runFrames(1);
    }
    /// Moves the held finger to a point in steps of at most GameDriver::kDragStep a frame.
    void moveTo(engine::Vec2 to) {
        const int steps =
            std::max(1, static_cast<int>(std::ceil(_finger.distance(to) / GameDriver::kDragStep)));
        const engine::Vec2 from = _finger;
        for (int step = 1; step <= steps; ++step) {
            _finger = from + (to - from) * (static_cast<float>(step) / steps);
            driver().input().touchMoved(GameDriver::kTouchId, _finger);
            runFrames(1);
        }
    }
    /// Moves the held finger to a point in one move, then a frame.
    void jumpTo(engine::Vec2 to) {
        _finger = to;
        driver().input().touchMoved(GameDriver::kTouchId, _finger);
        runFrames(1);
    }
    /// Moves the held finger a little to and fro for seconds, so that moves keep coming.
    void hold(double seconds) {
        const int frames = static_cast<int>(std::ceil(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            const engine::Vec2 at = _finger + engine::Vec2(frame % 2 ? 1.0f : -1.0f, 0);
            driver().input().touchMoved(GameDriver::kTouchId, at);
            runFrames(1);
        }
    }
    void lift() {
        driver().input().touchEnded(GameDriver::kTouchId, _finger);
        runFrames(1);
    }
    /// Where the held finger is.
    engine::Vec2 finger() const { return _finger; }

    /// Picks the scissors up and brings their tip to the middle of the cloth, past no piece.
    bool takeScissors() {
        if (!isShown("scissorsButton")) {
            ADD_FAILURE() << "no scissors to take";
            return false;
        }
        press(touchPoint("scissorsButton"));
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
        runFor(0.8);
        return true;
    }

    /// Cuts the four pieces of cloth n and waits for the sewing layout.
    bool reachSewing(int n = 2) {
        if (!reachCutting(n)) return false;
        for (int i = 1; i <= 4; ++i)
            if (!cutPiece(i)) return false;
        return runUntil([] { return cloth() && cloth()->sewLayout && !cloth()->sceneJson; },
                        "the sewing layout") &&
               (runFor(2.5), true);
    }

    /// The world middle of dot n of the sewing layout.
    engine::Vec2 dot(int n) {
        char name[16];
        std::snprintf(name, sizeof name, "dot_%03i", n);
        return touchPoint(name);
    }
    /// Picks the needle up; its tip rests off the dots.
    bool takeNeedle() {
        if (!findNode("needle01")) {
            ADD_FAILURE() << "no needle to take";
            return false;
        }
        press(touchPoint("needle01"));
        runFor(0.4);
        return true;
    }
    /// With the needle held: its tip onto dot n and a moment there.
    void needleOnto(int n) {
        moveTo(dot(n) - kNeedleTip);
        hold(0.25);
    }

    /// Sews the eight dots of the cloth of button n and waits for the dyeing layout, its frame in place.
    bool reachDyeing(int n = 2) {
        if (!reachSewing(n) || !takeNeedle()) return false;
        for (int dotNo = 1; dotNo <= 8; ++dotNo) needleOnto(dotNo);
        lift();
        return runUntil([] { return cloth() && cloth()->dyeLayout && !cloth()->sewLayout; },
                        "the dyeing layout") &&
               (runFor(2.5), true);
    }

    /// The world middle of the cloth on the dyeing or bow-knot table.
    engine::Vec2 clothMiddle() { return touchPoint("cloth001"); }
    /// The world point of the cloth's picture at (u, v) of its size from the bottom left corner.
    engine::Vec2 onCloth(float u, float v) {
        engine::Node* cloth = node("cloth001");
        if (!cloth) return engine::Vec2();
        const engine::Size size = cloth->getContentSize();
        return cloth->convertToWorldSpace(engine::Vec2(size.width * u, size.height * v));
    }

    /// Pulls dye n out of the list to the left, then brings its tip to the world point tip.
    bool pullDyeOut(int n, engine::Vec2 tip) {
        const std::string name = "dyeButton0" + std::to_string(n);
        if (!isShown(name)) {
            ADD_FAILURE() << "no " << name << " to pull out";
            return false;
        }
        const engine::Vec2 start = touchPoint(name);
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
        return runUntil(
            [this] {
                if (!dyed()) hold(0.05);
                return dyed();
            },
            "the cloth to be dyed", 100);
    }

    /// Dyes the cloth of button n with the right dye dragged out of the list and waits for the bow-knot
    /// layout, its frame in place.
    bool reachBowknot(int n = 2) {
        if (!reachDyeing(n) || !pullDyeOut(cloth()->chosenCloth, onCloth(0.5f, 0.5f)) || !paintUntilDyed())
            return false;
        lift();
        return runUntil([] { return cloth() && cloth()->showLayout && !cloth()->dyeLayout; },
                        "the bow-knot layout") &&
               (runFor(2.5), true);
    }

    static std::string bowknot(int n) { return "bowknotButton0" + std::to_string(n); }
    /// Pulls bow-knot n out of the list to the left and brings it (the copy under the finger's hold)
    /// to the world point at.
    bool pullOut(int n, engine::Vec2 at) {
        if (!isShown(bowknot(n))) {
            ADD_FAILURE() << "P003Cloth: no " << bowknot(n) << " to pull out";
            return false;
        }
        const engine::Vec2 start = touchPoint(bowknot(n));
        press(start);
        moveTo(start + engine::Vec2(-60, 0));
        runFor(0.2);
        return bringCopyTo(at);
    }
    /// With a bow-knot out of the list: moves the finger until its copy stands at the world point.
    bool bringCopyTo(engine::Vec2 at) {
        P003* game = cloth();
        for (int step = 0; step < 3 && game && game->bowknotDragCopy; ++step) {
            moveTo(finger() + (at - copyAt(game)));
            runFrames(2);
        }
        if (!game || !game->bowknotDragCopy || copyAt(game).distance(at) > 0.5f) {
            ADD_FAILURE() << "P003Cloth: the bow-knot's copy did not come to " << at.x << ", " << at.y;
            return false;
        }
        return true;
    }
    /// Where the copy of the dragged bow-knot stands, in world points.
    engine::Vec2 copyAt(P003* game) {
        KQSprite* copy = game->bowknotDragCopy.get();
        return copy ? copy->getParent()->convertToWorldSpace(copy->getPosition()) : engine::Vec2(-1, -1);
    }
    /// Drags bow-knot n, the right one of cloth n, onto its prompt and waits until it sits on the cloth.
    bool placeBowknot(int n) {
        const std::string prompt = "bowknotPrompt00" + std::to_string(n);
        if (!findNode(prompt)) {
            ADD_FAILURE() << "P003Cloth: no " << prompt;
            return false;
        }
        const engine::Vec2 at = touchPoint(prompt);
        if (!pullOut(n, at)) return false;
        lift();
        runFor(0.7);
        return isShown("bowknotProp00" + std::to_string(n)) ||
               (ADD_FAILURE() << "P003Cloth: bow-knot " << n << " is not on the cloth", false);
    }
    /// Closes the show's snapshot dialog, taps next and waits for the end talk.
    bool closeSnapshotAndTapNext(P003* game) {
        runFor(1.0);
        if (!tap("close")) return false;
        runFor(0.5);
        return tapNode(game->nextButton.get(), "the show's next button") &&
               runUntil([] { return talk() && talk()->getSide() == FrontOrBackTalk::Back; }, "the end talk",
                        90);
    }

    bool standInMap = true;

private:
    static ClothSceneConfig* settingRow(const char* key) {
        ClothSceneConfig::InitData();
        auto& rows = ConfigDataTemplateXml<ClothSceneConfig>::mapdata;
        auto found = rows.find(key);
        if (found == rows.end()) {
            auto row = std::make_unique<ClothSceneConfig>();
            row->Key = key;
            found = rows.emplace(key, std::move(row)).first;
        }
        return found->second.get();
    }

    engine::Vec2 _finger;
};

}  // namespace clothtest

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "game/shell/PBase.h"
#include "tests/support/game/GameTest.h"

namespace overlaytest {

/// An empty game scene of a number, on the scene base.
template <GameNumber Number>
class TestScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// The scene's create function for the registry, counting arrivals.
template <GameNumber Number>
PLoader::CreateSceneFunction countingScene(std::map<GameNumber, int>& arrivals) {
    return [&arrivals](void* parameter) {
        ++arrivals[Number];
        return PBase::createSceneNode<TestScene<Number>>(parameter);
    };
}

/// A game test that plays the overlays on scenes of its own, each an empty scene on the scene base:
/// scene 1 (where the splash leads) is the one the test puts its overlay on; the scenes the overlays
/// lead to (the town map, the cloth, ice-cream, music and dress-up games) count their arrivals. SetUp
/// runs until scene 1 is shown.
class OverlayTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<TestScene<kGameWelcome>>);
        registerScene(kGameMain, countingScene<kGameMain>(arrivals));
        registerScene(kGameCloth, countingScene<kGameCloth>(arrivals));
        registerScene(kGameIcecream, countingScene<kGameIcecream>(arrivals));
        registerScene(kGameMusic, countingScene<kGameMusic>(arrivals));
        registerScene(kGameDressUp, countingScene<kGameDressUp>(arrivals));
    }

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The running game scene.
    static PBase* scene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty()
                   ? dynamic_cast<PBase*>(running->getChildren().front())
                   : nullptr;
    }

    /// The audio id the sound key last started; -1 before its first play. Ids only grow, so a key
    /// played again since a reading gives a larger id.
    static int soundId(const char* key) {
        const auto* record = Common::sound.findConParam(key);
        return record ? record->effectId : -1;
    }

    /// Runs until a move between scenes has arrived at number (transition finished).
    bool arrivesAt(GameNumber number) { return runUntilScene(number, 300); }

    /// A button of the game at a world point, beneath the overlays; its clicks count in tapsBeneath.
    void putButtonBeneath(engine::Vec2 at) {
        KQSprite* button = KQSprite::create("button/next.png", true);
        button->setPosition(at);
        button->setOnClick([this](engine::Node*, KQTouchEvent*) { ++tapsBeneath; });
        scene()->addChild(button);
    }

    /// The three ways a child closes a modal dialog: its "close" button, a tap outside it, the back key.
    struct CloseWay {
        const char* how;
        std::function<void()> close;
    };
    std::vector<CloseWay> closeWays() {
        return {{"close", [this] { tap("close"); }},
                {"outside", [this] { tap(point(384, 150)); }},
                {"back key", [this] { pressBack(); }}};
    }

    int tapsBeneath = 0;

    std::map<GameNumber, int> arrivals;
};

}  // namespace overlaytest

#pragma once

#include <map>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQLayer.h"
#include "game/shell/Common.h"
#include "game/shell/GameGlobals.h"
#include "tests/support/game/GameTest.h"

namespace overlaytest {

/// A game test that plays the overlays on scenes of its own: scene 1 (where the splash leads) is an
/// empty game scene the test puts its overlay on; the scenes the overlays lead to (the town map, the
/// cloth, ice-cream, music and dress-up games) are empty scenes that count their arrivals. SetUp runs
/// until scene 1 is shown.
class OverlayTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameWelcome, [](void*) -> engine::Node* { return KQLayer::create(); });
        for (GameNumber number : {kGameMain, kGameCloth, kGameIcecream, kGameMusic, kGameDressUp})
            registerScene(number, [this, number](void*) -> engine::Node* {
                ++arrivals[number];
                return KQLayer::create();
            });
    }

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    /// The root node of the running game scene.
    static engine::Node* scene() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }

    /// The audio id the sound key last started; -1 before its first play. Ids only grow, so a key
    /// played again since a reading gives a larger id.
    static int soundId(const char* key) {
        const auto* record = Common::sound.findConParam(key);
        return record ? record->effectId : -1;
    }

    /// Runs until a move between scenes has arrived at number (transition finished).
    bool arrivesAt(GameNumber number) { return runUntilScene(number, 300); }

    std::map<GameNumber, int> arrivals;
};

}  // namespace overlaytest

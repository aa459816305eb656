#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/XmlTables.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P005.h"
#include "game/shell/Common.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/MusicPlay.h"

namespace musictest {

/// An empty scene of a number on the scene base, for the scenes around the music game.
template <GameNumber Number>
class AroundScene : public PBase {
public:
    GameNumber getGameNumber() const override { return Number; }
};

/// The music game played as a child plays it: the splash leads to an empty welcome scene, from which
/// a test enters a level of the game through the loading scene (as the level dialog does); the town
/// map is an empty scene that counts arrivals unless the test plays on the game's own map
/// (standInMap false). Dance buttons are touched where they are on screen in the frame of the touch.
class MusicGameTest : public gametest::GameTest {
protected:
    void beforeLaunch() override {
        registerScene(kGameWelcome, &PBase::createSceneNode<AroundScene<kGameWelcome>>);
        if (!standInMap) return;
        registerScene(kGameMain, [this](void* parameter) {
            ++mapArrivals;
            return PBase::createSceneNode<AroundScene<kGameMain>>(parameter);
        });
    }

    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(runUntilScene(kGameWelcome));
    }

    void TearDown() override {
        GameTest::TearDown();
        // Tests change settings rows; the next test reads the file afresh.
        ConfigDataTemplateXml<MusicDanceSceneConfig>::Release();
    }

    /// Replaces a settings row's value before a level is entered.
    static void setSetting(const std::string& key, float value) {
        MusicDanceSceneConfig* row = ConfigDataTemplateXml<MusicDanceSceneConfig>::find(key);
        ASSERT_TRUE(row) << key;
        row->data = value;
    }
    /// The hits each target of level "2-1" needs and its time, for short games.
    static void setLevel21(int target1, int target2, int target3, float seconds) {
        setSetting("001willGetDance001Count", static_cast<float>(target1));
        setSetting("001willGetDance002Count", static_cast<float>(target2));
        setSetting("001willGetDance003Count", static_cast<float>(target3));
        setSetting("001levelTime", seconds);
    }

    // The game played as a child plays it (tests/support/game/MusicPlay.h).
    bool enterLevel(const std::string& level) { return play.enterLevel(level); }
    static P005* music() { return gametest::MusicPlay::music(); }
    static PeopleTalkLayer* talk() { return gametest::MusicPlay::talk(); }
    bool skipTalk() { return play.skipTalk(); }
    static engine::Node* gameNode(const char* name) { return gametest::MusicPlay::gameNode(name); }
    bool openUntilTargets() { return play.openUntilTargets(); }

    /// The level entered and opened through the target show and the countdown to the first wave.
    bool openUntilPlay(const std::string& level = "2-1") {
        if (!enterLevel(level) || !openUntilTargets()) return false;
        return runUntil(
            [] {
                return music() && music()->getCountdownValue() < 0 && !music()->getLiveDanceButtons().empty();
            },
            "play to start", 600);
    }

    /// The file of the background music now playing.
    static std::string musicFile() {
        return engine::AudioEngine::getInstance()->getFile(KQUtils::getBackgroundMusicId());
    }

    static engine::Vec2 worldOf(const engine::Node* node) { return gametest::MusicPlay::worldOf(node); }
    static int targetOf(const KQSprite* button) { return gametest::MusicPlay::targetOf(button); }
    template <class Pred>
    engine::RefPtr<KQSprite> waitForButton(Pred pred, const std::string& what, int frameLimit = 300) {
        return play.waitForButton(pred, what, frameLimit);
    }
    engine::RefPtr<KQSprite> targetButton(int target = 0) { return play.targetButton(target); }
    engine::RefPtr<KQSprite> otherButton() {
        return waitForButton([](const KQSprite* b) { return targetOf(b) == 0; },
                             "a button of another picture in view");
    }
    void swipeAcross(const KQSprite* button) { play.swipeAcross(button); }

    /// A finger down on button and lifted where it went down.
    void tapOn(const KQSprite* button) {
        const engine::Vec2 at = worldOf(button);
        auto& input = driver().input();
        input.touchBegan(GameDriver::kTouchId, at);
        runFrames(1);
        input.touchEnded(GameDriver::kTouchId, at);
        runFrames(1);
    }

    /// Swipes count buttons of target (1 to 3; 0: of any target), each as it comes into view.
    bool hitTarget(int target, int count) {
        for (int hits = 0; hits < count; ++hits) {
            engine::RefPtr<KQSprite> button = targetButton(target);
            if (!button) return false;
            swipeAcross(button.get());
        }
        return true;
    }

    static std::vector<GameEndDialog*> endDialogs() { return gametest::MusicPlay::endDialogs(); }
    bool runUntilEndDialog(int frameLimit) { return play.runUntilEndDialog(frameLimit); }
    bool tapPoppedIn(const char* name) { return play.tapPoppedIn(name); }
    bool hitUntilStars(int stars) { return play.hitUntilStars(stars); }

    gametest::MusicPlay play{*this};
    bool standInMap = true;
    int mapArrivals = 0;
};

}  // namespace musictest

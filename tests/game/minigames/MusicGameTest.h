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

    /// The level's game built through the loading scene, as the level dialog starts it.
    bool enterLevel(const std::string& level) {
        g_playerLevelString = level;
        const engine::WeakPtr<P005> before(music());
        Loading::gotoScene(kGameMusic, nullptr, false);
        return runUntil(
            [before] { return runningGameNumber() == kGameMusic && music() && music() != before.get(); },
            "the music game of " + level, 600);
    }

    /// The running music game, or null.
    static P005* music() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* game = dynamic_cast<P005*>(child)) return game;
        return nullptr;
    }

    /// The talk overlay of the running game, or null.
    static PeopleTalkLayer* talk() {
        P005* game = music();
        return game ? dynamic_cast<PeopleTalkLayer*>(game->getChildByTag(PeopleTalkLayer::kPeopleTalkTag))
                    : nullptr;
    }

    /// Waits for the talk's first line and skips the talk.
    bool skipTalk() {
        if (!runUntil([] { return talk() && talk()->getCurrentLine() >= 1; }, "a talk's first line", 300))
            return false;
        return tap("skipButton");
    }

    /// The game's own layout node of a name (the talk's layout repeats some names).
    static engine::Node* gameNode(const char* name) {
        P005* game = music();
        return game && game->sceneJson ? game->sceneJson->getSubNode(name) : nullptr;
    }

    /// The opening talk skipped, the how-to-play dialog closed by "off" (after its pop-in).
    bool openUntilTargets() {
        if (!skipTalk()) return false;
        if (!runUntilShown("off", 200)) return false;
        runFor(0.5);
        return tap("off");
    }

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

    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    /// Whether the picture of button is one of the three targets.
    static bool isTarget(const KQSprite* button) {
        const std::vector<int>& targets = music()->getTargetPictures();
        for (size_t i = 0; i < 3 && i < targets.size(); ++i)
            if (targets[i] == button->getTag()) return true;
        return false;
    }

    /// The target (1 to 3) whose picture button bears, 0 for none.
    static int targetOf(const KQSprite* button) {
        const std::vector<int>& targets = music()->getTargetPictures();
        for (size_t i = 0; i < 3 && i < targets.size(); ++i)
            if (targets[i] == button->getTag()) return static_cast<int>(i) + 1;
        return 0;
    }

    /// A live, touchable button high enough on screen for a finger that pred accepts; waits up to
    /// frameLimit frames for one (null, with a failure naming what, when none comes).
    template <class Pred>
    engine::RefPtr<KQSprite> waitForButton(Pred pred, const std::string& what, int frameLimit = 300) {
        engine::RefPtr<KQSprite> found;
        runUntil(
            [&] {
                P005* game = music();
                if (!game) return false;
                for (const engine::RefPtr<KQSprite>& button : game->getLiveDanceButtons()) {
                    const engine::Vec2 at = worldOf(button.get());
                    if (button->isEnabled() && at.y > 200 && at.y < 1000 && pred(button.get())) {
                        found = button;
                        return true;
                    }
                }
                return false;
            },
            what, frameLimit);
        return found;
    }
    engine::RefPtr<KQSprite> targetButton(int target = 0) {
        return waitForButton(
            [target](const KQSprite* b) { return target == 0 ? targetOf(b) > 0 : targetOf(b) == target; },
            "a button of a target in view", 600);
    }
    engine::RefPtr<KQSprite> otherButton() {
        return waitForButton([](const KQSprite* b) { return targetOf(b) == 0; },
                             "a button of another picture in view");
    }

    /// A finger down beside button, moved onto it where it is in the next frame, and lifted there.
    void swipeAcross(const KQSprite* button) {
        auto& input = driver().input();
        input.touchBegan(GameDriver::kTouchId, worldOf(button) + engine::Vec2(-80, -80));
        runFrames(1);
        input.touchMoved(GameDriver::kTouchId, worldOf(button));
        runFrames(1);
        input.touchEnded(GameDriver::kTouchId, worldOf(button));
        runFrames(1);
    }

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

    /// The game-end dialogs in the running game.
    static std::vector<GameEndDialog*> endDialogs() {
        std::vector<GameEndDialog*> dialogs;
        if (P005* game = music())
            for (engine::Node* child : game->getChildren())
                if (auto* dialog = dynamic_cast<GameEndDialog*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }
    bool runUntilEndDialog(int frameLimit) {
        return runUntil([] { return !endDialogs().empty(); }, "the game-end dialog", frameLimit);
    }
    /// Taps a button of the game-end dialog once it has popped in.
    bool tapPoppedIn(const char* name) {
        return runUntil([name] { return isShown(name) && findNode(name)->getScale() >= 1; },
                        std::string("\"") + name + "\" to pop in", 300) &&
               tap(name);
    }
    /// Swipes target buttons until stars stars are lit.
    bool hitUntilStars(int stars) {
        while (music()->getPlayerWinStarCount() < stars) {
            engine::RefPtr<KQSprite> button = targetButton();
            if (!button) return false;
            const int target = targetOf(button.get());
            if (music()->getCurrentCounts()[target - 1] >= music()->getTargetCounts()[target - 1]) {
                runFrames(1);
                continue;
            }
            swipeAcross(button.get());
            runFor(0.85);
        }
        return true;
    }

    bool standInMap = true;
    int mapArrivals = 0;
};

}  // namespace musictest

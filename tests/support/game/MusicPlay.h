#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/minigames/P005.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/Loading.h"
#include "tests/support/game/GameTest.h"

namespace gametest {

/// The music game played as a child plays it, in a test of any game fixture: the talks skipped, the
/// how-to-play dialog closed, dance buttons touched where they are on screen in the frame of the touch,
/// and the game-end dialog's buttons tapped once they have popped in.
class MusicPlay {
public:
    explicit MusicPlay(GameTest& game) : _game(game) {}

    /// The running music game, or null.
    static P005* music() { return GameTest::runningLayer<P005>(); }

    /// The talk overlay of the running game, or null.
    static PeopleTalkLayer* talk() { return PeopleTalkLayer::findOn(music()); }

    /// The game's own layout node of a name (the talk's layout repeats some names).
    static engine::Node* gameNode(const char* name) {
        P005* game = music();
        return game && game->sceneJson ? game->sceneJson->getSubNode(name) : nullptr;
    }

    static engine::Vec2 worldOf(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
    }

    /// The target (1 to 3) whose picture button bears, 0 for none.
    static int targetOf(const KQSprite* button) {
        const std::vector<int>& targets = music()->getTargetPictures();
        for (size_t i = 0; i < 3 && i < targets.size(); ++i)
            if (targets[i] == button->getTag()) return static_cast<int>(i) + 1;
        return 0;
    }

    /// The game-end dialogs in the running game.
    static std::vector<GameEndDialog*> endDialogs() {
        std::vector<GameEndDialog*> dialogs;
        if (P005* game = music())
            for (engine::Node* child : game->getChildren())
                if (auto* dialog = dynamic_cast<GameEndDialog*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }

    /// The level's game built through the loading scene, as the level dialog starts it.
    bool enterLevel(const std::string& level) {
        g_playerLevelString = level;
        const engine::WeakPtr<P005> before(music());
        Loading::gotoScene(kGameMusic, nullptr, false);
        return _game.runUntil(
            [before] {
                return GameTest::runningGameNumber() == kGameMusic && music() && music() != before.get();
            },
            "the music game of " + level, 600);
    }

    /// Waits for the talk's first line and skips the talk.
    bool skipTalk() {
        if (!_game.runUntil([] { return talk() && talk()->getCurrentLine() >= 1; }, "a talk's first line",
                            300))
            return false;
        return _game.tap("skipButton");
    }

    /// The opening talk skipped, the how-to-play dialog closed by "off" (after its pop-in).
    bool openUntilTargets() {
        if (!skipTalk()) return false;
        if (!_game.runUntilShown("off", 200)) return false;
        _game.runFor(0.5);
        return _game.tap("off");
    }

    /// A live, touchable button high enough on screen for a finger that pred accepts now, or null.
    template <class Pred>
    static engine::RefPtr<KQSprite> buttonInView(Pred pred) {
        P005* game = music();
        if (!game) return nullptr;
        for (const engine::RefPtr<KQSprite>& button : game->getLiveDanceButtons()) {
            const engine::Vec2 at = worldOf(button.get());
            if (button->isEnabled() && at.y > 200 && at.y < 1000 && pred(button.get())) return button;
        }
        return nullptr;
    }
    /// buttonInView, waiting up to frameLimit frames for one (null, with a failure naming what, when
    /// none comes).
    template <class Pred>
    engine::RefPtr<KQSprite> waitForButton(Pred pred, const std::string& what, int frameLimit = 300) {
        engine::RefPtr<KQSprite> found;
        _game.runUntil(
            [&] {
                found = buttonInView(pred);
                return found.get() != nullptr;
            },
            what, frameLimit);
        return found;
    }
    /// A button of target (1 to 3; 0: of any target) in view. While waves throw one button, one picture
    /// can stay away for several of them: up to 30 s.
    engine::RefPtr<KQSprite> targetButton(int target = 0) {
        return waitForButton(
            [target](const KQSprite* b) { return target == 0 ? targetOf(b) > 0 : targetOf(b) == target; },
            "a button of a target in view", 30 * 60);
    }

    /// A finger down beside button, moved onto it where it is in the next frame, and lifted there.
    void swipeAcross(const KQSprite* button) {
        auto& input = _game.driver().input();
        input.touchBegan(GameDriver::kTouchId, worldOf(button) + engine::Vec2(-80, -80));
        _game.runFrames(1);
        input.touchMoved(GameDriver::kTouchId, worldOf(button));
        _game.runFrames(1);
        input.touchEnded(GameDriver::kTouchId, worldOf(button));
        _game.runFrames(1);
    }

    /// Taps the progress bar's pause button once it takes touches again (a wrong hit freezes the
    /// whole game for a moment) and no dance button flies over it, as a child waits for a button to
    /// pass before touching the corner under it.
    bool tapPause() {
        engine::Node* pause = GameTest::findNode("stop_1");
        KQBase* button = KQBase::convertToKQBase(pause);
        if (!button) return _game.tap("stop_1");
        const bool clear =
            _game.runUntil([pause, button] { return button->isEnabled() && !danceButtonOver(pause); },
                           "the pause button to take touches, clear of dance buttons", 10 * 60);
        return clear && _game.tap("stop_1");
    }

    bool runUntilEndDialog(int frameLimit) {
        return _game.runUntil([] { return !endDialogs().empty(); }, "the game-end dialog", frameLimit);
    }
    /// Taps a button of the game-end dialog once it has popped in.
    bool tapPoppedIn(const char* name) { return _game.tapPoppedIn(name); }
    /// Swipes target buttons until stars stars are lit, waiting pauseAfterHit seconds after each hit:
    /// a button of the target that still needs the most hits when one is in view, else of any target
    /// that needs more.
    bool hitUntilStars(int stars, double pauseAfterHit = 0.85) {
        while (music()->getPlayerWinStarCount() < stars) {
            const std::vector<int> have = music()->getCurrentCounts();
            const std::vector<int> need = music()->getTargetCounts();
            auto left = [&have, &need](int target) { return need[target - 1] - have[target - 1]; };
            int neediest = 1;
            for (int target = 2; target <= 3; ++target)
                if (left(target) > left(neediest)) neediest = target;
            engine::RefPtr<KQSprite> button =
                buttonInView([neediest](const KQSprite* b) { return targetOf(b) == neediest; });
            if (!button)
                button = waitForButton(
                    [&left](const KQSprite* b) { return targetOf(b) > 0 && left(targetOf(b)) > 0; },
                    "a button of a target that needs more hits in view", 600);
            if (!button) return false;
            swipeAcross(button.get());
            _game.runFor(pauseAfterHit);
        }
        return true;
    }

    /// Plays as a good player: every button of a target that needs more hits is tapped once it has
    /// stopped rising (near the top of its flight), where no button of another picture lies under the
    /// finger; never a button of no target. Runs until stars stars are lit or seconds have passed;
    /// whether the stars came.
    bool tapTargetsAtTheTop(int stars, double seconds) {
        std::map<const KQSprite*, float> lastHeight;
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames && music() && music()->getPlayerWinStarCount() < stars; ++frame) {
            engine::RefPtr<KQSprite> chosen;
            for (const engine::RefPtr<KQSprite>& button : music()->getLiveDanceButtons()) {
                const float height = worldOf(button.get()).y;
                auto last = lastHeight.find(button.get());
                const bool falling = last != lastHeight.end() && height <= last->second;
                lastHeight[button.get()] = height;
                if (!chosen && falling && button->isEnabled() && needsHits(targetOf(button.get())) &&
                    !anotherPictureUnder(button.get()))
                    chosen = button;
            }
            if (!chosen) {
                _game.runFrames(1);
                continue;
            }
            auto& input = _game.driver().input();
            input.touchBegan(GameDriver::kTouchId, worldOf(chosen.get()));
            _game.runFrames(1);
            input.touchEnded(GameDriver::kTouchId, worldOf(chosen.get()));
            _game.runFrames(1);
            ++frame;
        }
        return music() && music()->getPlayerWinStarCount() >= stars;
    }

private:
    static bool needsHits(int target) {
        return target > 0 && music()->getCurrentCounts()[target - 1] < music()->getTargetCounts()[target - 1];
    }
    /// Whether a live dance button lies under node's middle.
    static bool danceButtonOver(const engine::Node* node) {
        const engine::Vec2 at = worldOf(node);
        for (const engine::RefPtr<KQSprite>& button : music()->getLiveDanceButtons()) {
            const engine::Vec2 local = button->convertToNodeSpace(at);
            const engine::Size size = button->getContentSize();
            if (local.x >= -20 && local.y >= -20 && local.x <= size.width + 20 && local.y <= size.height + 20)
                return true;
        }
        return false;
    }
    /// Whether a live button of another picture than button's lies under button's middle.
    static bool anotherPictureUnder(const KQSprite* button) {
        const engine::Vec2 at = worldOf(button);
        for (const engine::RefPtr<KQSprite>& other : music()->getLiveDanceButtons()) {
            if (other.get() == button || other->getTag() == button->getTag() || !other->isEnabled()) continue;
            const engine::Vec2 local = other->convertToNodeSpace(at);
            const engine::Size size = other->getContentSize();
            if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) return true;
        }
        return false;
    }

    GameTest& _game;
};

}  // namespace gametest

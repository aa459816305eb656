// The end of dressing: the outfit scored, the score counted up on the banner's digits and on the
// side bar with its stars, and then the show scene, the back talk or the game-end dialog.
#include <string>

#include "config/ConfigDataTemplate.h"
#include "config/LevelConfig.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Log.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dressup/DressUpRules.h"
#include "game/dressup/ModelLayer.h"
#include "game/dressup/OutfitScoring.h"
#include "game/dressup/P006.h"
#include "game/dressup/SelectUILayer.h"
#include "game/shell/Common.h"
#include "game/shell/DressTipsDialog.h"
#include "game/shell/GameEndDialog.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/ProgressBarLayer.h"

namespace {

// Scores needed for one, two and three stars. t3 is also the reference for the side bar's
// percentages, so the third star's mark sits at 100.
struct Thresholds {
    int t1 = 0;
    int t2 = 0;
    int t3 = 0;
};

/// The current level's star thresholds, read afresh (0 for a level without a row).
Thresholds levelThresholds() {
    // Runs again on each pass of the count-up that has a bar, since exchangeScoreToPic asks for
    // the thresholds every time.
    LevelConfig::InitData();
    const LevelConfig* row = ConfigDataTemplate<LevelConfig>::find(g_playerLevelString);
    if (!row) return {};
    return {row->star1Score, row->star2Score, row->star3Score};
}

}  // namespace

// The leading :: reaches the free function; without it the name would find this member, which
// takes no arguments, and the call would not compile.
int P006::getWinStarCount() const {
    return ::getWinStarCount(totalScore, g_playerLevelString);
}

// The score has to be fixed before the banner moves, because playGetScoreAni takes its timing and
// its number of passes from totalScore. Without a girl the score stays as it was.
void P006::showScoreAni() {
    setNodeVisible(scoreLayer.get(), true);
    if (ModelLayer* model = modelLayer.get())
        totalScore = totalGetScoreCount(totalScore, model->getModelDressIntVector(), g_playerLevelString);
    setButtonsVisible(false);
    setNodeVisible(selectUILayer.get(), false);
    if (engine::ParticleSystemQuad* particle = nextButtonParticle.get()) {
        particle->stopSystem();
        particle->setVisible(false);
    }
    KQSprite* banner = scoreBanner.get();
    if (banner) {
        // The slide ends at the place saved by initTipsAndThinkThing, which must have run before.
        // With a saved x of 480 the banner starts at -220.
        banner->setPosition(banner->getSavedPosition() - engine::Vec2(kScoreSlideDistance, 0));
        banner->setVisible(true);
    }
    // No bar exists yet, so this only sets the digits to zero before the banner comes into view;
    // the duration has no effect without a bar.
    exchangeScoreToPic(0, nullptr, kFirstDigitsSeconds);
    // With no banner there is no slide to call the next step, so it is called directly and the
    // level still reaches its end.
    if (!banner) {
        playGetScoreAni();
        return;
    }
    // The count-up begins 0.7 s after this: 0.4 s of waiting and 0.3 s of sliding.
    engine::Action* slide = engine::Sequence::create(
        engine::DelayTime::create(kScoreSlideDelay),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, banner->getSavedPosition())),
        engine::CallFunc::create([this] { playGetScoreAni(); }));
    slide->setTag(kScoreBannerActionTag);
    banner->runAction(slide);
}

// Starts two independent actions on the scene: one steps the digits up, the other waits out the
// timing's hold and ends the level. Neither waits for the other, so the hold from countUpTiming
// has to cover the passes.
void P006::playGetScoreAni() {
    const int score = totalScore;
    const CountUpTiming timing = countUpTiming(score);
    ProgressBarLayer* bar = ProgressBarLayer::create();
    if (bar) {
        addChild(bar, kOverlayZOrder);
        bar->setVisibleWithTimer(false);
        bar->setVisibleWithPause(false);
        bar->setVisibleOnlyWithSideProgress(true);
        const Thresholds t = levelThresholds();
        bar->setProgressBarStarPos(1, starMarkPercent(t.t1, t.t3));
        bar->setProgressBarStarPos(2, starMarkPercent(t.t2, t.t3));
        bar->setProgressBarStarPos(3, 100);
    }
    Common::sound.play("Common:030");
    // The bar may be null or removed before a callback runs; both receivers take a null bar and
    // then leave out its part.
    engine::WeakPtr<ProgressBarLayer> weakBar(bar);
    // The sounds stop at the end of the hold and the result follows 1 s later; a hold of 2 s gives
    // the result after 3 s.
    engine::Action* result = engine::Sequence::create(
        engine::DelayTime::create(timing.hold), engine::CallFunc::create([] {
            Common::sound.stop("Common:030");
            Common::sound.stop("Dressup:003");
        }),
        engine::DelayTime::create(kResultDelay),
        engine::CallFunc::create([this, weakBar] { finishedWithScroreOver(weakBar.get()); }));
    result->setTag(kScoreResultActionTag);
    runAction(result);
    Common::sound.play("Dressup:003");

    // There is nothing to count for 0 or 1, so the digits show 1 at once. The result is already
    // scheduled above and still comes.
    if (score <= 1) {
        exchangeScoreToPic(1, bar, kFirstDigitsSeconds);
        return;
    }
    const float step = timing.step;
    // One pass per point: for a score of 3 the passes show 1, 2 and 3, each followed by a wait of
    // one step. The count relies on showScore starting at 0, and the comparison keeps the digits
    // from passing the total.
    engine::Action* countUp = engine::Repeat::create(
        engine::Sequence::create(
            engine::CallFunc::create([this, weakBar, step] {
                engine::log("total score : %i, show score front : %i", totalScore, showScore);
                ++showScore;
                if (showScore <= totalScore) exchangeScoreToPic(showScore, weakBar.get(), step);
                engine::log("total score : %i, show score back : %i", totalScore, showScore);
            }),
            engine::DelayTime::create(step)),
        static_cast<unsigned>(score));
    countUp->setTag(kCountUpActionTag);
    runAction(countUp);
}

void P006::exchangeScoreToPic(int value, ProgressBarLayer* bar, float duration) {
    if (bar) {
        const Thresholds t = levelThresholds();
        bar->setProgressBarPercentage(scoreBarPercent(value, t.t3), duration, false);
        // A result of 0 lights nothing. As the count-up moves by single points, no threshold is
        // jumped over.
        if (const int star = starToLight(value, t.t1, t.t2, t.t3)) bar->showProgressBarStar(star);
    }
    const std::array<int, 5> digits = scoreDigits(value);
    for (size_t i = 0; i < digits.size(); ++i)
        setLabelText(scoreDigitLabels[i].get(), std::to_string(digits[i]));
}

// Three ways out: at least one star with a show waiting leaves for that scene, at least one star
// without a show plays the back talk, and no star opens the game-end dialog.
void P006::finishedWithScroreOver(ProgressBarLayer* bar) {
    const int stars = getWinStarCount();
    GameNumber next = g_gotoNextSceneWithDressFinished;
    // A number that is neither the main scene nor a show is treated as the main scene, so the
    // level ends here instead of loading a scene that cannot follow.
    if (next != kGameMain && !isShowSceneNumber(next)) {
        engine::log("TQ : P006DressUp: no scene %d follows a dress-up game; the level ends here", next);
        next = kGameMain;
    }
    if (stars >= 1 && isShowSceneNumber(next)) {
        // Stored before the scene change is asked for, so the show finds the stars when it is
        // built.
        g_showSceneGetStarCount = stars;
        Loading::gotoScene(next, nullptr, false);
        return;
    }
    if (ModelLayer* model = modelLayer.get()) model->savedModelState();
    if (bar) bar->removeFromParentAndCleanup(true);
    if (stars >= 1) {
        showPeopleTalkWithGameEnded(sceneJson.get());
        return;
    }
    // Hiding this node also shuts out the back talk, which does nothing once "mainModel" is
    // hidden.
    setNodeVisible(mainModel.get(), false);
    setButtonsVisible(false);
    setNodeVisible(scoreBanner.get(), false);
    setNodeVisible(topUiLayer.get(), false);
    showWinGameDialog(0);
}

void P006::showWinGameDialog(float delay) {
    // A newer request replaces one still waiting, so two calls in a row open one dialog. The stars
    // are read when it opens, not when it is asked for.
    stopActionByTag(kWinDialogActionTag);
    engine::Action* open = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([this] {
            const int stars = getWinStarCount();
            GameEndDialog* dialog = GameEndDialog::create(stars);
            if (!dialog) return;
            addChild(dialog, kOverlayZOrder);
            dialog->show();
            // The callbacks belong to the dialog; a strong reference in them would let it keep
            // itself alive.
            engine::WeakPtr<GameEndDialog> weakDialog(dialog);
            dialog->setAgainButtonOnClick([this, weakDialog](engine::Node*, KQTouchEvent*) {
                Common::sound.play("Common:002");
                resetGame();
                if (GameEndDialog* end = weakDialog.get()) end->close();
            });
            dialog->setStartButtonOnClick([this, weakDialog, stars](engine::Node*, KQTouchEvent*) {
                Common::sound.play("Common:002");
                if (GameEndDialog* end = weakDialog.get()) end->close();
                // Uses the stars the dialog was opened with, so the reward matches what it showed.
                // Without a star the dress tips follow instead.
                if (stars >= 1) {
                    showRewardLayer(stars);
                } else if (DressTipsDialog* tips = DressTipsDialog::create()) {
                    addChild(tips, kOverlayZOrder);
                    tips->setClosedGotoMainScene(true);
                }
            });
        }));
    open->setTag(kWinDialogActionTag);
    runAction(open);
}

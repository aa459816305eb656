// The progress bar overlay's side and top bars and their star marks.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "framework/core/KQLayer.h"
#include "framework/core/KQSprite.h"
#include "game/shell/Common.h"
#include "game/shell/ProgressBarLayer.h"
#include "game/shell/TQUtils.h"

namespace {

constexpr const char* kFillSound = "Common:008";
constexpr const char* kStarSound = "Common:029";
/// The user string of a star sprite: lit or waiting.
constexpr const char* kStarShown = "show";
// lightStar compares with "show" alone, so a star with any other user string counts as waiting.
constexpr const char* kStarHidden = "hide";

/// Runs the bar to percent over duration, or sets it at once.
void fillTo(engine::ProgressTimer* bar, float percent, float duration) {
    if (!bar) return;
    // A glide still running would go on overwriting the new value.
    bar->stopAllActions();
    if (duration > 0)
        bar->runAction(engine::ProgressTo::create(duration, percent));
    else
        bar->setPercentage(percent);
}

}  // namespace

void ProgressBarLayer::restartFillSound() {
    Common::sound.stop(kFillSound);
    Common::sound.play(kFillSound);
}

// Values outside the range are held before anything is drawn: 150 becomes 100 and shows the light,
// -5 becomes 0 and leaves the light's visibility alone.
void ProgressBarLayer::setProgressBarPercentage(float percent, float duration, bool playSound) {
    // The light appears with the first fill above 0 and stays, also at a later 0.
    if (percent > 100) {
        percent = 100;
        if (_sideProgressLight) _sideProgressLight->setVisible(true);
    } else if (percent < 0) {
        percent = 0;
    } else if (percent > 0 && _sideProgressLight) {
        _sideProgressLight->setVisible(true);
    }
    // The fill sprite is hidden behind its progress timer but still gives the height that the
    // light's path is measured by.
    const float fillHeight = _sideFill ? _sideFill->getContentSize().height : 0;
    // With a fill 400 high, 50 % puts the light at 215 and 0 % at 15.
    const float lightHeight = fillHeight * (percent / 100) + 15;
    if (duration > 0 && playSound) restartFillSound();
    fillTo(_sideProgressTimer.get(), percent, duration);
    if (!_sideProgressLight) return;
    // The light only travels vertically, and its glide takes the same duration as the bar's, which
    // keeps it on the moving edge.
    const engine::Vec2 light(_sideProgressLight->getPositionX(), lightHeight);
    _sideProgressLight->stopAllActions();
    if (duration > 0)
        _sideProgressLight->runAction(engine::MoveTo::create(duration, light));
    else
        _sideProgressLight->setPosition(light);
}

void ProgressBarLayer::setTopProgressBarPercentage(float percent, float duration, bool playSound) {
    percent = std::clamp(percent, 0.0f, 100.0f);
    if (duration > 0 && playSound) restartFillSound();
    fillTo(_topProgressTimer.get(), percent, duration);
}

void ProgressBarLayer::setProgressBarStarPos(int star, int percent) {
    // The range is tested first because star is then used as an array index.
    if (star < 1 || star > 3 || !_sideMarks[star - 1] || !_sideFrame) return;
    const engine::Size frame = _sideFrame->getContentSize();
    // In a frame 500 high, 30 % gives 150 - 15 = 135. The cast is needed, since 30 / 100 in whole
    // numbers is 0.
    _sideMarks[star - 1]->setPosition(frame.width * 0.5f,
                                      frame.height * (static_cast<float>(percent) / 100) - 15);
}

void ProgressBarLayer::setTopProgressBarStarPos(int star, int percent) {
    if (star < 1 || star > 3 || !_topMarks[star - 1] || !_topFrame) return;
    const engine::Size frame = _topFrame->getContentSize();
    float x = frame.width * (static_cast<float>(percent) / 100);
    // The third mark keeps inside the bar's rounded end.
    if (star == 3) x -= 20;
    // In a frame 600 wide, star 2 at 50 % sits at x 300, and star 3 at 90 % at 540 - 20 = 520.
    _topMarks[star - 1]->setPosition(x, frame.height * 0.5f);
}

void ProgressBarLayer::setVisibleWithProgressStar(int star) {
    lightStar(_sideStars, star);
}

void ProgressBarLayer::setVisibleWithTopProgressStar(int star) {
    lightStar(_topStars, star);
}

void ProgressBarLayer::lightStar(KQSprite* const stars[3], int star) {
    if (star == -1) {
        for (int n = 0; n < 3; ++n) {
            if (!stars[n]) continue;
            stars[n]->setVisible(false);
            // The string has to go back together with the visibility, or the star could not be lit
            // a second time.
            stars[n]->setUserString(kStarHidden);
        }
        return;
    }
    if (star < 1 || star > 3) return;
    KQSprite* sprite = stars[star - 1];
    // The user string remembers that the star is lit, so a scene may ask for the same star at
    // every score change without repeating its sound and animation.
    if (!sprite || sprite->getUserString() == kStarShown) return;
    sprite->setUserString(kStarShown);
    // Shrunk to nothing before it becomes visible, so that the star is not seen at full size ahead
    // of its animation.
    sprite->setScale(0);
    sprite->setVisible(true);
    // Darkening does not stop a running animation, so one left from an earlier lighting is ended
    // here.
    sprite->stopAllActions();
    Common::sound.play(kStarSound);
    TQUtils::playGetStarAniWithProgress(sprite);
}

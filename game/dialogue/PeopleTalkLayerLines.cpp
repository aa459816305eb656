// The talk overlay's line flow: the next line on a tap or the start, who shows for a line, the
// hint to go on, and closing.
#include <string>

#include "config/ConfigDataTemplate.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQSprite.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/dialogue/GoOnHint.h"
#include "game/dialogue/PeopleTalkConfig.h"
#include "game/dialogue/PeopleTalkLayer.h"
#include "game/dressup/ModelLayer.h"
#include "game/shell/Common.h"

namespace {

constexpr int kGirl = 1;
constexpr int kFirstSpeakerSkeleton = 2;
constexpr int kLastSpeakerSkeleton = 5;
constexpr int kNarrator = 6;

// Like setText, does nothing for a node that was not found, so lines still play on an incomplete
// layout.
template <typename Node>
void setShown(const engine::WeakPtr<Node>& node, bool shown) {
    if (Node* found = node.get()) found->setVisible(shown);
}

void setText(const engine::WeakPtr<engine::Label>& label, const std::string& text) {
    if (engine::Label* found = label.get()) found->setString(text);
}

}  // namespace

void PeopleTalkLayer::showPeopleTalk() {
    if (_closing) return;
    // A line the table lacks is left out: the talk goes on with the one after it.
    while (++_currentLine <= _lineCount) {
        const std::string key = PeopleTalkConfig::talkKey(_levelString, _sideWord, _currentLine);
        if (const PeopleTalkConfig* row = ConfigDataTemplate<PeopleTalkConfig>::find(key)) {
            showTalkPeopleAndHideNoTalkPeople(*row);
            return;
        }
        engine::log("PeopleTalkLayer: no talk line %s; left out", key.c_str());
    }
    closePeopleTalk();
}

void PeopleTalkLayer::showTalkPeopleAndHideNoTalkPeople(const PeopleTalkConfig& row) {
    // Clears the last line's picture before anything else, so a picture lasts only for the line
    // that names it.
    hidePeopleTalkCGAni();
    showModelVisible(row.speaker, row.speakerName);
    if (row.speaker == kGirl) {
        if (ModelLayer* model = _talkModel.get()) {
            model->playModelAnimation(row.mood.c_str(), false);
            // Queued behind the mood, which plays once; the idle then loops until her next line.
            model->addModelAnimation(kGirlIdleAnimation, true);
        }
        setText(_girlText, row.text);
    } else if (row.speaker >= kFirstSpeakerSkeleton && row.speaker <= kLastSpeakerSkeleton) {
        playSpeakerMood(row.speaker, row);
        setText(_otherText, row.text);
    } else if (row.speaker == kNarrator && row.speakerName.empty()) {
        setText(_narrationText, row.text);
        if (!row.skinOrPicture.empty()) showPeopleTalkCGAni(row.skinOrPicture);
    } else if (row.speaker == kNarrator) {
        // A minor role has no skeleton; it shares the characters' text box and differs from them
        // by its long name plate.
        setText(_otherText, row.text);
    }
    engine::log("model %02i speak", row.speaker);
}

// The speaker must be 2 to 5, since it indexes the skeleton array without a check; the caller
// tests the range first.
void PeopleTalkLayer::playSpeakerMood(int speaker, const PeopleTalkConfig& row) {
    KQSkeletonAnimation* skeleton = _speakers[speaker - kFirstSpeakerSkeleton].get();
    if (!skeleton) return;
    // From no skin, the new skin's attachments take the place of the setup ones; an empty skin name
    // leaves only the default skin.
    skeleton->setSkin(nullptr);
    // Undoes what the last line's mood and skin left on the skeleton before this line's skin goes
    // on.
    skeleton->setToSetupPose();
    if (!row.skinOrPicture.empty()) skeleton->setSkin(row.skinOrPicture.c_str());
    skeleton->playAnimation(row.mood.c_str(), false, 0);
    // The idle name follows the speaker number: speaker 3 goes from its mood into "aniIdle03".
    skeleton->addAnimation(kq::format("aniIdle%02i", speaker).c_str(), true, 0, 0);
}

void PeopleTalkLayer::showModelVisible(int speaker, const std::string& name) {
    if (ModelLayer* model = _talkModel.get()) model->setVisible(speaker == kGirl);
    // The girl's name comes from the message texts and not from the row, so the name passed in is
    // ignored for her.
    if (speaker == kGirl) setText(_girlName, Common::getMessageText("model001:name"));
    for (int number = kFirstSpeakerSkeleton; number <= kLastSpeakerSkeleton; ++number)
        setShown(_speakers[number - kFirstSpeakerSkeleton], number == speaker);

    const bool character = speaker >= kFirstSpeakerSkeleton && speaker <= kLastSpeakerSkeleton;
    const bool narration = speaker == kNarrator && name.empty();
    const bool minorRole = speaker == kNarrator && !name.empty();
    setShown(_otherBox, character || minorRole);
    setShown(_narrationBox, narration);
    // Only these two cases touch the plates. Each shows one and hides the other, since both belong
    // to the same box and the previous speaker may have used the other one.
    if (character) {
        setShown(_shortPlate, true);
        setShown(_longPlate, false);
        setText(_shortName, name);
    } else if (minorRole) {
        setShown(_shortPlate, false);
        setShown(_longPlate, true);
        setText(_longName, name);
    }
}

void PeopleTalkLayer::startTimerWithClickGoOnLabel() {
    restartGoOnHint(this, _goOnHint.get());
}

void PeopleTalkLayer::peopleTalkTouchLayerOnClick() {
    // Each tap restarts the wait, so the hint appears only after a pause in tapping.
    startTimerWithClickGoOnLabel();
    showPeopleTalk();
}

void PeopleTalkLayer::closePeopleTalk() {
    if (_closing) return;
    // Set before anything else, so a skip and a tap past the last line cannot start two closing
    // sequences, and startPeopleTalk and showPeopleTalk do nothing from here on.
    _closing = true;
    stopActionByTag(kStartActionTag);
    setEnabled(false, true);
    // Counted from here, the callback runs at 0.3 s, the overlay hides right after it and removes
    // itself at 1.3 s. The sequence runs on the overlay itself, so stopping all its actions would
    // also keep it from being removed.
    engine::Action* close = engine::Sequence::create(
        engine::DelayTime::create(kCloseCallbackDelay), engine::CallFunc::create([this] {
            // A copy: the callback may replace the overlay's own.
            const std::function<void()> callback = _closedCallback;
            // The callback is optional, and calling an empty std::function would throw.
            if (callback) callback();
        }),
        engine::Hide::create(), engine::DelayTime::create(kCloseRemoveDelay),
        engine::RemoveSelf::create(true));
    close->setTag(kCloseActionTag);
    runAction(close);
}

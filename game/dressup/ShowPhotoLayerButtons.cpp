// The photo album's card buttons: love, delete (never the last photo), share, mail and save.
#include <algorithm>
#include <optional>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/core/KQVScrollLayer.h"
#include "game/dressup/PhotoAlbumRules.h"
#include "game/dressup/ShowPhotoLayer.h"
#include "game/shell/Common.h"
#include "game/shell/DataAccess.h"
#include "game/shell/ProductSettings.h"

namespace {

constexpr int kMailAction = 2;
const engine::Vec2 kHeartFlight(50, 50);

}  // namespace

void ShowPhotoLayer::loveButtonOnClick(engine::Node* button, KQTouchEvent*) {
    // One key serves the love buttons of all cards, so a tap on another card within the same
    // second is dropped too.
    if (!KQUtils::canClick("loveButtonClick", kLoveRepeatMs)) return;
    Common::sound.play("Common:002");
    engine::Node* card = button ? button->getParent() : nullptr;
    auto* label = card ? dynamic_cast<engine::Label*>(card->getChildByName("loveCount")) : nullptr;
    // The count is read back from the label's text and written there again. loveVector is left
    // alone, so the extra love is never saved.
    if (label) label->setString(loveCountLabel(loveCountAfterTap(label->getString())));
    addPhotoLoveFlyAni(dynamic_cast<KQSprite*>(button));
}

// Lets a heart rise from the love button and remove itself at the end. Without a card or the
// picture nothing is shown, and the count is not affected.
void ShowPhotoLayer::addPhotoLoveFlyAni(KQSprite* loveButton) {
    engine::Node* card = loveButton ? loveButton->getParent() : nullptr;
    if (!card) return;
    KQSprite* heart = KQSprite::create(kFlyingHeartPicture, true);
    if (!heart) return;
    heart->setPosition(loveButton->getPosition());
    // Added to the card, the heart shares the button's coordinates and scrolls along with it.
    card->addChild(heart, loveButton->getLocalZOrder() + kHeartZAbove);
    // The move is relative: from a button at (600, 80) the heart reaches (650, 130) after 1 s.
    heart->runAction(engine::Sequence::create(engine::MoveBy::create(kHeartFlySeconds, kHeartFlight),
                                              engine::RemoveSelf::create()));
}

// Counts children of the list, leaving out the header and the cards whose delete was tapped. Any
// other node added to the list would be taken for a card.
std::vector<engine::Node*> ShowPhotoLayer::cardsLeft() const {
    std::vector<engine::Node*> cards;
    KQVScrollLayer* list = photoScrollLayer.get();
    if (!list) return cards;
    for (engine::Node* child : list->getChildren()) {
        if (child == _phoneHeader.get()) continue;
        const bool deleting =
            std::any_of(_cardsBeingDeleted.begin(), _cardsBeingDeleted.end(),
                        [child](const engine::WeakPtr<engine::Node>& card) { return card.get() == child; });
        if (!deleting) cards.push_back(child);
    }
    return cards;
}

// Exactly one: an empty or missing list gives false.
bool ShowPhotoLayer::isLastPhoto() const {
    return cardsLeft().size() == 1;
}

// Called after the list is built, after each delete tap and after each finished deletion, so the
// button goes as soon as a single card remains.
void ShowPhotoLayer::checkLastPhoto() {
    if (!isLastPhoto()) return;
    for (engine::Node* card : cardsLeft())
        if (engine::Node* remove = card->getChildByName("delete")) remove->setVisible(false);
}

// Deletes in stages: the card is marked at once, leaves the list after the first delay, and
// deletePhotoCallBack updates the saved album when the list has finished removing it. With three
// cards and two quick taps, the second tap leaves one card and hides its delete button.
void ShowPhotoLayer::deleteButtonOnClick(engine::Node* button, KQTouchEvent*) {
    engine::Node* card = button ? button->getParent() : nullptr;
    // The last photo stays, also while other deletions are still on their way.
    if (!card || isLastPhoto()) return;
    // Keeps a second tap from marking the same card again while it is still visible.
    if (auto* base = dynamic_cast<KQBase*>(button)) base->setEnabled(false, true);
    Common::sound.play("Common:002");
    engine::log("photo delete click");
    // Marked before checkLastPhoto runs, so that the count there already leaves this card out.
    _cardsBeingDeleted.emplace_back(card);
    checkLastPhoto();

    // The card may be gone when the delay ends; the callback then stops without touching the
    // album.
    engine::WeakPtr<engine::Node> weakCard(card);
    engine::Action* remove = engine::Sequence::create(
        engine::DelayTime::create(kDeleteStepSeconds), engine::CallFunc::create([this, weakCard] {
            engine::Node* gone = weakCard.get();
            KQVScrollLayer* list = photoScrollLayer.get();
            if (!gone || !list) return;
            // The tag is read now because the card may no longer exist when the list reports the
            // end of the removal.
            const int index = gone->getTag();
            // The list holds this second callback, not the layer's own action, so it refers to the
            // album weakly.
            engine::WeakPtr<ShowPhotoLayer> weakSelf(this);
            list->removeItem(gone, kDeleteStepSeconds, true, [weakSelf, index](KQScrollLayer*) {
                if (ShowPhotoLayer* self = weakSelf.get()) self->deletePhotoCallBack(index);
            });
        }));
    remove->setTag(kDeleteActionTag);
    runAction(remove);
}

// Runs once the list has finished removing the card. The saved sequence is read afresh rather than
// kept from the opening, so deletions finished in between are taken into account.
void ShowPhotoLayer::deletePhotoCallBack(int index) {
    if (KQVScrollLayer* list = photoScrollLayer.get()) list->refreshScrollContent();
    DataAccess::removeSequenceNo(albumPlaces(DataAccess::getSavedPhotoSequenceVector()), index);
    // The cards that are gone leave the deletions on their way.
    _cardsBeingDeleted.erase(std::remove_if(_cardsBeingDeleted.begin(), _cardsBeingDeleted.end(),
                                            [](const engine::WeakPtr<engine::Node>& card) {
                                                return !card.get() || !card->getParent();
                                            }),
                             _cardsBeingDeleted.end());
    checkLastPhoto();
}

// The photo number comes from the card's user tag, set when the list was built, and leads to the
// kept file. That file replaces the last screenshot, which the saving calls then work on.
void ShowPhotoLayer::setLastScreenShotPic(engine::Node* button) {
    auto* card = button ? dynamic_cast<KQBase*>(button->getParent()) : nullptr;
    if (!card) return;
    const int photo = static_cast<int>(card->getUserTag());
    KQUtils::captureScreenFromFile(DataAccess::getSavedToAppPhotoByInt(photo).c_str());
}

// The order matters: saveLastScreenShot writes whatever was made the last screenshot before it, so
// the card's photo has to be set first.
std::string ShowPhotoLayer::writeCardPhoto(engine::Node* button, const char* what) {
    setLastScreenShotPic(button);
    std::string path = KQUtils::saveLastScreenShot(true, false);
    if (path.empty()) engine::log("TQ : ShowPhotoLayer: the photo was not written; nothing is %s", what);
    return path;
}

void ShowPhotoLayer::shareButtonOnClick(engine::Node* button, KQTouchEvent*) {
    engine::log("photo share click");
    Common::sound.play("Common:002");
    const std::string path = writeCardPhoto(button, "shared");
    // With an empty path, already logged by writeCardPhoto, nothing is passed on for sharing.
    if (!path.empty()) KQUtils::sharePhoto(path.c_str(), "", kSocialNetworkAppId);
}

// Builds one text from the mail template, the store link and the path of the written photo, and
// hands it over in a single call.
void ShowPhotoLayer::emailButtonOnClick(engine::Node* button, KQTouchEvent*) {
    engine::log("photo email click");
    Common::sound.play("Common:002");
    const std::optional<std::string> mail = Common::getStoreSetting("Google:EMAIL_SHARE");
    const std::optional<std::string> link = Common::getStoreSetting("Google:THIS_APP_STORE_URL_LONG");
    // Both settings are checked before the photo is written, so a missing one leaves no file
    // behind.
    if (!mail || !link) return;
    const std::string path = writeCardPhoto(button, "mailed");
    if (path.empty()) return;
    std::string text = *mail;
    // Every %s in the template becomes the link. The path is added afterwards at the very end, so
    // a %s within it would stay as it is: "Look: %s " with link L and path P becomes "Look: L P".
    KQUtils::replaceAll(text, "%s", link->c_str());
    KQUtils::callaction_void(kMailAction, (text + path).c_str());
}

void ShowPhotoLayer::photoButtonOnClick(engine::Node* button, KQTouchEvent*) {
    // Repeated taps within 2 s are dropped, on whichever card, so a double tap does not store the
    // photo twice.
    if (!KQUtils::canClick("photos", kSaveRepeatMs)) return;
    engine::log("photo saved click");
    Common::sound.play("Common:002");
    // Has to come before the save, which takes the last screenshot and not a file of its own.
    setLastScreenShotPic(button);
    KQUtils::saveLastScreenShotToSystemAlbum(kPhotoAlbumName, true, false);
}

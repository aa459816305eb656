#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class Label;
}

class KQLayerJson;
class KQSprite;
class KQVScrollLayer;
class ZDModalDialog;

/// The photo album: a full-window modal overlay ("game/json/showPhotoLayer.json") that lists the
/// kept photos (at most 10, oldest first) as cards of a social feed below a phone header, each with
/// a love counter and buttons to delete the photo, share it, mail it and save it to the device's
/// album. The love counts belong to the album's places, grow by 50 to 199 at every opening (held at
/// 1000, shown "999+" above 999) and are saved then; a love tap adds one on the card until the album
/// closes. The last photo can never be deleted. Added to a running scene at z order 1000, it shows
/// itself; a close area or the back key closes the dialog, the home button the whole layer. Main
/// thread only.
class ShowPhotoLayer : public KQLayer {
public:
    static constexpr const char* kLayoutFile = "game/json/showPhotoLayer.json";
    /// Saved: the love count of every album place.
    static constexpr const char* kLoveCountKey = "loveCountString";
    static constexpr const char* kFlyingHeartPicture = "game/10_photo/0003_love-1.png";
    static constexpr int kListZOrder = 10;
    static constexpr float kCardSpace = 20;
    static constexpr int kPressOpacity = 180;
    /// The delete's two steps: the card goes after the first, the album list is saved after the second.
    static constexpr int kDeleteActionTag = 11201;
    static constexpr float kDeleteStepSeconds = 0.3f;
    static constexpr long kLoveRepeatMs = 1000;
    static constexpr long kSaveRepeatMs = 2000;
    static constexpr float kHeartFlySeconds = 1.0f;
    static constexpr int kHeartZAbove = 100;
    /// A photo is drawn this wide (the design width).
    static constexpr float kPhotoWidth = 768;
    /// The home button removes the layer this long after the dialog starts closing.
    static constexpr float kHomeRemoveSeconds = 1.0f;

    /// A new autoreleased album over the saved photos, opening itself.
    static ShowPhotoLayer* create();

    /// Loads the layout into its modal dialog, builds the list, plays the opening sound and shows it;
    /// a layout that does not load is logged and leaves the layer empty.
    bool init() override;
    /// Shows the list from its very top, the phone header above the first card.
    void onEnterTransitionDidFinish() override;

    void initPhotoScrollLayer();
    /// A new card copied from the template, its buttons wired and its labels made.
    KQSprite* getEveryonePhotoBgSprite();
    void setEveryonePhotoBgEvent(KQSprite* card);
    /// The photo in its clip frame and the grown love count of the card's place.
    void addPhotoToScrollItem(KQSprite* card, int photoNumber);
    /// An empty label named name on parent styled as the layout's label of that name; null without one.
    engine::Label* createLabelWithJson(KQLayerJson* json, engine::Node* parent, const char* name);
    /// The extra scroll room above the first card.
    float getPhotoScrollHighBgHeight() const;
    /// The saved love counts, ten places.
    static std::vector<int> getLoveVectorInt();
    static void savedLoveVectorInt(const std::vector<int>& counts);

    void deleteButtonOnClick(engine::Node* button, KQTouchEvent* event);
    void shareButtonOnClick(engine::Node* button, KQTouchEvent* event);
    void emailButtonOnClick(engine::Node* button, KQTouchEvent* event);
    /// Saves the card's photo to the device's album.
    void photoButtonOnClick(engine::Node* button, KQTouchEvent* event);
    void loveButtonOnClick(engine::Node* button, KQTouchEvent* event);

    /// The end of a deletion: the album list without the place at index, saved.
    void deletePhotoCallBack(int index);
    /// Whether one card is left that is not being deleted.
    bool isLastPhoto() const;
    /// Hides the delete buttons when one photo is left.
    void checkLastPhoto();
    /// Makes the photo of the button's card the last screenshot.
    void setLastScreenShotPic(engine::Node* button);
    void addPhotoLoveFlyAni(KQSprite* loveButton);
    /// Closes the dialog and removes the layer 1 s later.
    void closePhotoLayer();

    KQLayerJson* getLayerJson() const { return layerJson.get(); }
    ZDModalDialog* getPhotoDialog() const { return photoDialog.get(); }
    KQVScrollLayer* getPhotoScrollLayer() const { return photoScrollLayer.get(); }
    const std::vector<int>& getLoveVector() const { return loveVector; }

private:
    /// The cards of the list that are not being deleted.
    std::vector<engine::Node*> cardsLeft() const;
    /// The card's photo as the last screenshot, written for sending: its path, or "" (logged).
    std::string writeCardPhoto(engine::Node* button, const char* what);

    engine::WeakPtr<KQLayerJson> layerJson;
    engine::WeakPtr<ZDModalDialog> photoDialog;
    engine::WeakPtr<KQVScrollLayer> photoScrollLayer;
    std::vector<int> loveVector;
    /// The cards whose delete was tapped, until they are gone.
    std::vector<engine::WeakPtr<engine::Node>> _cardsBeingDeleted;
    engine::WeakPtr<engine::Node> _phoneHeader;
};

// The scene base's snapshot: the picture without the scene's buttons, and the photo dialog that
// shares, mails and saves it.
#include <optional>

#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/dressup/ShowSceneSelectFriendLayer.h"
#include "game/shell/Common.h"
#include "game/shell/CommonWithNewFunction.h"
#include "game/shell/DataAccess.h"
#include "game/shell/PBase.h"
#include "game/shell/ProductSettings.h"
#include "game/shell/TQUtils.h"
#include "kit/ZDPopupMenu.h"
#include "kit/ZDSnapshotLayerJson.h"

namespace {

// Takes a picture of the scene without its UI and runs the photo dialog that shares, mails or
// stores it. showSnapshot hides the UI, captures the screen and opens the dialog; snapshotLayer
// then marks it as open and keeps a second one from starting. The dialog's clicks arrive in
// onSnapshotClick, where close clears that mark and brings the UI back. Storing a photo in the
// game's own album also sends a shrinking copy of the picture to the album icon.
constexpr int kMailAction = 2;
constexpr int64_t kDeviceAlbumRepeatMs = 2000;
// Longer than the 0.5 + 1.5 seconds of the album flight, whose last steps hide the icon that the
// next flight shows again.
constexpr int64_t kGameAlbumRepeatMs = 3000;
constexpr const char* kAppIconFile = "appIcon.png";
constexpr const char* kAlbumIconName = "book01";
constexpr const char* kAlbumParticle = "particles/taskItemShow.plist";
/// The album icon's place while the dialog is open: world x, and y above the visible bottom.
constexpr float kAlbumIconX = 50;
constexpr float kAlbumIconY = 80;
constexpr float kIntoAlbumSeconds = 0.5f;
constexpr float kIntoAlbumScale = 0.07f;
constexpr float kAlbumIconStaySeconds = 1.5f;

void logSnapshot(const char* text) {
    engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s", "PBase", text);
}

// Takes null because a scene may have no popup menu or top UI layer when a snapshot is taken.
void setVisibleIfSet(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void PBase::showSnapshot(const char* picture) {
    // Stands before onSnapshotBefore, so that a repeated call neither hides the UI again nor
    // replaces the open dialog.
    if (snapshotLayer) return;
    // From here on the UI is hidden, so each way out has to reach onSnapshotClosed: directly if no
    // dialog can be made, otherwise through the close button.
    onSnapshotBefore();
    Common::sound.play("Common:005");

    engine::RefPtr<KQSprite> pictureSprite;
    if (picture) {
        pictureSprite = KQSprite::create(picture, true);
        if (pictureSprite && pictureSprite->getContentSize().width > 0) {
            // Fits the picture to the visible width, and its height follows by the same factor:
            // 2048 wide on a visible width of 1024 gives 0.5. The width check above keeps zero out
            // of this division.
            pictureSprite->setScale(visibleSize.width / pictureSprite->getContentSize().width);
            pictureSprite->setAnchorPoint(engine::Vec2::ZERO);
            pictureSprite->setPosition(visibleOrigin);
            addChild(pictureSprite.get(), kCaptureOverlayZOrder);
        } else {
            logSnapshot("cannot load the picture laid over the snapshot");
            // A sprite can exist with no width; it was never added to the scene, so dropping it
            // makes the cleanup below skip it.
            pictureSprite.reset();
        }
    }
    // The app icon stamps the picture's bottom-right corner.
    engine::RefPtr<KQSprite> appIcon(KQSprite::create(kAppIconFile, true));
    if (appIcon) {
        appIcon->setScale(TO_SCALE_HEIGHT);
        // With the anchor in its own bottom-right corner, the icon keeps its 20 units from both
        // edges and grows left and up, whatever its scale.
        appIcon->setAnchorPoint(engine::Vec2(1, 0));
        appIcon->setPosition(visibleRect.getMaxX() - 20, visibleOrigin.y + 20);
        addChild(appIcon.get(), kCaptureOverlayZOrder);
    }

    // The overlays must be children of the scene while this runs, and they are taken off right
    // after it so that they do not stay in the live scene.
    engine::Texture2D* texture = KQUtils::captureScreen(this, true);
    ZDSnapshotLayerJson* dialog = ZDSnapshotLayerJson::snapShow(kSnapshotFile, texture, nullptr, 0);

    if (appIcon) appIcon->removeFromParent();
    if (pictureSprite) {
        pictureSprite->removeFromParent();
        // The RefPtr keeps the sprite alive after it leaves the scene, so its texture can still be
        // named here. Dropping it from the cache means a later snapshot loads the picture again.
        engine::Director::getInstance()->getTextureCache()->removeTexture(pictureSprite->getTexture());
    }
    if (!dialog) {
        // No dialog to close: the scene's UI comes back at once.
        logSnapshot("the photo dialog cannot be shown");
        // Undoes onSnapshotBefore; with no dialog there will be no close click to do it.
        onSnapshotClosed();
        return;
    }
    snapshotLayer = dialog;

    engine::WeakPtr<PBase> weakScene(this);
    dialog->setOnButtonClick([weakScene](engine::Node* node, KQTouchEvent* event) {
        if (PBase* scene = weakScene.get()) scene->onSnapshotClick(node, event);
    });
    dialog->setButtonLabelString("text1", Common::getMessageText("snapshot:share"));
    dialog->setButtonLabelString("text2", Common::getMessageText("snapshot:email"));
    dialog->setButtonLabelString("text3", Common::getMessageText("snapshot:photos"));
    dialog->setButtonLabelString("text4", Common::getMessageText("snapshot:album"));
    KQLayerJson* layout = dialog->getLayerJson();
    setVisibleIfSet(layout->getSubLayer("mainLayer"), false);
    if (engine::Node* albumIcon = layout->getSubNode(kAlbumIconName)) {
        // Given in world coordinates and converted below, since the layout may be moved or scaled:
        // a visible origin of y = 30 puts the icon at world (50, 110).
        const engine::Vec2 place(kAlbumIconX, visibleOrigin.y + kAlbumIconY);
        engine::Node* parent = albumIcon->getParent();
        albumIcon->setPosition(parent ? parent->convertToNodeSpace(place) : place);
        // Stays hidden until a photo goes into the game's album; playSnapshotIntoPhotoButtonAni
        // shows it for the length of the flight.
        albumIcon->setVisible(false);
    }
    onSnapshotAfter();
}

void PBase::onSnapshotBefore() {
    setVisibleIfSet(popupMenu.get(), false);
    setVisibleIfSet(topUiLayer.get(), false);
    if (ShowSceneSelectFriendLayer* picker = selectFriendLayer.get()) picker->setVisibleWithUI(false);
    KQUtils::hideAds();
    CommonWithNewFunction::hideBigMoreGameButton();
}

void PBase::onSnapshotClosed() {
    setVisibleIfSet(popupMenu.get(), true);
    setVisibleIfSet(topUiLayer.get(), true);
    if (ShowSceneSelectFriendLayer* picker = selectFriendLayer.get()) picker->setVisibleWithUI(true);
    CommonWithNewFunction::resumeshowBigMoreGameButton();
}

void PBase::onSnapshotClick(engine::Node* node, KQTouchEvent*) {
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "button1") {
        Common::sound.play("Common:002");
        const std::string path = KQUtils::saveLastScreenShot(true, false);
        // An empty path means that the file was not written, so there is nothing to hand to the
        // share call.
        if (path.empty()) {
            logSnapshot("no screenshot written; nothing is shared");
            return;
        }
        KQUtils::sharePhoto(path.c_str(), "", kSocialNetworkAppId);
    } else if (name == "button2") {
        Common::sound.play("Common:002");
        const std::optional<std::string> mail = Common::getStoreSetting("Google:EMAIL_SHARE");
        const std::optional<std::string> link = Common::getStoreSetting("Google:THIS_APP_STORE_URL_LONG");
        if (!mail || !link) return;
        const std::string path = KQUtils::saveLastScreenShot(true, false);
        if (path.empty()) {
            logSnapshot("no screenshot written; nothing is mailed");
            return;
        }
        // The setting serves as a template: the store link replaces its "%s" and the screenshot's
        // path goes at the very end, so "Look: %s|" with link L and path P becomes "Look: L|P".
        std::string text = *mail;
        KQUtils::replaceAll(text, "%s", link->c_str());
        KQUtils::callaction_void(kMailAction, (text + path).c_str());
    } else if (name == "button3") {
        if (!KQUtils::canClick("photos", kDeviceAlbumRepeatMs)) return;
        Common::sound.play("Common:002");
        KQUtils::saveLastScreenShotToSystemAlbum(kPhotoAlbumName, true, false);
    } else if (name == "button4") {
        if (!KQUtils::canClick("photosToApp", kGameAlbumRepeatMs)) return;
        Common::sound.play("Common:002");
        // The album records the photo only once its file is written.
        const int photo = DataAccess::getNewAppPhotoNo();
        // The same number names the file and is recorded below, so the album entry and the file on
        // disk match.
        if (KQUtils::saveLastScreenShot(DataAccess::getSavedToAppPhotoByInt(photo).c_str(), false, false)) {
            DataAccess::savedNewAppPhoto(photo);
            DataAccess::setIsHaveNewAppPhoto(true);
            playSnapshotIntoPhotoButtonAni();
        } else {
            KQUtils::showMessage(Common::getMessageText("photo:albumFaild").c_str());
        }
    } else if (name == "close") {
        Common::sound.play("Common:006");
        // Cleared so that showSnapshot accepts a new picture; until then its first check turns
        // every call away.
        snapshotLayer = nullptr;
        onSnapshotClosed();
    }
}

void PBase::playSnapshotIntoPhotoButtonAni() {
    ZDSnapshotLayerJson* dialog = snapshotLayer.get();
    KQSprite* picture = dialog ? dialog->getPictureSprite() : nullptr;
    engine::Node* albumIcon = dialog ? dialog->getLayerJson()->getSubNode(kAlbumIconName) : nullptr;
    // The photo is already stored at this point, so a missing picture or icon costs only the
    // animation.
    if (!picture || !picture->getParent() || !albumIcon || !albumIcon->getParent()) return;

    // The copy flies while the original stays in the dialog. Sharing its texture, place, anchor,
    // scale and parent, it starts exactly over the original.
    KQSprite* copy = KQSprite::createWithTexture(picture->getTexture(), nullptr);
    copy->setPosition(picture->getPosition());
    copy->setAnchorPoint(picture->getAnchorPoint());
    copy->setScaleX(picture->getScaleX());
    copy->setScaleY(picture->getScaleY());
    picture->getParent()->addChild(copy, 1000);
    engine::Node* albumParent = albumIcon->getParent();
    TQUtils::reorderNodeToOtherParent(copy, albumParent);
    albumIcon->setVisible(true);

    // Worked out after the copy has changed parents, because MoveTo uses the coordinates of the
    // parent it has by then. An icon at (50, 80) in that shared parent gives a target of (20, 30).
    const engine::Vec2 target =
        copy->getParent()->convertToNodeSpace(albumParent->convertToWorldSpace(albumIcon->getPosition())) -
        engine::Vec2(30, 50);
    engine::WeakPtr<engine::Node> weakIcon(albumIcon);
    // The whole sequence lasts 2 seconds: 0.5 of flight, then the copy hides, the particles play,
    // and 1.5 later the icon hides. The copy is only hidden after the flight and removed last,
    // because it runs the sequence and removing it sooner would stop the remaining steps.
    engine::Action* flight = engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kIntoAlbumSeconds, target),
                              engine::ScaleTo::create(kIntoAlbumSeconds, kIntoAlbumScale)),
        engine::Hide::create(), engine::CallFunc::create([weakIcon] {
            if (engine::Node* icon = weakIcon.get())
                TQUtils::playPartilce(kAlbumParticle, icon->getParent(), icon->getPosition(),
                                      icon->getLocalZOrder() + 10, nullptr);
        }),
        engine::DelayTime::create(kAlbumIconStaySeconds), engine::CallFunc::create([weakIcon] {
            if (engine::Node* icon = weakIcon.get()) icon->setVisible(false);
        }),
        engine::RemoveSelf::create());
    flight->setTag(kIntoAlbumActionTag);
    copy->runAction(flight);
}

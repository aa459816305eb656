// The scene base's popup menu (the main map's) and the information dialog.
#include <algorithm>
#include <optional>

#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/Common.h"
#include "game/shell/Loading.h"
#include "game/shell/PBase.h"
#include "game/shell/ProductSettings.h"
#include "kit/ZDModalDialog.h"
#include "kit/ZDPopupMenu.h"

namespace {

/// Platform actions the information dialog sends itself.
constexpr int kMailAction = 2;
constexpr int kMailSubjectSuffixAction = 18;
constexpr int64_t kCameraRepeatMs = 2000;
constexpr int kMenuMainZOrder = 100;
constexpr float kMenuMargin = 60;

const char* const kInfoTextButtons[] = {"contact_us", "like_us", "rate_us"};

// Accepts null, so that the result of each button call on the menu can be passed straight in.
void prepareMenuButton(KQButton* button) {
    if (!button) return;
    button->setClickAniType(KQButton::kClickAniPress);
    button->noClickMoveEffect();
}

// A layout without this node is left as it is; layout itself must not be null.
void hideSubNode(KQLayerJson* layout, const char* name) {
    if (engine::Node* node = layout->getSubNode(name)) node->setVisible(false);
}

}  // namespace

// ---- Popup menu

void PBase::initPopupMenu() {
    // A further call keeps the menu that is already there, with its buttons and their state.
    if (popupMenu) return;
    engine::WeakPtr<PBase> weakScene(this);
    ZDPopupMenu* menu = ZDPopupMenu::create([weakScene](engine::Node* node, KQTouchEvent* event) {
        if (PBase* scene = weakScene.get()) scene->onPopupMenuClick(node, event);
    });
    // popupMenu is set only after this check, so a call made before topUiLayer exists leaves it
    // unset and a later call can still build the menu.
    if (!menu || !topUiLayer) return;
    popupMenu = menu;
    menu->setAutoCloseMenu(true);
    // The main button sits 60 units in from the left and top edges: with a visible origin of 0 and
    // a top of 768 it is placed at (60, 708).
    prepareMenuButton(menu->setMainButton("button/menu.png", visibleOrigin.x + kMenuMargin,
                                          visibleRect.getMaxY() - kMenuMargin, ZDPopupMenu::kDefaultMainTag,
                                          1.0f, nullptr, nullptr, kMenuMainZOrder, 0));
    prepareMenuButton(menu->addHorizontalButton("button/home.png", kMenuHomeTag));
    prepareMenuButton(menu->addVerticalButton("button/music_on.png", ZDToolbar::kMusicButtonTag));
    prepareMenuButton(menu->addVerticalButton("button/camera.png", kMenuCameraTag));
    if (KQUtils::getPlatformStoreName() != "Huawei_InTouch")
        prepareMenuButton(menu->addVerticalButton("button/rate.png", kMenuRateTag));
    menu->setMusicButtonFile("button/music_on.png", "button/music_off.png");
    menu->saveCurrentPosition();
    // As a child of topUiLayer the menu also disappears whenever that layer is hidden, as it is
    // for a snapshot.
    topUiLayer->addChild(menu, kUiLayerZOrder);
    // The rate item is this menu's only way to showInfoDialog, so with the flag set the menu no
    // longer leads there.
    if (DEBUG_CHINA_ANDROID_AUDIT) menu->removeItem(kMenuRateTag);
}

// Buttons are told apart by tag alone, so each item added in initPopupMenu needs a tag of its own
// and, if it is to act here, a case below.
void PBase::onPopupMenuClick(engine::Node* node, KQTouchEvent*) {
    if (!node) return;
    switch (node->getTag()) {
        case ZDPopupMenu::kDefaultMainTag:
            Common::sound.play("Common:002");
            break;
        case kMenuHomeTag:
            Common::sound.play("Common:002");
            Loading::gotoScene(kGameWelcome, nullptr, false);
            break;
        case kMenuCameraTag:
            // A tap that canClick refuses is dropped without a sound; showSnapshot also returns at
            // once while its photo dialog is open.
            if (KQUtils::canClick("camera", kCameraRepeatMs)) showSnapshot(nullptr);
            break;
        case kMenuRateTag:
            // The rate item opens the dialog; the rating prompt itself waits behind the dialog's
            // rate_us button.
            showInfoDialog();
            break;
        default:
            // The music button toggles the mutes in the menu itself.
            break;
    }
}

// ---- Information dialog

void PBase::showInfoDialog() {
    Common::sound.play("Common:007");
    KQLayerJson* layout = KQLayerJson::create(kInfoDialogFile);
    if (!layout) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: cannot load %s", "PBase",
                         kInfoDialogFile);
        return;
    }
    // Holds the layout until the method ends, whichever return is taken, so its life does not
    // depend on a dialog having taken it over.
    engine::RefPtr<KQLayerJson> keep(layout);
    // While the anchor is ignored, the position below would place the layout's bottom-left corner,
    // not its middle, at the centre of the window.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    layout->setPosition(winSize.width / 2, winSize.height / 2);

    if (engine::Label* title = layout->getSubLabel("title"))
        title->setString(Common::getMessageText("info:title"));
    for (const char* name : kInfoTextButtons) {
        engine::Node* button = layout->getSubNode(name);
        auto* text = button ? dynamic_cast<engine::Label*>(button->getChildByName("text")) : nullptr;
        if (text) text->setString(Common::getMessageText(std::string("info:") + name));
    }
    // Has to follow the loop above, because it measures the texts that were just set.
    fitInfoDialogTexts(layout);

    // The dialog goes into the running scene, which need not be this one, so the handler checks
    // that both scene and layout still exist before it uses them.
    engine::WeakPtr<PBase> weakScene(this);
    engine::WeakPtr<KQLayerJson> weakLayout(layout);
    auto onClick = [weakScene, weakLayout](engine::Node* node, KQTouchEvent*) {
        PBase* scene = weakScene.get();
        KQLayerJson* dialogLayout = weakLayout.get();
        if (scene && dialogLayout) scene->onInfoDialogButtonClick(dialogLayout, node);
    };
    // One handler serves all four buttons; onInfoDialogButtonClick finds out which was clicked
    // from the node's key in the layout.
    for (const char* name : {"close", "like_us", "contact_us", "rate_us"})
        layout->setSubNodeOnClick(name, onClick, -1, 0, true);
    if (engine::Node* close = layout->getSubNode("close")) close->setTag(ZDModalDialog::kCloseButtonTag);

    ZDModalDialog* dialog = ZDModalDialog::create(layout, true);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!dialog || !running) return;
    running->addChild(dialog);
    hideSubNode(layout, "like_us");
    const std::string channel = KQUtils::getZendryChannel();
    if (channel == "TOUTIAO") {
        hideSubNode(layout, "like_us");
        hideSubNode(layout, "rate_us");
    } else if (channel == "VIVO") {
        hideSubNode(layout, "rate_us");
    }
    dialog->show(ZDModalDialogAnimationPop);
}

// Shrinks each button text to the size of the text_limited layer, with one factor chosen by the
// tighter side. A text of 300 x 40 at scale 1 against a bound of 200 x 50 gets min(200/300,
// 50/40), about 0.67, and ends up 200 wide and about 27 high.
void PBase::fitInfoDialogTexts(KQLayerJson* layout) {
    KQLayer* limit = layout->getSubLayer("text_limited");
    if (!limit) return;
    const engine::Size bound = limit->getContentScaleSize();
    // An empty bound leaves the texts at their own size and keeps zero out of the divisions below.
    if (bound.width <= 0 || bound.height <= 0) return;
    for (const char* name : kInfoTextButtons) {
        engine::Node* button = layout->getSubNode(name);
        auto* text = button ? dynamic_cast<engine::Label*>(button->getChildByName("text")) : nullptr;
        if (!text) continue;
        const engine::Size size = text->getContentSize();
        // The content size does not include the node's scale, so it is multiplied in to get the
        // size as drawn within the button.
        const float width = size.width * text->getScaleX(), height = size.height * text->getScaleY();
        // Only a text that exceeds the bound is changed; one that fits exactly or is smaller is
        // never enlarged.
        if (width / bound.width > 1 || height / bound.height > 1)
            text->setScale(
                std::min(text->getScaleX() * bound.width / width, text->getScaleY() * bound.height / height));
    }
}

void PBase::onInfoDialogButtonClick(KQLayerJson* layout, engine::Node* node) {
    const std::string name = layout->getSubKeyByNode(node);
    if (name == "close") {
        Common::sound.play("Common:006");
        // The dialog is reached as the layout's direct parent, so a node placed between the two
        // would leave this button without effect.
        if (auto* dialog = dynamic_cast<ZDModalDialog*>(layout->getParent())) dialog->close(-1);
    } else if (name == "contact_us") {
        Common::sound.play("Common:002");
        const std::optional<std::string> feedback = Common::getStoreSetting("Google:EMAIL_FEEDBACK");
        // Without a configured feedback setting no mail is started.
        if (!feedback) return;
        // The answer is appended to the subject; a "|" in it would start a field of its own.
        std::string suffix = KQUtils::callaction_retstr(kMailSubjectSuffixAction, "");
        // std::remove only moves the kept characters forward; erase then cuts the leftover tail.
        // An answer of "A|B" becomes "AB", so a setting that ends in "|Help" is sent ending in
        // "|HelpAB".
        suffix.erase(std::remove(suffix.begin(), suffix.end(), '|'), suffix.end());
        KQUtils::callaction_void(kMailAction, (*feedback + suffix).c_str());
    } else if (name == "rate_us") {
        Common::sound.play("Common:002");
        const std::string link = "market://details?id=" + KQUtils::getFullPackageName(kProductPackageId);
        KQUtils::promptForRating(nullptr, "", link.c_str(), false);
    }
}

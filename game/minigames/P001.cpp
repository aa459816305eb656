/*
 * Builds the title scene and handles its presses. The build runs base, layout, toolbar in that
 * order; the end of the entering transition then reveals the logo that the layout step hid, and a
 * press on play switches input off and schedules the jump to the next scene. Layout nodes and the
 * toolbar are held by weak pointers and tested before they are dereferenced, so a missing node
 * costs its own feature and little else. Delayed steps run as tagged actions on the scene or the
 * logo. DEBUG_CHINA_ANDROID_AUDIT changes the layout, toolbar and logo steps.
 */
#include "game/minigames/P001.h"

#include <optional>
#include <string>

#include "config/ConfigLanguageSetting.h"
#include "engine/actions/Actions.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQUtils.h"
#include "framework/scene/KQLayerJson.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "framework/scene/KQSkeletonAnimation.h"
#include "game/shell/Common.h"
#include "game/shell/CommonWithNewFunction.h"
#include "game/shell/LayoutNodes.h"
#include "game/shell/Loading.h"
#include "game/shell/ProductSettings.h"
#include "game/shell/TQUtils.h"
#include "game/shell/TestGameMenu.h"
#include "kit/ZDToolbar.h"

namespace {

constexpr const char* kPlayParticle = "particles/changehair.plist";
constexpr const char* kAuditLogo = "game/11_welcome/logo.png";
// Compared with the current language both for the privacy button's text and for the page it opens,
// so the two agree.
constexpr int kChineseLanguage = 1;

/// The play button's pulse: down to 0.8 and back in 1 s each, for ever.
void startPlayPulse(engine::Node* play) {
    TQUtils::playAniWithBigSmallScale(play, 1.0f, 0.8f, 1.0f, -1);
}

}  // namespace

engine::Node* P001::createSceneNode(void* param) {
    return PBase::createSceneNode<P001>(param);
}

// Names the same file as init, so that the build finds the layout it needs already queued.
void P001::asyncLoadSceneResource() {
    KQLayerJsonPreload::getInstance()->asyncPreload(kLayoutFile, nullptr, {});
}

// Only a failed base build gives false. A missing layout is not reported here: the toolbar is
// still added and the result is true.
bool P001::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayoutFile);
    initToolbar();
    return true;
}

void P001::initSceneJson(const char* file) {
    PBase::initSceneJson(file);
    // Without a layout there is no logo, play button or audit label, and both weak pointers stay
    // null for the later handlers to test.
    if (!sceneJson) return;
    const LayoutNodes nodes(sceneJson.get(), "P001Welcome");
    _logo = nodes.skeleton("logoSk");
    // Stays hidden through the entering transition; onEnterTransitionDidFinish makes it visible
    // just before its animation starts.
    setNodeVisible(_logo.get(), false);

    KQSprite* play = nodes.sprite("play");
    _playButton = play;
    if (play) {
        startPlayPulse(play);
        engine::WeakPtr<KQSprite> weakPlay(play);
        // Starts the pulse again when the button style calls back. The weak pointer turns the
        // callback into nothing if the sprite is gone by then.
        TQUtils::changeSpriteToButtonClickQBreathingAniStyle(play, [weakPlay] {
            if (KQSprite* button = weakPlay.get()) startPlayPulse(button);
        });
        play->setOnClick([this](engine::Node* node, KQTouchEvent* event) { playButtonOnClick(node, event); });
    }

    if (DEBUG_CHINA_ANDROID_AUDIT) Common::showChinaAuditLabel(this, engine::Vec2(-80, 0), 0.9f);
}

// Places everything from the edges of the visible area. Each anchor is the corner or side that
// faces the edge, so the offsets are true margins: anchor (1, 1) at maxX - 20, maxY - 20 leaves 20
// units above and to the right, whatever the picture's size.
void P001::initToolbar() {
    ZDToolbar* bar = ZDToolbar::create(
        [this](engine::Node* button, KQTouchEvent* event) { onToolbarClick(button, event); });
    // Leaving here also skips the channel button and the age notice, although they are children of
    // the scene and not of the bar.
    if (!bar) return;
    toolbar = bar;
    const float maxX = visibleRect.getMaxX();
    const float maxY = visibleRect.getMaxY();
    const float midY = visibleRect.getMidY();

    if (KQButton* parents =
            bar->addButton("button/forParents.png", maxX - 20, maxY - 20, kParentsButtonTag)) {
        parents->setAnchorPoint(engine::Vec2(1, 1));
        TQUtils::addLabelToCommonButton(parents, "forParents", Common::getMessageText("common:forParents"),
                                        -1);
    }
    // Shares its picture with the parents' button and sits 60 units below it; the tag is what
    // tells the two apart in onToolbarClick.
    if (KQButton* privacy =
            bar->addButton("button/forParents.png", maxX - 20, maxY - 80, kPrivacyButtonTag)) {
        privacy->setAnchorPoint(engine::Vec2(1, 1));
        const bool chinese = ConfigLanguageSetting::instance()->getCurLanguage() == kChineseLanguage;
        TQUtils::addLabelToCommonButton(privacy, "forParents", chinese ? "隐私政策" : "Privacy Policy",
                                        chinese ? 0.5f : 0.4f);
    }
    // On this store the info button is never made, so a lookup by its tag has to allow for null.
    if (KQUtils::getPlatformStoreName() != "Huawei_InTouch") {
        if (KQButton* info =
                bar->addButton("button/info.png", visibleOrigin.x + 20, visibleOrigin.y + 20, kInfoButtonTag))
            info->setAnchorPoint(engine::Vec2(0, 0));
    }
    const bool small = KQUtils::isSmallScreen();
    // Starts with base/none.png; the on and off pictures are handed to the bar by
    // setMusicButtonFile below.
    KQButton* music =
        bar->addButton("base/none.png", small ? maxX - 160 : maxX - 115,
                       small ? visibleOrigin.y + 20 : visibleOrigin.y + 25, ZDToolbar::kMusicButtonTag);
    if (music) music->setAnchorPoint(engine::Vec2(1, 0));
    bar->setMusicButtonFile("button/sound_on.png", "button/sound_off.png");
    addChild(bar, kToolbarZOrder);

    // The two channel tests are independent: "OPPO" gets the "more" button on the left and the age
    // notice on the right, "GOOGLE_PLAY" and "AMAZON" get neither, and any other name gets the
    // notice alone.
    const std::string channel = KQUtils::getZendryChannel();
    if (channel == "OPPO") {
        if (KQSprite* more = KQSprite::create("button/moreoppo.png", true)) {
            more->setAnchorPoint(engine::Vec2(0, 0.5f));
            more->setPosition(visibleOrigin.x, midY);
            more->setOnClick(
                [](engine::Node*, KQTouchEvent*) { KQUtils::callaction_void(kOppoMoreAction, ""); });
            addChild(more, kChannelButtonZOrder);
        }
    }
    if (channel != "GOOGLE_PLAY" && channel != "AMAZON") {
        if (KQSprite* age = KQSprite::create("button/ageTips.png", true)) {
            age->setAnchorPoint(engine::Vec2(1, 0.5f));
            age->setPosition(maxX, midY);
            addChild(age, kChannelButtonZOrder);
        }
    }

    if (DEBUG_CHINA_ANDROID_AUDIT) {
        // The buttons are hidden, not removed, so they can still be found by tag. Privacy and
        // music stay visible.
        for (int tag : {kInfoButtonTag, kParentsButtonTag})
            if (KQButton* button = bar->getButtonByTag(tag)) button->setVisible(false);
    }
}

void P001::onToolbarClick(engine::Node* button, KQTouchEvent*) {
    if (!button) return;
    switch (button->getTag()) {
        // The braces give the locals their own scope; without them the later case labels would
        // jump past an initialisation, which C++ rejects.
        case kParentsButtonTag: {
            Common::sound.play("Common:001");
            if (DEBUG_APP) {
                TestGameMenu::show();
                break;
            }
            const std::optional<std::string> appId = Common::getStoreSetting("Google:THIS_APP_ID");
            // The text pointer belongs to appId, which therefore has to live until the call
            // returns. A missing setting is passed as an empty text.
            KQUtils::showForParentDialog(appId ? appId->c_str() : "", kParentsPageLink);
            break;
        }
        case kPrivacyButtonTag: {
            const bool chinese = ConfigLanguageSetting::instance()->getCurLanguage() == kChineseLanguage;
            KQUtils::openURL(chinese ? kPrivacyPolicyLinkChinese : kPrivacyPolicyLink, true);
            break;
        }
        case kInfoButtonTag:
            showInfoDialog();
            break;
        default:
            // The music switch toggles itself inside the toolbar.
            break;
    }
}

void P001::playButtonOnClick(engine::Node* button, KQTouchEvent*) {
    Common::sound.play("Common:001");
    // The particles go on the button's parent because getPosition is in the parent's coordinates;
    // there they also escape the button's pulsing scale. One z step more draws them over the
    // button.
    if (button && button->getParent())
        TQUtils::playPartilce(kPlayParticle, button->getParent(), button->getPosition(),
                              button->getLocalZOrder() + 1, nullptr);
    // Nothing else can be pressed on the way out.
    setEnabled(false, true);
    // Keeps a single departure pending: a second call 0.4 s after the first would restart the
    // delay and leave at 1.4 s, not jump twice.
    stopActionByTag(kPlayActionTag);
    engine::Action* leave =
        engine::Sequence::create(engine::DelayTime::create(kPlayDelaySeconds), engine::CallFunc::create([] {
                                     if (KQUtils::getPlatformStoreName() != "GOOGLE_PLAY")
                                         Common::showChartBoostOnPlayButton(true);
                                     // Takes back the button that onEnterTransitionDidFinish
                                     // showed, before the loading scene takes over.
                                     Common::hideHuaweiSignInButton();
                                     Loading::gotoScene(kGameTalkOp, nullptr, false);
                                 }));
    leave->setTag(kPlayActionTag);
    runAction(leave);
}

void P001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::showHuaweiSignInButton();
    CommonWithNewFunction::showBigMoreGameButton(this, 10, 10, 2, 2, true, false);

    KQSkeletonAnimation* logo = _logo.get();
    // The sign-in and more-games buttons come before this test, so they appear even when the
    // layout has no logo.
    if (!logo) return;
    if (DEBUG_CHINA_ANDROID_AUDIT) {
        // The audit build shows a plain floating logo instead of the skeleton.
        logo->setVisible(false);
        if (KQSprite* plain = KQSprite::create(kAuditLogo, true); plain && logo->getParent()) {
            // The plain logo joins the skeleton's parent, so the skeleton's position can be reused
            // directly, raised by 450.
            plain->setPosition(logo->getPosition() + engine::Vec2(0, 450));
            plain->setScale(0.5f);
            logo->getParent()->addChild(plain, logo->getLocalZOrder());
            // The two moves cancel out (-20, then +20), so the repeated 2 s cycle does not drift.
            plain->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2(0, -20)),
                                         engine::MoveBy::create(1.0f, engine::Vec2(0, 20)))));
        }
        return;
    }
    engine::WeakPtr<KQSkeletonAnimation> weakLogo(logo);
    engine::Action* show = engine::Sequence::create(engine::DelayTime::create(kLogoDelaySeconds),
                                                    engine::CallFunc::create([weakLogo] {
                                                        KQSkeletonAnimation* skeleton = weakLogo.get();
                                                        if (!skeleton) return;
                                                        skeleton->setVisible(true);
                                                        Common::sound.play("Common:035");
                                                        // Plays aniIdle once on track 0 and queues aniIdle2
                                                        // behind it as the loop; a second playAnimation
                                                        // would cut the first one short.
                                                        skeleton->playAnimation("aniIdle", false, 0);
                                                        skeleton->addAnimation("aniIdle2", true, 0, 0);
                                                    }));
    show->setTag(kLogoActionTag);
    logo->runAction(show);
}

void P001::onExit() {
    // Both hides run unconditionally, even if the scene is left before its transition finished and
    // nothing was shown.
    PBase::onExit();
    KQUtils::hideMoreGameButton();
    CommonWithNewFunction::hideBigMoreGameButton();
}

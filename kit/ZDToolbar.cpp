/*
 * Buttons and hardware keys share one click path: a touched button reaches onMenuButtonClick
 * through a weak pointer, and the back key calls it directly with a null event, so the music
 * toggle and the click handler work alike for both. The enable switch and the two key stamps are
 * static, so whichever toolbar acts on a key first closes the time window for all of them. Keys
 * are heard only after init has registered the listener.
 */
#include "kit/ZDToolbar.h"

#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/Log.h"
#include "framework/core/KQButton.h"
#include "framework/core/KQUtils.h"

bool ZDToolbar::s_backKeyEnabled = true;
int64_t ZDToolbar::s_keyBackClickedTime = 0;
int64_t ZDToolbar::s_keyMenuClickedTime = 0;

namespace {

/// Whether a key acted on at stamp is too recent to act again; a stamp in the future (the clock was
/// set back) counts as long ago, so the keys never die.
bool actedRecently(int64_t now, int64_t stamp) {
    // With a stamp of 1000, a press at 1800 is refused and one at 1801 acts; a clock set back to
    // 500 gives -500, which acts.
    const int64_t elapsed = now - stamp;
    return elapsed >= 0 && elapsed <= ZDToolbar::kKeyRepeatGuardMs;
}

}  // namespace

ZDToolbar* ZDToolbar::create(const ClickHandler& clickHandler) {
    return engine::createAutoreleased<ZDToolbar>(clickHandler);
}

ZDToolbar* ZDToolbar::createBackKey(const BackKeyHandler& handler) {
    // The null becomes an empty click handler, which onMenuButtonClick tests before calling.
    ZDToolbar* toolbar = create(nullptr);
    if (toolbar) toolbar->setOnBackKey(handler);
    return toolbar;
}

void ZDToolbar::setBackKeyEnabled(bool enabled) {
    s_backKeyEnabled = enabled;
}

void ZDToolbar::resetKeyTimes() {
    s_keyBackClickedTime = 0;
    s_keyMenuClickedTime = 0;
}

ZDToolbar::ZDToolbar() = default;

ZDToolbar::~ZDToolbar() = default;

bool ZDToolbar::init(const ClickHandler& clickHandler) {
    if (!KQLayer::init()) return false;
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    // The dispatcher drops the listener when this node goes, so the callback never outlives it.
    listener->onKeyReleased = [this](int keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _clickHandler = clickHandler;
    return true;
}

void ZDToolbar::onEnter() {
    KQLayer::onEnter();
    musicButtonStatus();
}

// ---- buttons

KQButton* ZDToolbar::addButton(const char* image, float x, float y, int tag, float scale,
                               const char* selectedSuffix, const char* selectedFile, int z,
                               int touchPriority) {
    KQButton* button = KQButton::create(image);
    if (!button) {
        engine::logPrint(engine::LogPriority::Error, "KQUtils", "%s: %s", "ZDToolbar: no button for",
                         image ? image : "(null)");
        return nullptr;
    }
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    button->setSelectedSpriteSuffix(selectedSuffix, selectedFile, false);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    // A button held elsewhere can outlive the toolbar; its late clicks then do nothing.
    engine::WeakPtr<ZDToolbar> weak(this);
    button->setOnClick([weak](engine::Node* node, KQTouchEvent* event) {
        if (ZDToolbar* toolbar = weak.get()) toolbar->onMenuButtonClick(node, event);
    });
    addChild(button, z);
    return button;
}

KQButton* ZDToolbar::getButtonByTag(int tag) const {
    return dynamic_cast<KQButton*>(getChildByTag(tag));
}

void ZDToolbar::onMenuButtonClick(engine::Node* node, KQTouchEvent* event) {
    engine::RefPtr<ZDToolbar> self(this);  // the handler may drop the toolbar
    if (node && node->getTag() == kMusicButtonTag) {
        KQUtils::setIsBGMusicMute(!KQUtils::getIsBGMusicMute());
        // Copies the new music mute instead of toggling, so mutes that differed fall into step:
        // music on with effects muted becomes both muted.
        KQUtils::setIsEffectMute(KQUtils::getIsBGMusicMute());
        musicButtonStatus();
    }
    if (!_clickHandler) return;
    ClickHandler handler = _clickHandler;
    handler(node, event);
}

void ZDToolbar::setMusicButtonFile(const char* onImage, const char* offImage) {
    _musicOnImage = onImage ? onImage : "";
    _musicOffImage = offImage ? offImage : "";
}

void ZDToolbar::musicButtonStatus() {
    KQButton* button = getButtonByTag(kMusicButtonTag);
    if (!button) return;
    // Each image falls back by itself: with just an on image set, the muted state still shows the
    // default off image.
    const std::string& chosen = KQUtils::getIsBGMusicMute() ? _musicOffImage : _musicOnImage;
    const char* fallback = KQUtils::getIsBGMusicMute() ? kDefaultMusicOffImage : kDefaultMusicOnImage;
    button->loadSpriteTexture(chosen.empty() ? fallback : chosen.c_str(), false, true);
}

// ---- keys

void ZDToolbar::onKeyReleased(int keyCode, engine::Event*) {
    // A hidden toolbar leaves before touching the stamps, so it does not use up the press for a
    // visible one.
    if (!KQUtils::isVisibleInParent(this)) return;
    engine::RefPtr<ZDToolbar> self(this);  // the handlers may drop the toolbar
    const int64_t now = KQUtils::millisecond();
    if (keyCode == engine::KeyCode::BACK)
        onBackKey(now);
    else if (keyCode == engine::KeyCode::MENU)
        onMenuKey(now);
}

void ZDToolbar::onBackKey(int64_t now) {
    // The first tag present wins even when that button is disabled or hidden; later tags are then
    // not tried.
    KQButton* found = nullptr;
    for (int tag : kBackButtonTags)
        if ((found = getButtonByTag(tag))) break;
    if (!s_backKeyEnabled) return;
    if (actedRecently(now, s_keyBackClickedTime)) return;
    // With nothing to run, the press stays unstamped and another toolbar may still take it.
    if (!found && !_backKeyHandler) return;
    // Stamped before the handlers run, so a toolbar that hears the same press during or after them
    // refuses it. A disabled button uses up the press too.
    s_keyBackClickedTime = now;

    if (found) {
        engine::RefPtr<KQButton> button(found);
        if (button->isEnabled() && (_invisibleBackKey || KQUtils::isVisibleInParent(button.get())))
            onMenuButtonClick(button.get(), nullptr);
    }
    // Runs in addition to the button's click, and is read after it, so a handler set by that click
    // is the one called.
    if (!_backKeyHandler) return;
    // The copy stays callable if the handler replaces itself through setOnBackKey.
    const BackKeyHandler handler = _backKeyHandler;
    handler();
}

void ZDToolbar::onMenuKey(int64_t now) {
    // The menu key has its own stamp and ignores the back-key switch.
    if (actedRecently(now, s_keyMenuClickedTime)) return;
    s_keyMenuClickedTime = now;
    KQUtils::callaction_void(kQuitDialogAction, "");
}

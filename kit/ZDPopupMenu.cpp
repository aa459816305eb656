/*
 * Slides buttons out from a main button along two axes and folds them back. The lists hold tags
 * rather than pointers, so flyOut and fold look each button up again and pass over a tag that has
 * none. Adding a button only records its tag and creates it at the origin; onEnter, the list
 * setters and setMainButtonTag then fold instantly to put buttons in place. Opening and closing
 * set _opened first, since the main picture and repeated calls depend on it, then move the
 * buttons, run the user's callback and report the click through ZDToolbar.
 */
#include "kit/ZDPopupMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "framework/core/KQButton.h"

namespace {

constexpr float kMoveDuration = 0.2f;
constexpr float kRemoveDelay = 0.5f;

/// Drops the first occurrence of tag.
void eraseFirst(std::vector<int>& tags, int tag) {
    auto at = std::find(tags.begin(), tags.end(), tag);
    if (at != tags.end()) tags.erase(at);
}

/// Runs action on node as its list move, replacing a move still running.
void runMove(engine::Node* node, engine::Action* action) {
    // Stopping by tag leaves the node's other actions running. The new move starts from wherever
    // the old one had brought the node, so a quick open and close turns round in mid-flight.
    node->stopActionByTag(ZDPopupMenu::kMoveActionTag);
    action->setTag(ZDPopupMenu::kMoveActionTag);
    node->runAction(action);
}

}  // namespace

ZDPopupMenu* ZDPopupMenu::create(const ClickHandler& clickHandler) {
    return engine::createAutoreleased<ZDPopupMenu>(clickHandler);
}

ZDPopupMenu::ZDPopupMenu() {
    _invisibleBackKey = true;
}

ZDPopupMenu::~ZDPopupMenu() = default;

bool ZDPopupMenu::init(const ClickHandler& clickHandler) {
    if (!ZDToolbar::init(clickHandler)) return false;
    setClickAble(true);
    noClickMoveEffect();
    setTouchSwallowsTouches(false);
    setCustomizeTouchRect(engine::Rect(engine::Vec2::ZERO, engine::Director::getInstance()->getWinSize()),
                          false);
    // The handler is stored in the menu itself, so a strong reference here would be a cycle that
    // keeps the menu alive for good.
    engine::WeakPtr<ZDPopupMenu> weak(this);
    // Hears every touch on the window and never takes one.
    setOnTouchAble([weak](engine::Node*, KQTouchEvent*) {
        ZDPopupMenu* menu = weak.get();
        // closeMenu returns early while the menu is closed, so touches then report no main click.
        if (menu && menu->_autoCloseMenu) menu->closeMenu(true, false);
        return false;
    });
    return true;
}

void ZDPopupMenu::onEnter() {
    ZDToolbar::onEnter();
    // Buttons added before this point still sit at the origin; the fold moves them to the main
    // button or to their fixed places.
    foldAll(true);
}

// ---- buttons

KQButton* ZDPopupMenu::setMainButton(const char* image, float x, float y, int tag, float scale,
                                     const char* selectedSuffix, const char* selectedFile, int z,
                                     int touchPriority) {
    _mainTag = tag;
    KQButton* button = addButton(image, x, y, tag, scale, selectedSuffix, selectedFile, z, touchPriority);
    // The scaled size feeds steps: a 100 x 80 picture at scale 0.5 records 50 x 40, which with a
    // button space of 10 gives steps of 60 and 50.
    if (button)
        _mainSize = engine::Size(button->getContentSize().width * button->getScaleX(),
                                 button->getContentSize().height * button->getScaleY());
    return button;
}

void ZDPopupMenu::setMainButtonTag(int tag) {
    _mainTag = tag;
    foldAll(true);
}

KQButton* ZDPopupMenu::addHorizontalButton(const char* image, int tag, float scale,
                                           const char* selectedSuffix, const char* selectedFile,
                                           int touchPriority) {
    _horizontalTags.push_back(tag);
    return addButton(image, 0, 0, tag, scale, selectedSuffix, selectedFile, 0, touchPriority);
}

KQButton* ZDPopupMenu::addVerticalButton(const char* image, int tag, float scale, const char* selectedSuffix,
                                         const char* selectedFile, int touchPriority) {
    _verticalTags.push_back(tag);
    return addButton(image, 0, 0, tag, scale, selectedSuffix, selectedFile, 0, touchPriority);
}

KQButton* ZDPopupMenu::addFixedHorizontalButton(const char* image, int tag, float scale,
                                                const char* selectedSuffix, const char* selectedFile,
                                                int touchPriority) {
    // A fixed button stands in both lists: its index here sets its folded place, while its index
    // in the full list sets its place when open.
    _fixedHorizontalTags.push_back(tag);
    return addHorizontalButton(image, tag, scale, selectedSuffix, selectedFile, touchPriority);
}

KQButton* ZDPopupMenu::addFixedVerticalButton(const char* image, int tag, float scale,
                                              const char* selectedSuffix, const char* selectedFile,
                                              int touchPriority) {
    _fixedVerticalTags.push_back(tag);
    return addVerticalButton(image, tag, scale, selectedSuffix, selectedFile, touchPriority);
}

KQButton* ZDPopupMenu::setVerticalMoreGameButton(const char* image, int tag, float scale,
                                                 const char* selectedSuffix, const char* selectedFile, int,
                                                 int touchPriority) {
    return addFixedVerticalButton(image, tag, scale, selectedSuffix, selectedFile, touchPriority);
}

void ZDPopupMenu::setHorizontalButtonTags(const std::vector<int>& tags) {
    // The fixed list stays as it is; a tag counts as fixed only if it was added through a fixed
    // form.
    _horizontalTags = tags;
    fold(_horizontalTags, _fixedHorizontalTags, true, true);
}

void ZDPopupMenu::setVerticalButtonTags(const std::vector<int>& tags) {
    _verticalTags = tags;
    fold(_verticalTags, _fixedVerticalTags, false, true);
}

void ZDPopupMenu::removeItem(int tag) {
    // Held because closeMenu runs callbacks that may take the button out of the menu before it is
    // used again below.
    engine::RefPtr<KQButton> button(getButtonByTag(tag));
    if (!button) return;
    if (_opened) {
        // Closing comes before the tags are erased, so that the button still gets its folding
        // move; the 0.5 s removal delay outlasts that 0.2 s move.
        closeMenu(true, false);
        button->runActionDelayRemoveSelf(kRemoveDelay);
    } else {
        button->removeFromParent();
    }
    for (std::vector<int>* tags :
         {&_horizontalTags, &_verticalTags, &_fixedHorizontalTags, &_fixedVerticalTags})
        eraseFirst(*tags, tag);
}

// ---- open, close, toggle

void ZDPopupMenu::openMenu(bool reportClick) {
    if (_opened) return;
    KQButton* main = getButtonByTag(_mainTag);
    if (!main) return;
    engine::RefPtr<ZDPopupMenu> self(this);  // the callbacks may drop the menu
    // Set before the callback, so an openMenu call from inside it returns at once instead of
    // recursing.
    _opened = true;
    const engine::Vec2 step = steps(main);
    callMenuCallback(_openCallback);
    // Each list moves on one axis only, the other component of the offset being zero. flyOut looks
    // the main button up again, as the open callback may have removed it.
    flyOut(_horizontalTags, engine::Vec2(step.x, 0), false);
    flyOut(_verticalTags, engine::Vec2(0, step.y), false);
    refreshMainButtonImage();
    if (reportClick) reportMainClick();
}

void ZDPopupMenu::closeMenu(bool reportClick, bool instant) {
    // An instant close goes on even when the menu is already closed, so it folds, runs the close
    // callback and may report a click again.
    if (!instant && !_opened) return;
    engine::RefPtr<ZDPopupMenu> self(this);
    _opened = false;
    foldAll(instant);
    callMenuCallback(_closeCallback);
    refreshMainButtonImage();
    if (reportClick) reportMainClick();
}

// The inner calls get false so that the click is reported once, here, after the menu has changed
// state.
void ZDPopupMenu::toggleMenu(bool reportClick) {
    engine::RefPtr<ZDPopupMenu> self(this);
    if (_opened)
        closeMenu(false, false);
    else
        openMenu(false);
    if (reportClick) reportMainClick();
}

void ZDPopupMenu::onMenuButtonClick(engine::Node* node, KQTouchEvent* event) {
    engine::RefPtr<ZDPopupMenu> self(this);
    // Toggles without reporting, because the toolbar call below already delivers this click. The
    // click handler therefore sees the new open state.
    if (node && node->getTag() == _mainTag) toggleMenu(false);
    ZDToolbar::onMenuButtonClick(node, event);
}

void ZDPopupMenu::reportMainClick() {
    // Names ZDToolbar's version explicitly: this class's override would see the main tag and
    // toggle the menu again.
    if (KQButton* main = getButtonByTag(_mainTag)) ZDToolbar::onMenuButtonClick(main, nullptr);
}

void ZDPopupMenu::callMenuCallback(const MenuCallback& callback) {
    if (!callback) return;
    const MenuCallback copy = callback;  // the callback may replace itself
    copy();
}

// ---- geometry and moves

engine::Vec2 ZDPopupMenu::steps(const KQButton* main) const {
    const engine::Vec2 world =
        main->getParent() ? main->getParent()->convertToWorldSpace(main->getPosition()) : main->getPosition();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Vec2 step(_buttonSpace + _mainSize.width, _buttonSpace + _mainSize.height);
    if (world.x > window.width / 2) step.x = -step.x;
    if (world.y > window.height / 2) step.y = -step.y;
    return step;
}

void ZDPopupMenu::flyOut(const std::vector<int>& tags, const engine::Vec2& offset, bool instant) {
    KQButton* main = getButtonByTag(_mainTag);
    if (!main) return;
    engine::Vec2 place = main->getPosition();
    for (int tag : std::vector<int>(tags)) {
        KQButton* button = getButtonByTag(tag);
        // Skipped before place advances, so a missing button leaves no gap: with tags 5, 6, 7 and
        // no button 6, button 7 lands two steps out.
        if (!button) continue;
        place = place + offset;
        if (instant) {
            button->setVisible(true);
            button->setPosition(place);
        } else {
            // Show comes first because folding hid the button; otherwise the flight would not be
            // seen.
            runMove(button, engine::Sequence::create(
                                engine::Show::create(),
                                engine::EaseBackOut::create(engine::MoveTo::create(kMoveDuration, place))));
        }
    }
}

void ZDPopupMenu::fold(const std::vector<int>& tags, const std::vector<int>& fixedTags, bool horizontal,
                       bool instant) {
    KQButton* main = getButtonByTag(_mainTag);
    if (!main) return;
    const engine::Vec2 step = steps(main);
    const engine::Vec2 axisStep = horizontal ? engine::Vec2(step.x, 0) : engine::Vec2(0, step.y);
    const engine::Vec2 home = main->getPosition();
    const int mainZ = main->getLocalZOrder();
    const std::vector<int> list(tags);
    for (size_t i = 0; i < list.size(); ++i) {
        KQButton* button = getButtonByTag(list[i]);
        if (!button) continue;
        // The place depends on the fixed list alone. With list {5, 7} and fixed list {7}, button 7
        // rests one step out when folded and flies to two steps when open.
        const auto at = std::find(fixedTags.begin(), fixedTags.end(), list[i]);
        const bool fixed = at != fixedTags.end();
        // The k-th fixed button (from 0) keeps the place k + 1 steps from the main button.
        const engine::Vec2 fixedPlace =
            fixed ? home + axisStep * static_cast<float>(at - fixedTags.begin() + 1) : home;
        if (instant) {
            if (fixed) {
                button->setPosition(fixedPlace);
            } else {
                button->setVisible(false);
                button->setPosition(home);
            }
            // Folded buttons lie behind the main button in list order.
            reorderChild(button, mainZ - static_cast<int>(i + 1));
        } else if (fixed) {
            runMove(button, engine::MoveTo::create(kMoveDuration, fixedPlace));
        } else {
            // Hide runs last so that the button is seen sliding home; fixed buttons have no Hide
            // and stay visible.
            runMove(button, engine::Sequence::create(engine::MoveTo::create(kMoveDuration, home),
                                                     engine::Hide::create()));
        }
    }
}

void ZDPopupMenu::foldAll(bool instant) {
    fold(_horizontalTags, _fixedHorizontalTags, true, instant);
    fold(_verticalTags, _fixedVerticalTags, false, instant);
}

void ZDPopupMenu::refreshMainButtonImage() {
    KQButton* main = getButtonByTag(_mainTag);
    if (!main) return;
    // Reads _opened, so callers must update the flag before calling this.
    if (_opened)
        main->loadSpriteTextureAddSuffix("_", "opened", false);
    else
        main->loadSpriteTextureRemoveSuffix("_", false);
}

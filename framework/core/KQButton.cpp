/*
 * Builds the button's title and plays its scale animations in answer to touches. The doEvent
 * methods start tagged actions on the button and, unless a click is swallowed, go on to
 * KQSpriteImageView. The scale steps are absolute multiples of one saved scale, so a step that
 * interrupts another does not build on a half-finished size. The tags let one animation find and
 * stop another, and _pressed carries the press state from one touch event to the next. The saved
 * scale must be in place before an animation starts, which onEnterTransitionDidFinish sees to.
 */
#include "framework/core/KQButton.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "framework/core/KQUtils.h"

KQButton::ClickAniType KQButton::s_defaultClickAniType = KQButton::kClickAniNone;
KQButton::NormalAniType KQButton::s_defaultNormalAniType = KQButton::kNormalAniNone;
std::string KQButton::s_defaultClickSoundName;

namespace {

/// The bounce factors of the click and idle bounces, each step 0.1 s.
constexpr float kBounce[] = {1.2f, 1.0f, 1.15f, 1.0f, 1.1f, 1.0f};

}  // namespace

KQButton* KQButton::create() {
    return engine::createAutoreleased<KQButton>();
}

KQButton* KQButton::create(const char* file) {
    // The button is owned by hand until autorelease, so the failure path has to delete it itself.
    // A null file is tried as an empty name and not passed on.
    auto* button = new KQButton();
    if (!button->initWithFile(file ? file : "", true)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

// The static defaults are copied here, so changing one later leaves existing buttons as they are.
KQButton::KQButton()
    : _clickAniType(s_defaultClickAniType),
      _normalAniType(s_defaultNormalAniType),
      _clickSoundName(s_defaultClickSoundName) {
    keepContentSize(true);
}

// ---- title

void KQButton::adoptLabel(engine::Label* label) {
    _titleLabel = label;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The centre is computed once from the current content size; nothing here moves the title when
    // that size changes later. A 100 x 40 button puts it at (50, 20).
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    // The title's parent is the holder, which others can reach through it.
    getProtectedNode()->addChild(label, 1);
}

void KQButton::checkLabelControl() {
    if (_titleLabel) return;
    engine::Label* label = engine::Label::create();
    // Hidden until setTitle gives it text, so font, size and colour can be set before there is
    // anything to show.
    label->setVisible(false);
    adoptLabel(label);
}

void KQButton::setTitle(const char* text) {
    checkLabelControl();
    const std::string title = text ? text : "";
    _titleLabel->setString(title);
    _titleLabel->setVisible(!title.empty());
}

void KQButton::setTitle(const char* text, const char* fontFile, float fontSize,
                        const engine::Color3B& color) {
    // Unlike the one-argument setTitle, this neither updates the text nor the font of an existing
    // title. That includes the hidden label made by checkLabelControl, so this call has to come
    // before the setters that make one.
    if (_titleLabel) return;
    engine::Label* label = engine::Label::createWithTTF(text ? text : "", fontFile ? fontFile : "", fontSize);
    if (!label) return;
    label->setTextColor(engine::Color4B(color, 255));
    adoptLabel(label);
}

void KQButton::setTitleSystemFont(const char* text, const char* fontName, float fontSize,
                                  const engine::Color3B& color) {
    if (_titleLabel) return;
    engine::Label* label =
        engine::Label::createWithSystemFont(text ? text : "", fontName ? fontName : "", fontSize);
    if (!label) return;
    label->setTextColor(engine::Color4B(color, 255));
    adoptLabel(label);
}

void KQButton::setTitleFont(const char* fontFile) {
    checkLabelControl();
    engine::TTFConfig config = _titleLabel->getTTFConfig();
    config.fontFilePath = fontFile ? fontFile : "";
    _titleLabel->setTTFConfig(config);
}

void KQButton::setTitleFontSize(float fontSize) {
    checkLabelControl();
    engine::TTFConfig config = _titleLabel->getTTFConfig();
    // An empty font path marks a label that does not use a TrueType file, including the one
    // checkLabelControl makes; its size goes through the system font call and not the TTF config.
    if (config.fontFilePath.empty()) {
        _titleLabel->setSystemFontSize(fontSize);
        return;
    }
    config.fontSize = fontSize;
    _titleLabel->setTTFConfig(config);
}

void KQButton::setTitleColor(const engine::Color3B& color) {
    checkLabelControl();
    _titleLabel->setColor(color);
}

// ---- animations

engine::ActionInterval* KQButton::scaleStep(float duration, float x, float y) const {
    const float saved = getSavedScale();
    return engine::ScaleTo::create(duration, saved * x, saved * y);
}

void KQButton::runTagged(engine::ActionInterval* action, int tag) {
    action->setTag(tag);
    runAction(action);
}

void KQButton::setClickAniType(ClickAniType type) {
    _clickAniType = type;
    // A button that is not running yet gets dragging from onEnterTransitionDidFinish instead.
    if (type == kClickAniPress && isRunning()) setMoveAble(true);
}

void KQButton::setNormalAniType(NormalAniType type) {
    _normalAniType = type;
    if (isRunning()) playNormalAni();
}

bool KQButton::playClickAniScale() {
    // The tagged action doubles as the busy flag: it is present for the 0.6 s of the six steps,
    // and doEventClick drops clicks on a false result.
    if (getActionByTag(kTagClickBounce)) return false;
    stopActionByTag(kTagNormalAni);
    stopActionByTag(kTagJump);
    std::vector<engine::FiniteTimeAction*> steps;
    for (float f : kBounce) steps.push_back(scaleStep(0.1f, f, f));
    // Restarting the idle animation from inside the sequence is possible because playNormalAni
    // stops only kTagNormalAni, not the bounce that is calling it.
    steps.push_back(engine::CallFunc::create([this] { playNormalAni(); }));
    runTagged(engine::Sequence::create(steps), kTagClickBounce);
    return true;
}

void KQButton::playNormalAni() {
    // Stopping first keeps a single idle loop however often this is called, and makes
    // kNormalAniNone end the running one.
    stopActionByTag(kTagNormalAni);
    engine::ActionInterval* once = nullptr;
    switch (_normalAniType) {
        case kNormalAniBounce: {
            // One cycle lasts 5.6 s: the 5 s rest, then six steps of 0.1 s.
            std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(5)};
            for (float f : kBounce) steps.push_back(scaleStep(0.1f, f, f));
            once = engine::Sequence::create(steps);
            break;
        }
        case kNormalAniBreathe:
            once = engine::Sequence::create(scaleStep(1, 0.8f, 0.8f), scaleStep(1, 1, 1));
            break;
        case kNormalAniSquash:
            // The loop swings between (0.95, 1) and (1, 0.95), so one axis grows while the other
            // shrinks.
            once = engine::Sequence::create(scaleStep(1, 0.95f, 1), scaleStep(1, 1, 0.95f));
            break;
        case kNormalAniNone:
            return;
    }
    if (!once) return;
    engine::Action* forever = engine::RepeatForever::create(once);
    forever->setTag(kTagNormalAni);
    runAction(forever);
}

void KQButton::playJumpAni() {
    stopActionByTag(kTagNormalAni);
    // The moves are relative and add up to zero (5 - 5 - 5 + 5), so complete hops do not make the
    // button drift. Three hops of 1.2 s and the 3 s rest give a cycle of 6.6 s.
    engine::ActionInterval* hop = engine::Sequence::create(
        engine::MoveBy::create(0.3f, engine::Vec2(0, 5)), engine::MoveBy::create(0.3f, engine::Vec2(0, -5)),
        engine::MoveBy::create(0.3f, engine::Vec2(0, -5)), engine::MoveBy::create(0.3f, engine::Vec2(0, 5)));
    engine::Action* forever = engine::RepeatForever::create(
        engine::Sequence::create(engine::Repeat::create(hop, 3), engine::DelayTime::create(3)));
    forever->setTag(kTagJump);
    runAction(forever);
}

void KQButton::runPressSquash() {
    runTagged(scaleStep(0.1f, 1.1f, 0.8f), kTagPressSquash);
}

// ---- events

bool KQButton::doEventTouchAble(engine::Node* node, KQTouchEvent* event) {
    if (_clickAniType == kClickAniPress) {
        // Idle and release animations also write the scale, so they have to stop before the squash
        // starts.
        stopActionByTag(kTagNormalAni);
        stopActionByTag(kTagReleaseBounce);
        _pressed = true;
        runPressSquash();
    }
    return KQSpriteImageView::doEventTouchAble(node, event);
}

bool KQButton::doEventWillMoveTo(engine::Node* node, KQTouchEvent* event) {
    if (_clickAniType != kClickAniPress) return KQSpriteImageView::doEventWillMoveTo(node, event);
    // A missing event or touch counts as outside.
    const bool inside = event && event->touch && containsTouchLocation(event->touch);
    // Moves arrive repeatedly, so animations start only when the finger crosses the edge; _pressed
    // remembers the side it was on last.
    if (inside && !_pressed) {
        _pressed = true;
        stopActionByTag(kTagReleaseBounce);
        runPressSquash();
    } else if (!inside && _pressed) {
        _pressed = false;
        stopActionByTag(kTagReleaseBounce);
        std::vector<engine::FiniteTimeAction*> steps{scaleStep(0.1f, 1.2f, 1.2f),   scaleStep(0.1f, 1, 1),
                                                     scaleStep(0.1f, 1.12f, 1.12f), scaleStep(0.1f, 1, 1),
                                                     scaleStep(0.1f, 1.05f, 1.05f), scaleStep(0.1f, 1, 1)};
        runTagged(engine::Sequence::create(steps), kTagReleaseBounce);
    }
    KQSpriteImageView::doEventWillMoveTo(node, event);
    // The mix-in still sees the move, but its answer is dropped so that the button stays in place.
    return false;
}

void KQButton::doEventTouchEnded(engine::Node* node, KQTouchEvent* event) {
    // When the finger has already left, _pressed is false and the leave bounce has been played, so
    // lifting outside starts no second one.
    if (_clickAniType == kClickAniPress && _pressed) {
        stopActionByTag(kTagReleaseBounce);
        std::vector<engine::FiniteTimeAction*> steps{scaleStep(0.07f, 1.2f, 1.2f),
                                                     scaleStep(0.1f, 1, 1),
                                                     scaleStep(0.08f, 1.1f, 1.1f),
                                                     scaleStep(0.1f, 1, 1),
                                                     scaleStep(0.09f, 1.05f, 1.05f),
                                                     scaleStep(0.1f, 1, 1),
                                                     engine::CallFunc::create([this] { playNormalAni(); })};
        runTagged(engine::Sequence::create(steps), kTagReleaseBounce);
    }
    KQSpriteImageView::doEventTouchEnded(node, event);
}

void KQButton::doEventClick(engine::Node* node, KQTouchEvent* event) {
    // The bounce is tried before sound and callback, because its refusal must suppress both.
    if (_clickAniType == kClickAniBounce && !playClickAniScale()) return;
    if (!_clickSoundName.empty()) KQUtils::playEffect(_clickSoundName.c_str(), false, 1.0f);
    KQSpriteImageView::doEventClick(node, event);
}

void KQButton::onEnterTransitionDidFinish() {
    KQSpriteImageView::onEnterTransitionDidFinish();
    // Has to precede playNormalAni, whose steps read the saved scale.
    saveCurrentScale();
    playNormalAni();
    if (_clickAniType == kClickAniPress) setMoveAble(true);
}

/*
 * Draws a row of page dots and marks the current one by hiding it and laying the selected picture
 * over its place. Changing the pictures or the count rebuilds all children through
 * recreateSprites, which leaves the selected picture hidden until setSelectIndex places it.
 */
#include "framework/core/KQTrackBar.h"

#include "engine/platform/Log.h"
#include "framework/core/KQSprite.h"

namespace {

// Dot tags start at 0, so -1 cannot collide with a dot.
constexpr int kSelectedTag = -1;

/// A dot picture: scaled, anchored at its lower-left corner.
KQSprite* makeDot(const std::string& file, float scale) {
    KQSprite* dot = KQSprite::create(file.c_str(), true);
    if (!dot) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: cannot load \"%s\"", "KQTrackBar",
                         file.c_str());
        return nullptr;
    }
    dot->setScale(scale);
    dot->setAnchorPoint(engine::Vec2::ZERO);
    return dot;
}

}  // namespace

KQTrackBar* KQTrackBar::create() {
    return engine::createAutoreleased<KQTrackBar>();
}

bool KQTrackBar::init() {
    if (!KQLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return true;
}

void KQTrackBar::setSpriteFile(const char* dotFile, const char* selectedDotFile, float scale, float spacing) {
    _dotFile = dotFile ? dotFile : "";
    _selectedDotFile = selectedDotFile ? selectedDotFile : "";
    _scale = scale;
    _spacing = spacing;
    recreateSprites();
}

void KQTrackBar::setCount(int n) {
    if (n <= 0) return;
    _count = n;
    recreateSprites();
    // Takes effect only when setSpriteFile has already supplied the pictures; otherwise there is
    // no selected sprite and the call returns early.
    setSelectIndex(1);
}

void KQTrackBar::recreateSprites() {
    removeAllChildrenWithCleanup(true);
    _selectedSprite.reset();
    if (_count < 1 || _dotFile.empty()) return;

    KQSprite* selected = makeDot(_selectedDotFile, _scale);
    if (!selected) return;
    selected->setVisible(false);
    addChild(selected, 1, kSelectedTag);
    _selectedSprite = selected;

    // The bounding box includes the scale. Five dots 10 wide with spacing 4 give a width of 5 * 10
    // + 4 * 4 = 66; they start at 0, 14, 28, 42 and 56.
    const engine::Size dot = selected->getBoundingBox().size;
    setContentSize(engine::Size(
        static_cast<float>(_count) * dot.width + static_cast<float>(_count - 1) * _spacing, dot.height));
    for (int i = 0; i < _count; ++i) {
        KQSprite* sprite = makeDot(_dotFile, _scale);
        if (!sprite) return;
        sprite->setPosition(static_cast<float>(i) * (dot.width + _spacing), 0);
        addChild(sprite, 0, i);
    }
}

void KQTrackBar::setSelectIndex(int i) {
    if (i < 0 || i >= _count || !_selectedSprite) return;
    engine::Node* target = getChildByTag(i);
    if (!target) return;
    // Tag -1 is the selected picture itself, hence the check. The old dot is shown before the new
    // one is hidden, so selecting the same index again still ends with it hidden.
    if (_selectedIndex >= 0)
        if (engine::Node* old = getChildByTag(_selectedIndex)) old->setVisible(true);
    _selectedSprite->setPosition(target->getPosition());
    _selectedSprite->setVisible(true);
    _selectedIndex = i;
    target->setVisible(false);
}

KQBase* KQTrackBar::clone(bool, bool) {
    KQTrackBar* copy = create();
    if (!copy) return nullptr;
    copyProperties(this, copy, true);
    copy->_dotFile = _dotFile;
    copy->_selectedDotFile = _selectedDotFile;
    copy->_count = _count;
    copy->_scale = _scale;
    copy->_spacing = _spacing;
    copy->recreateSprites();
    // Refused for -1, so a copy of an indicator without a selection has none either.
    copy->setSelectIndex(_selectedIndex);
    return copy;
}

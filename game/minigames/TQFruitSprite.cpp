/*
 * Builds fruit tiles and stores their cell and kind. The factories share createWith, which
 * destroys a tile whose init fails, so callers get either a ready tile or null.
 */
#include "game/minigames/TQFruitSprite.h"

namespace {

/// An autoreleased fruit initialised by init, or null (the half-made fruit destroyed).
template <typename Init>
TQFruitSprite* createWith(Init init) {
    auto* fruit = new TQFruitSprite();
    if (!init(fruit)) {
        delete fruit;
        return nullptr;
    }
    // The caller owns nothing: a tile has to be retained or added to a parent before the
    // autorelease pool drains.
    fruit->autorelease();
    return fruit;
}

}  // namespace

TQFruitSprite* TQFruitSprite::create() {
    return createWith([](TQFruitSprite* f) { return f->init(); });
}

TQFruitSprite* TQFruitSprite::create(const char* file, bool premultipliedAlpha) {
    return createWith(
        [&](TQFruitSprite* f) { return f->initWithFile(file ? file : "", premultipliedAlpha); });
}

TQFruitSprite* TQFruitSprite::spriteWithFile(const char* file) {
    return create(file, true);
}

TQFruitSprite* TQFruitSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createWith([&](TQFruitSprite* f) { return f->initWithSpriteFrame(frame); });
}

TQFruitSprite* TQFruitSprite::createWithSpriteFrame() {
    return createWith([](TQFruitSprite* f) {
        // Set before init runs, so init already finds the sprite in frame mode.
        f->_frameMode = true;
        return f->init();
    });
}

void TQFruitSprite::setSpriteHorizontalAndVertacalInt(int row, int column) {
    // The row is the "horizontal" number: row 2, column 5 makes getSpriteCell return {2, 5}.
    _spriteHorizontalInt = row;
    _spriteVertacalInt = column;
}

void TQFruitSprite::setSpriteFruitStyle(FruitStyle style) {
    _spriteFruitStyle = style;
}

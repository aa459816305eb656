#pragma once

#include "framework/core/KQSprite.h"
#include "game/minigames/FruitBoard.h"

namespace engine {
class SpriteFrame;
}

/// A fruit tile of the drinks board: a framework sprite that knows its cell and its kind. The cell is
/// only these numbers; the board and its animations place the sprite on screen.
class TQFruitSprite : public KQSprite {
public:
    /// An empty sprite.
    static TQFruitSprite* create();
    /// From an image file, remembering its name; null when the file cannot be read.
    static TQFruitSprite* create(const char* file, bool premultipliedAlpha);
    /// create(file, true).
    static TQFruitSprite* spriteWithFile(const char* file);
    /// Null when frame is null.
    static TQFruitSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    /// An empty sprite in frame mode, for a frame name given later.
    static TQFruitSprite* createWithSpriteFrame();

    /// Sets the row (1 = top) and the column (1 = left) of the fruit's cell.
    virtual void setSpriteHorizontalAndVertacalInt(int row, int column);
    virtual void setSpriteFruitStyle(FruitStyle style);

    int getSpriteHorizontalInt() const { return _spriteHorizontalInt; }
    int getSpriteVertacalInt() const { return _spriteVertacalInt; }
    FruitStyle getSpriteFruitStyle() const { return _spriteFruitStyle; }
    /// The cell as the board's rules name it.
    FruitCell getSpriteCell() const { return {_spriteHorizontalInt, _spriteVertacalInt}; }

protected:
    int _spriteHorizontalInt = -1;
    int _spriteVertacalInt = -1;
    FruitStyle _spriteFruitStyle = FruitStyle::None;
};

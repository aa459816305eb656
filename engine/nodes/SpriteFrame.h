#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// A piece of a texture that a sprite can show: a rectangle in texture points (y counted from the
/// top row), possibly stored turned a quarter clockwise, and the trimmed picture's place in its
/// original, untrimmed size.
class SpriteFrame : public Ref {
public:
    /// The rectangle of the image file (loaded through the director's texture cache); null (logged)
    /// when the file cannot be read.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* create(const std::string& file, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    /// Null when texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// rect's size is the upright size (a rotated frame covers rect.height x rect.width texture
    /// points); offset is the trimmed rectangle's centre minus the original's, y up.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    /// Points are pixels (content scale 1).
    const Rect& getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    /// An autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

private:
    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine

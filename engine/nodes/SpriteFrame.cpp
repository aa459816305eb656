/*
 * Builds sprite frames; the create calls and clone() end in the longer createWithTexture, which
 * allocates the frame, fills it through initWithTexture and returns it autoreleased, so a caller
 * that keeps it must retain it.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    // Without trimming, the original size is the rectangle's own size and the offset between the
    // two centres is zero.
    return create(file, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "SpriteFrame: cannot load the texture \"%s\"", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        // The frame is not yet in an autorelease pool here, so a failed one is deleted directly.
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) return false;
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    // Null if the frame's texture was set to null with setTexture, because createWithTexture
    // refuses a null texture.
    return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine

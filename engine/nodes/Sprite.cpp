/*
 * Shows a rectangle of a texture as one quad, kept up to date as properties change. Files,
 * textures and frames all lead to setTexture and setTextureRect, which store the source and have
 * updateQuad recompute positions and texture coordinates. Colours travel separately: updateColor
 * writes them into the same quad whenever displayed colour, opacity or the premultiplied mode
 * changes, and again at draw. The blend function and the premultiplied mode are chosen together
 * from the texture.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Shared by the factories: a sprite whose init fails is deleted and null returned, otherwise it is
// handed out autoreleased.
template <typename Init>
Sprite* createWith(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Rounded product of two channels as fractions of 255: 100 by 128 gives (12800 + 127) / 255 = 50,
// and a factor of 255 changes nothing.
uint8_t scaled(uint8_t channel, uint8_t factor) {
    return static_cast<uint8_t>((channel * factor + 127) / 255);
}

}  // namespace

Sprite* Sprite::create() {
    return createWith([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createWith([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createWith([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // initWithTexture accepts null, as init relies on, so a missing texture has to be refused
    // here.
    if (!texture) return nullptr;
    return createWith([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return createWith([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWith([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWith([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    updateColor();
}

// A sprite without a texture and with a zero rectangle draws nothing until it is given a rectangle
// with an area.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithFile(const std::string& file) {
    // An empty name counts as a failed load and does not reach the cache.
    Texture2D* texture = file.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "Sprite: cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = file.empty() ? nullptr : Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "Sprite: cannot load \"%s\"", file.c_str());
        return false;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    // Cleared first, because both calls below may rebuild the quad from it; an offset left by an
    // earlier trimmed frame would shift the new picture.
    _unflippedOffsetFromCenter = Vec2::ZERO;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // A null frame from the cache makes initWithSpriteFrame return false, so the factory returns
    // null.
    return initWithSpriteFrame(Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again keeps a blend function chosen by hand; a different texture
    // replaces it through updateBlendFunc.
    if (texture == _texture.get()) return;
    _texture = texture;
    updateBlendFunc();
    // The rectangle is unchanged, but texture coordinates are fractions of the texture's pixel
    // size and must be computed again.
    updateQuad();
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture) {
        logPrint(LogPriority::Error, "engine", "Sprite: cannot load \"%s\"", file.c_str());
        return;
    }
    setTexture(texture);
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::updateBlendFunc() {
    bool premultiplied = _texture && _texture->hasPremultipliedAlpha();
    _blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // Has to match the blend function: premultiplied blending expects vertex colours already
    // multiplied by opacity.
    setOpacityModifyRGB(premultiplied);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // The content size is the untrimmed size, while rect holds only the stored part. It must be
    // set before updateQuad, which centres one inside the other.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    setTexture(frame->getTexture());
    // Stored before setTextureRect, whose updateQuad call reads it to place the trimmed picture.
    _unflippedOffsetFromCenter = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name));
}

// Builds a frame from the sprite's present texture, rectangle, offset and content size on each
// call; flips are not part of it.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _unflippedOffsetFromCenter,
                                          _contentSize);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture.get() && frame->getRect().equals(_rect);
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuad();
}

void Sprite::updateQuad() {
    // Vertices: the trimmed rectangle inside the content size, moved by the (mirrored) offset.
    Vec2 offset(_flippedX ? -_unflippedOffsetFromCenter.x : _unflippedOffsetFromCenter.x,
                _flippedY ? -_unflippedOffsetFromCenter.y : _unflippedOffsetFromCenter.y);
    // Centres the rectangle in the content size and adds the offset. For content width 100,
    // rectangle width 60 and offset 5, x runs from 25 to 85; flipped, the offset is -5 and x runs
    // from 15 to 75, the exact mirror image.
    _offsetPosition = Vec2(offset.x + (_contentSize.width - _rect.size.width) / 2,
                           offset.y + (_contentSize.height - _rect.size.height) / 2);
    const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);

    if (!_texture) {
        _quad.bl.texCoords = _quad.br.texCoords = _quad.tl.texCoords = _quad.tr.texCoords = Tex2F();
        return;
    }
    // Texture coordinates: v = 0 is the texture's top row, as texture rectangles count y.
    const auto width = static_cast<float>(_texture->getPixelsWide());
    const auto height = static_cast<float>(_texture->getPixelsHigh());
    if (_rectRotated) {
        // Stored turned a quarter clockwise: the picture's left edge runs along the stored top edge.
        float left = _rect.origin.x / width, right = (_rect.origin.x + _rect.size.height) / width;
        // The rectangle keeps the picture's own width and height, so the stored area is height
        // wide and width tall. A 30 x 20 picture at the origin of a 100 x 100 texture ends at u =
        // 0.2 and v = 0.3.
        float top = _rect.origin.y / height, bottom = (_rect.origin.y + _rect.size.width) / height;
        // In the stored picture x runs along v and y along u, so each flip swaps the other pair
        // than in the unrotated case.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = Tex2F(left, top);
        _quad.br.texCoords = Tex2F(left, bottom);
        _quad.tl.texCoords = Tex2F(right, top);
        _quad.tr.texCoords = Tex2F(right, bottom);
    } else {
        float left = _rect.origin.x / width, right = (_rect.origin.x + _rect.size.width) / width;
        float top = _rect.origin.y / height, bottom = (_rect.origin.y + _rect.size.height) / height;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        // The bottom corners take the larger v, since v grows downwards in the texture while y
        // grows upwards in the node.
        _quad.bl.texCoords = Tex2F(left, bottom);
        _quad.br.texCoords = Tex2F(right, bottom);
        _quad.tl.texCoords = Tex2F(left, top);
        _quad.tr.texCoords = Tex2F(right, top);
    }
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base class goes first because updateColor reads the displayed values it sets; the colour
    // hook below keeps the same order.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::updateColor() {
    Color4B color(_displayedColor, _displayedOpacity);
    // White at opacity 128 becomes (128, 128, 128, 128) in this mode and stays (255, 255, 255,
    // 128) otherwise.
    if (_opacityModifyRGB) {
        color.r = scaled(color.r, _displayedOpacity);
        color.g = scaled(color.g, _displayedOpacity);
        color.b = scaled(color.b, _displayedOpacity);
    }
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;
}

GLProgramState* Sprite::getGLProgramState() const {
    // A state set on this sprite wins; otherwise the renderer's shared default is returned, or
    // null when there is no renderer.
    if (_glProgramState) return _glProgramState.get();
    Renderer* renderer = Director::getInstance()->getRenderer();
    return renderer ? renderer->getDefaultGLProgramState(true) : nullptr;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    // The test is on the trimmed rectangle, so a sprite with a content size but an empty rectangle
    // queues no command.
    if (!renderer || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // Displayed values can change without passing through this node's hooks (a parent switching
    // cascading off): take them as they are now.
    updateColor();
    // Without a state of its own the renderer's shared default applies, by texture or none.
    _quadCommand.init(_globalZOrder, _texture ? _texture->getName() : 0, _glProgramState.get(), _blendFunc,
                      &_quad, 1, transform);
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine

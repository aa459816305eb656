/*
 * Draws one picture stretched over the node, as a single quad or as a grid of up to nine. The init
 * functions that load a picture all end in initWithSprite, which stores the inner sprite and
 * resets the content size to that sprite's. At each draw, buildQuads derives the quads afresh from
 * the sprite's current quad, the insets and the content size; draw then colours them and queues
 * one command. Setters therefore only store values, and a change shows at the next draw. After
 * init alone there is no inner sprite until getSprite is called.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/nodes/GrayProgram.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Multiplies two channels as fractions of 255, rounding to nearest: 200 by 128 gives (25600 + 127)
// / 255 = 100. A factor of 255 returns the channel unchanged, and the product is computed as int,
// so it cannot overflow.
uint8_t scaled(uint8_t channel, uint8_t factor) {
    return static_cast<uint8_t>((channel * factor + 127) / 255);
}

/// Texture coordinate of the picture point (s, t), both fractions of the picture counted from its
/// bottom-left corner: the quad's corners span the picture, so the mapping is affine in s and t.
Tex2F texCoordAt(const V3F_C4B_T2F_Quad& quad, float s, float t) {
    // Three corners are enough for an affine mapping, and they carry any flip or rotation with
    // them. With u = 0.2 at bl and tl and 0.6 at br, s = 0.25 gives u = 0.3.
    const Tex2F bl = quad.bl.texCoords, br = quad.br.texCoords, tl = quad.tl.texCoords;
    return Tex2F(bl.u + (br.u - bl.u) * s + (tl.u - bl.u) * t, bl.v + (br.v - bl.v) * s + (tl.v - bl.v) * t);
}

/// The cuts of one axis of the picture: where the centre cell starts and ends, in picture points.
/// A cell of zero extent takes the middle third; otherwise it is clipped to the picture.
void centreCell(float insetOrigin, float insetExtent, float extent, float& from, float& to) {
    if (insetExtent <= 0) {
        from = extent / 3;
        to = extent * 2 / 3;
        return;
    }
    // from is clamped first and then serves as the lower bound of to, so the cell never turns
    // inside out. Over an extent of 100, origin 80 with extent 40 gives 80 to 100, which leaves no
    // high cap.
    from = std::clamp(insetOrigin, 0.0f, extent);
    to = std::clamp(insetOrigin + insetExtent, from, extent);
}

/// Positions of the four grid lines of one axis over a node extent: the two caps keep their size
/// and shrink together when they do not fit.
void gridLines(float lowCap, float highCap, float nodeExtent, float lines[4]) {
    // Caps of 30 and 10 over a node extent of 20 are scaled by 0.5 to 15 and 5. Both inner lines
    // then fall on 15, and buildQuads drops the empty middle. The inner test avoids dividing by
    // zero when both caps are zero.
    if (lowCap + highCap > nodeExtent) {
        float fit = lowCap + highCap > 0 ? nodeExtent / (lowCap + highCap) : 0;
        lowCap *= fit;
        highCap *= fit;
    }
    lines[0] = 0;
    lines[1] = lowCap;
    lines[2] = nodeExtent - highCap;
    lines[3] = nodeExtent;
}

// Runs init on a new object: on failure the object is deleted and null returned, on success it is
// handed out autoreleased.
template <typename Init>
Scale9Sprite* createWith(Init init) {
    auto* sprite = new Scale9Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return createWith([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    return createWith([&](Scale9Sprite* s) { return s->init() && s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    return createWith([&](Scale9Sprite* s) { return s->init() && s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return createWith([&](Scale9Sprite* s) {
        // init zeroes the insets, so they are set after it; initWithFile passes the stored insets
        // on, so they are set before it.
        if (!s->init()) return false;
        s->setCapInsets(capInsets);
        return s->initWithFile(file);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createWith([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSprite(Sprite* sprite, const Rect& capInsets) {
    return createWith([&](Scale9Sprite* s) { return s->initWithSprite(sprite, capInsets); });
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Scale9Sprite::init() {
    // Most nine-slice sprites get their picture right after init: the empty one is made only when
    // someone asks for it.
    _sprite.reset();
    // Tells "empty after init" apart from "never initialised": only in the first case does
    // getSprite make a sprite and setBlendFunc remember its argument.
    _emptyPictureDeferred = true;
    _emptyPictureBlend = Sprite::kUntexturedBlendFunc;
    _capInsets = Rect::ZERO;
    setContentSize(Size::ZERO);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    Sprite* sprite = Sprite::create(file);
    return sprite && initWithSprite(sprite, _capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) {
    // Insets count from the corner of rect, not of the whole texture, because buildQuads measures
    // them against the sprite's texture rectangle.
    Sprite* sprite = Sprite::create(file, rect);
    return sprite && initWithSprite(sprite, _capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Sprite* sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
    return sprite && initWithSprite(sprite, capInsets);
}

bool Scale9Sprite::initWithSprite(Sprite* sprite, const Rect& capInsets) {
    if (!sprite) return false;
    _sprite = sprite;
    _emptyPictureDeferred = false;
    _capInsets = capInsets;
    // Replaces any content size set earlier, so a stretched size has to be set after the picture
    // is loaded.
    setContentSize(sprite->getContentSize());
    return true;
}

Sprite* Scale9Sprite::getSprite() const {
    if (!_sprite && _emptyPictureDeferred) {
        _sprite = Sprite::create();
        // Hands over the blend function that was set, or left at its default, while the sprite did
        // not exist.
        _sprite->setBlendFunc(_emptyPictureBlend);
    }
    return _sprite.get();
}

const Size& Scale9Sprite::getOriginalSize() const {
    // An empty picture's size is 0.
    return _sprite ? _sprite->getContentSize() : Size::ZERO;
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blend) {
    if (_sprite)
        _sprite->setBlendFunc(blend);
    else if (_emptyPictureDeferred)
        _emptyPictureBlend = blend;
}

const BlendFunc& Scale9Sprite::getBlendFunc() const {
    if (_sprite) return _sprite->getBlendFunc();
    return _emptyPictureDeferred ? _emptyPictureBlend : BlendFunc::ALPHA_PREMULTIPLIED;
}

// Needs a non-null _sprite with a texture rectangle of positive size, which draw checks first.
// Corner colours are left for draw to fill in.
size_t Scale9Sprite::buildQuads() {
    const V3F_C4B_T2F_Quad& picture = _sprite->getQuad();
    const Size original = _sprite->getContentSize();
    if (!_scale9Enabled) {
        if (original.width <= 0 || original.height <= 0) return 0;
        // Scaling the vertices keeps a trimmed picture's margins in proportion: with an original
        // width of 100 shown at 150, a quad from 10 to 90 becomes 15 to 135.
        const float sx = _contentSize.width / original.width, sy = _contentSize.height / original.height;
        _quads[0] = picture;
        for (V3F_C4B_T2F* corner : {&_quads[0].bl, &_quads[0].br, &_quads[0].tl, &_quads[0].tr})
            corner->vertices = Vec3(corner->vertices.x * sx, corner->vertices.y * sy, 0);
        return 1;
    }

    // The trimmed rectangle is used here, not the content size, so the grid fills the whole node
    // without the trimmed margins.
    const Size size = _sprite->getTextureRect().size;
    float left, right, top, bottom;  // the centre cell, from the left and from the top edge
    centreCell(_capInsets.origin.x, _capInsets.size.width, size.width, left, right);
    centreCell(_capInsets.origin.y, _capInsets.size.height, size.height, top, bottom);
    // Grid lines of the picture as fractions from its bottom-left corner, and of the node.
    const float s[4] = {0, left / size.width, right / size.width, 1};
    // Insets count from the top but t counts from the bottom, so the lines swap order. For height
    // 50 with top 10 and bottom 40, t is 0, 0.2, 0.8, 1.
    const float t[4] = {0, 1 - bottom / size.height, 1 - top / size.height, 1};
    float x[4], y[4];
    gridLines(left, size.width - right, _contentSize.width, x);
    gridLines(size.height - bottom, top, _contentSize.height, y);

    size_t count = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Cells without area are skipped, so count can be below nine and the used quads stay
            // packed at the front of _quads.
            if (x[column + 1] <= x[column] || y[row + 1] <= y[row]) continue;
            V3F_C4B_T2F_Quad& quad = _quads[count++];
            quad.bl.vertices = Vec3(x[column], y[row], 0);
            quad.br.vertices = Vec3(x[column + 1], y[row], 0);
            quad.tl.vertices = Vec3(x[column], y[row + 1], 0);
            quad.tr.vertices = Vec3(x[column + 1], y[row + 1], 0);
            quad.bl.texCoords = texCoordAt(picture, s[column], t[row]);
            quad.br.texCoords = texCoordAt(picture, s[column + 1], t[row]);
            quad.tl.texCoords = texCoordAt(picture, s[column], t[row + 1]);
            quad.tr.texCoords = texCoordAt(picture, s[column + 1], t[row + 1]);
        }
    return count;
}

GLProgramState* Scale9Sprite::programState(Renderer& renderer) {
    if (_state == State::NORMAL) return nullptr;
    // The state is made at the first gray draw and kept. If no program is available, null falls
    // back to the renderer's default and the next draw tries again.
    if (!_grayState) {
        GLProgram* program = grayProgram(renderer);
        if (!program) return nullptr;
        _grayState = GLProgramState::create(program);
    }
    return _grayState.get();
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    // Tests _sprite directly, since getSprite would create the deferred empty sprite just to draw
    // nothing.
    if (!renderer || !_sprite) return;
    const Size pictureSize = _sprite->getTextureRect().size;
    if (pictureSize.width <= 0 || pictureSize.height <= 0) return;
    const size_t count = buildQuads();
    if (count == 0) return;

    Color4B color(_displayedColor, _displayedOpacity);
    // With premultiplied colours the tint has to be multiplied by the opacity too: white at
    // opacity 128 becomes 128 in each channel.
    if (_sprite->isOpacityModifyRGB()) {
        color.r = scaled(color.r, _displayedOpacity);
        color.g = scaled(color.g, _displayedOpacity);
        color.b = scaled(color.b, _displayedOpacity);
    }
    for (size_t i = 0; i < count; ++i)
        _quads[i].bl.colors = _quads[i].br.colors = _quads[i].tl.colors = _quads[i].tr.colors = color;

    Texture2D* texture = _sprite->getTexture();
    _command.init(_globalZOrder, texture ? texture->getName() : 0,
                  texture ? programState(*renderer) : nullptr, _sprite->getBlendFunc(), _quads, count,
                  transform);
    renderer->addCommand(&_command);
}

}  // namespace engine

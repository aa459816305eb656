/*
 * Keeps one quad in step with the layer's size and colour and hands it to the renderer. Creation
 * ends in the three-argument initWithColor, and setContentSize rewrites the corner positions.
 * Corner colours are refilled at each draw that queues the quad, so a colour or opacity change
 * needs no extra call.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A layer whose init fails is deleted directly, as it has not yet been given to autorelease.
template <typename Init>
LayerColor* createWith(Init init) {
    auto* layer = new LayerColor();
    if (!init(layer)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

}  // namespace

LayerColor* LayerColor::create() {
    return createWith([](LayerColor* l) { return l->init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createWith([&](LayerColor* l) { return l->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Names the base class on purpose: a plain init() would dispatch back into initWithColor and
    // recurse without end.
    if (!Layer::init()) return false;
    _realColor = _displayedColor = Color3B(color.r, color.g, color.b);
    _realOpacity = _displayedOpacity = color.a;
    // Replaces the window size that Layer::init has just set.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    _quad.bl.vertices = Vec3(0, 0, 0);
    _quad.br.vertices = Vec3(size.width, 0, 0);
    _quad.tl.vertices = Vec3(0, size.height, 0);
    _quad.tr.vertices = Vec3(size.width, size.height, 0);
}

void LayerColor::updateCornerColors() {
    const Color4B color(_displayedColor, _displayedOpacity);
    _quad.bl.colors = _quad.br.colors = _quad.tl.colors = _quad.tr.colors = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    (void)flags;
    // A zero or negative width or height queues nothing.
    if (!renderer || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    updateCornerColors();
    // Texture 0 without a program state: the renderer's shared position-colour state.
    _command.init(_globalZOrder, 0, nullptr, _blendFunc, &_quad, 1, transform);
    renderer->addCommand(&_command);
}

}  // namespace engine

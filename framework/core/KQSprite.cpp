/*
 * Implements a sprite whose image can be put off, swapped or dropped while the node stays in the
 * scene. The stored name, the loaded flag and the frame flag decide what a load does: nothing, a
 * sprite frame lookup, or a texture read that may be asynchronous. Loading runs the engine's init
 * again on a live sprite, so the visible settings are saved before it and put back after it.
 * Enabling and disabling go through the same path, by changing the file name. The scene callbacks
 * at the end pass each event on to a separate protected node.
 */
#include "framework/core/KQSprite.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/core/KQGrayProgram.h"
#include "framework/core/KQPremultipliedAlphaOff.h"
#include "framework/core/KQUtils.h"

namespace {

/// An autoreleased sprite initialised by init, or null (the half-made sprite destroyed).
template <typename Init>
KQSprite* createWith(Init init) {
    // The new sprite starts with one reference, which autorelease hands to the pool; callers must
    // retain the result or add it to a parent to keep it. On failure nothing else holds it yet, so
    // it can be deleted directly.
    auto* sprite = new KQSprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

/// The sprite values that a new texture or frame must not change.
struct SpriteLook {
    engine::Vec2 anchor;
    uint8_t opacity;
    engine::Color3B color;
    bool flippedX, flippedY;

    explicit SpriteLook(const engine::Sprite& sprite)
        : anchor(sprite.getAnchorPoint()),
          opacity(sprite.getOpacity()),
          color(sprite.getColor()),
          flippedX(sprite.isFlippedX()),
          flippedY(sprite.isFlippedY()) {}

    // Must run after the init call, which would otherwise overwrite these values with its
    // defaults.
    void restore(engine::Sprite& sprite) const {
        sprite.setAnchorPoint(anchor);
        sprite.setColor(color);
        sprite.setOpacity(opacity);
        sprite.setFlippedX(flippedX);
        sprite.setFlippedY(flippedY);
    }
};

// A leading bar means that the whole file is swapped instead of the name being edited. Null and
// empty suffixes answer false.
bool startsWithBar(const char* suffix) {
    return suffix && suffix[0] == '|';
}

}  // namespace

// ---- creation

KQSprite* KQSprite::create() {
    return createWith([](KQSprite* s) { return s->init(); });
}

KQSprite* KQSprite::create(const char* file, bool premultipliedAlpha) {
    // A null name is replaced because a string_view must not be built from a null pointer.
    return createWith([&](KQSprite* s) { return s->initWithFile(file ? file : "", premultipliedAlpha); });
}

KQSprite* KQSprite::spriteWithFile(const char* file) {
    return create(file, true);
}

KQSprite* KQSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return createWith([&](KQSprite* s) { return s->initWithSpriteFrame(frame); });
}

KQSprite* KQSprite::createWithSpriteFrame() {
    return createWith([](KQSprite* s) {
        // Marks the still empty sprite so that a name given to loadSpriteTexture later is looked
        // up as a sprite frame, not read as a file.
        s->_frameMode = true;
        return s->init();
    });
}

KQSprite* KQSprite::createWithSpriteFrameName(const char* name) {
    // Checked before creation, because initWithSpriteFrameName passes the lookup result on without
    // testing it.
    if (!name || !engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name))
        return nullptr;
    return createWith([&](KQSprite* s) { return s->initWithSpriteFrameName(name); });
}

KQSprite* KQSprite::createWithTexture(engine::Texture2D* texture, const char* file) {
    if (!texture) return nullptr;
    return createWith([&](KQSprite* s) {
        // The name is only recorded, not opened; the suffix methods need it to work out other file
        // names.
        if (file) s->_spriteFileName = file;
        return s->initWithTexture(texture);
    });
}

// Shows the placeholder and remembers the real name, which is not read until loadSpriteTexture is
// called. This suits items in a lazily loading scroll layer.
KQSprite* KQSprite::spriteWithoutLoad(const char* file) {
    return createWith([&](KQSprite* s) {
        if (!s->init()) return false;
        if (file) s->_spriteFileName = file;
        s->loadLazySpriteTexture();
        return true;
    });
}

// The members are built before this body runs, so the cascade setters defined below can already
// use _protectedNode.
KQSprite::KQSprite() : KQBase(this) {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

KQSprite::~KQSprite() = default;

// ---- initialisation

bool KQSprite::initWithFile(std::string_view file, bool premultipliedAlpha) {
    _spriteLoaded = true;
    _spriteFileName = file;
    // This object lives until the function returns, so its setting covers the base class load in
    // the next statement.
    const KQPremultipliedAlphaOff off(!premultipliedAlpha);
    return engine::Sprite::initWithFile(_spriteFileName);
}

bool KQSprite::initWithFile(std::string_view file, const engine::Rect& rect, bool premultipliedAlpha) {
    _spriteLoaded = true;
    _spriteFileName = file;
    const KQPremultipliedAlphaOff off(!premultipliedAlpha);
    return engine::Sprite::initWithFile(_spriteFileName, rect);
}

bool KQSprite::initWithFile(const std::string& file) {
    // The second argument selects the string_view overload, so this does not call itself.
    return initWithFile(file, true);
}

bool KQSprite::initWithFile(const std::string& file, const engine::Rect& rect) {
    return initWithFile(file, rect, true);
}

bool KQSprite::initWithSpriteFrameName(const std::string& name) {
    _spriteFileName = name;
    return initWithSpriteFrame(
        engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName(name));
}

bool KQSprite::initWithSpriteFrame(engine::SpriteFrame* frame) {
    // Both flags are set here, so creation from a frame and creation from a frame name leave the
    // same state.
    _spriteLoaded = true;
    _frameMode = true;
    return engine::Sprite::initWithSpriteFrame(frame);
}

// ---- loading

void KQSprite::loadSpriteTexture(bool async) {
    // Makes repeated calls harmless. To force a new load, the flag must be cleared first, as the
    // overload taking a file and unloadSpriteTexture do.
    if (_spriteLoaded) return;
    // Frames come from the cache straight away, so async makes no difference in this mode.
    if (_frameMode) {
        const SpriteLook look(*this);
        initWithSpriteFrameName(_spriteFileName);
        look.restore(*this);
        _spriteLoaded = true;
        return;
    }
    engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    if (async) {
        // The callbacks hold the sprite until the load ends, whether it lands, fails or is dropped.
        const engine::RefPtr<KQSprite> self(this);
        cache->addImageAsync(
            _spriteFileName, [self](engine::Texture2D* texture) { self->asyncLoadCallback(texture); },
            [self](const std::string&) { self->asyncLoadFailCallback(); });
    } else {
        // A blocking load shares the callback, and with it the null check and the restoring of the
        // look.
        asyncLoadCallback(cache->addImage(_spriteFileName));
    }
    // Set as soon as the load is requested, not when it lands, so a second call during an
    // asynchronous load does not queue the file again.
    _spriteLoaded = true;
}

void KQSprite::asyncLoadCallback(engine::Texture2D* texture) {
    // Without a texture the sprite keeps the image it is showing.
    if (!texture) return;
    // Saved when the texture lands rather than when it was requested, so a colour, opacity or flip
    // changed during the wait survives.
    const SpriteLook look(*this);
    initWithTexture(texture);
    look.restore(*this);
}

void KQSprite::asyncLoadFailCallback() {}

// Replaces the name and forces a load even if an image is already present. premultipliedAlpha
// matters only to a blocking load, since the object that switches it off ends with its scope and
// could not cover a later one.
void KQSprite::loadSpriteTexture(const char* file, bool async, bool premultipliedAlpha) {
    _spriteFileName = file ? file : "";
    _spriteLoaded = false;
    if (!async && !premultipliedAlpha) {
        const KQPremultipliedAlphaOff off(true);
        loadSpriteTexture(false);
    } else {
        loadSpriteTexture(async);
    }
}

void KQSprite::loadLazySpriteTexture() {
    // The base version is called by name on purpose: this class's own initWithFile would store the
    // placeholder as the file name and mark the sprite as loaded.
    engine::Sprite::initWithFile(kPlaceholderFile);
    _spriteLoaded = false;
}

// Goes back to the placeholder but keeps the file name, so the next loadSpriteTexture brings the
// same image back. The anchor is saved because the init inside would reset it.
void KQSprite::unloadSpriteTexture() {
    if (!_spriteLoaded) return;
    const engine::Vec2 anchor = getAnchorPoint();
    loadLazySpriteTexture();
    setAnchorPoint(anchor);
}

void KQSprite::swapToFile(const std::string& name, bool async) {
    loadSpriteTexture(name.c_str(), async, true);
}

// With a bar suffix the given file is loaded as it is; otherwise the new name is built from the
// present one. Null suffixes and sprites without a name are left alone.
void KQSprite::loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool async) {
    if (startsWithBar(suffix)) {
        swapToFile(file, async);
        return;
    }
    if (!suffix || _spriteFileName.empty()) return;
    const std::string name = KQUtils::addFileSuffix(_spriteFileName.c_str(), suffix, file.c_str());
    // An unchanged name means that the right image is already set, so no reload is made.
    if (name != _spriteFileName) swapToFile(name, async);
}

// The counterpart of the add method: a bar suffix goes back to the normal file name, and any other
// suffix is taken off the present name.
void KQSprite::loadSpriteTextureRemoveSuffix(const char* suffix, bool async) {
    if (startsWithBar(suffix)) {
        swapToFile(getNormalFileName(), async);
        return;
    }
    if (!suffix || _spriteFileName.empty()) return;
    const std::string name = KQUtils::removeFileSuffix(_spriteFileName.c_str(), suffix);
    if (name != _spriteFileName) swapToFile(name, async);
}

// ---- geometry, enabled look, clone

engine::Size KQSprite::getContentScaleSize() {
    // The size after the node's own scale, ignoring its parents: 100 by 40 at scale 0.5 gives 50
    // by 20. insertItem uses it to line up the first and last items.
    return getContentSize() * getScale();
}

engine::Rect KQSprite::getContentRectInNode() {
    return engine::Rect(engine::Vec2::ZERO, getContentSize());
}

engine::Rect KQSprite::getContentRectInWorld() {
    // Starts from the unscaled rectangle because the world transform already contains the scale,
    // which would otherwise count twice.
    return getNodeToWorldAffineTransform().apply(getContentRectInNode());
}

void KQSprite::setEnabled(bool enabled, bool recursive) {
    KQBase::setEnabled(enabled, recursive);
    const char* suffix = getDisabledSpriteSuffix();
    // Without a disabled suffix only the base state changes and the image stays.
    if (!suffix) return;
    if (enabled)
        loadSpriteTextureRemoveSuffix(suffix, false);
    else
        loadSpriteTextureAddSuffix(suffix, getDisabledFileName(), false);
}

// The copy shares the texture instead of reading the file again. The result is autoreleased, as it
// comes from create.
KQBase* KQSprite::clone(bool copyAll, bool copyPlainChildren) {
    KQSprite* copy = create();
    if (!copy) return nullptr;
    if (getTexture()) copy->initWithTexture(getTexture());
    copy->_spriteFileName = _spriteFileName;
    // Copying the flags lets a clone of an unloaded sprite load its own image later, in the same
    // mode as the original.
    copy->_spriteLoaded = _spriteLoaded;
    copy->_frameMode = _frameMode;
    copyProperties(this, copy, copyAll);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    // Looks without asking for a holder, so a sprite that has no protected node does not give its
    // clone one.
    if (engine::Node* holder = _protectedNode.peek())
        cloneSubNodes(holder, copy->getProtectedNode(), copyAll, copyPlainChildren);
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    return copy;
}

void KQSprite::applyGrayProgram(bool gray) {
    // A null state is set both when gray is turned off and when no gray program is available.
    engine::GLProgram* program = gray ? KQGrayProgram::get() : nullptr;
    setGLProgramState(program ? engine::GLProgramState::create(program) : nullptr);
}

// ---- engine behaviours

void KQSprite::onEnter() {
    // The framework's own hook runs before the engine's, and the protected node comes last, when
    // the sprite has already entered.
    doOnEnter();
    engine::Sprite::onEnter();
    _protectedNode.onEnter();
}

void KQSprite::onExit() {
    doOnExit();
    engine::Sprite::onExit();
    _protectedNode.onExit();
}

void KQSprite::onEnterTransitionDidFinish() {
    engine::Sprite::onEnterTransitionDidFinish();
    _protectedNode.onEnterTransitionDidFinish();
}

void KQSprite::onExitTransitionDidStart() {
    engine::Sprite::onExitTransitionDidStart();
    _protectedNode.onExitTransitionDidStart();
}

void KQSprite::cleanup() {
    engine::Sprite::cleanup();
    _protectedNode.cleanup();
}

// With a protected node the base visit is skipped, so the visibility test and the transform have
// to be handled here.
void KQSprite::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!_protectedNode.exists()) {
        engine::Sprite::visit(renderer, parentTransform, parentFlags);
        return;
    }
    if (!_visible) return;
    // Set before the next line reads it back. The parent's matrix stands on the left, so the
    // sprite's own transform is applied first.
    setModelViewTransform(parentTransform * engine::Mat4::fromAffine(getNodeToParentAffineTransform()));
    _protectedNode.visit(renderer, getModelViewTransform(), parentFlags);
}

void KQSprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call goes first because it works out _displayedOpacity, which the next line hands
    // on.
    engine::Sprite::updateDisplayedOpacity(parentOpacity);
    _protectedNode.updateDisplayedOpacity(_displayedOpacity);
}

void KQSprite::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Sprite::updateDisplayedColor(parentColor);
    _protectedNode.updateDisplayedColor(_displayedColor);
}

void KQSprite::setCascadeOpacityEnabled(bool enabled) {
    engine::Sprite::setCascadeOpacityEnabled(enabled);
    // With cascading off, the protected node gets the neutral value: at a displayed opacity of 128
    // it receives 128 when enabled and 255 when not.
    _protectedNode.updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void KQSprite::setCascadeColorEnabled(bool enabled) {
    engine::Sprite::setCascadeColorEnabled(enabled);
    // White is the neutral colour, leaving the protected node's own colours untinted.
    _protectedNode.updateDisplayedColor(enabled ? _displayedColor : engine::Color3B::WHITE);
}

/*
 * Shows a picture through a nine-slice sprite in the protected node, stretched to the view's
 * content size. init puts that sprite in place, initWithFile and loadSpriteTexture give it a file,
 * and both end in loadTextureAfter, which settles size and look. Later size or mode changes go
 * through refreshScale9Sprite. The flag, insets and kept size live in the view because init or a
 * load may replace the nine-slice sprite. loadLazySpriteTexture, setBlendFunc and clone use that
 * sprite unchecked, so init must have run before them.
 */
#include "framework/core/KQSpriteImageView.h"

#include "engine/nodes/Scale9Sprite.h"
#include "framework/core/KQPremultipliedAlphaOff.h"

KQSpriteImageView* KQSpriteImageView::create() {
    return engine::createAutoreleased<KQSpriteImageView>();
}

KQSpriteImageView* KQSpriteImageView::create(const char* file, bool premultipliedAlpha) {
    auto* view = new KQSpriteImageView();
    if (!view->initWithFile(file ? file : "", premultipliedAlpha)) {
        // Only init can fail here, as loadTextureAfter returns true even for an unread file. The
        // view is not autoreleased yet, so it is deleted directly.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool KQSpriteImageView::init() {
    if (!KQSprite::init()) return false;
    if (canResetScale9Sprite())
        resetScale9Sprite();
    else
        initScale9Sprite();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void KQSpriteImageView::initScale9Sprite() {
    // The former sprite leaves the holder and loses the view's reference, so a pointer taken
    // earlier from getScale9Sprite no longer leads to the picture on show.
    if (_scale9Sprite) _scale9Sprite->removeFromParent();
    _scale9Sprite = engine::Scale9Sprite::create();
    _scale9SpriteHandedOut = false;
    _scale9Sprite->setAnchorPoint(engine::Vec2::ZERO);
    applyScale9Settings();
    _protectedNode.get()->addChild(_scale9Sprite.get());
}

bool KQSpriteImageView::canResetScale9Sprite() const {
    return _scale9Sprite && !_scale9SpriteHandedOut && !_protectedNodeHandedOut;
}

void KQSpriteImageView::resetScale9Sprite() {
    // The view's own code changes only the picture, the content size and the scale (and the
    // colour and opacity, to the white at full opacity that a new one has). It never moves it,
    // gives it children or actions, or takes it out of the holder, whose only child it stays.
    _scale9Sprite->init();
    _scale9Sprite->setScale(1, 1);
    applyScale9Settings();
}

void KQSpriteImageView::applyScale9Settings() {
    _scale9Sprite->setScale9Enabled(_scale9Enabled);
    _scale9Sprite->setCapInsets(_capInsets);
    _scale9Sprite->setCascadeColorEnabled(true);
    _scale9Sprite->setCascadeOpacityEnabled(true);
}

bool KQSpriteImageView::initWithFile(std::string_view file, bool premultipliedAlpha) {
    if (!init()) return false;
    // The name is kept anyway: the load takes it from where it is kept.
    _spriteFileName = file;
    {
        // The block ends the guard's life once the picture is read, so loadTextureAfter runs
        // without it.
        const KQPremultipliedAlphaOff off(!premultipliedAlpha);
        _scale9Sprite->initWithFile(_spriteFileName);
    }
    return loadTextureAfter(_spriteFileName);
}

bool KQSpriteImageView::initWithFile(std::string_view file, const engine::Rect& rect,
                                     bool premultipliedAlpha) {
    if (!init()) return false;
    _spriteFileName = file;
    {
        const KQPremultipliedAlphaOff off(!premultipliedAlpha);
        _scale9Sprite->initWithFile(_spriteFileName, rect);
    }
    return loadTextureAfter(_spriteFileName);
}

bool KQSpriteImageView::loadTextureAfter(const std::string& file) {
    _spriteLoaded = true;
    _spriteFileName = file;
    // In the first branch the override finds a size already kept and only refits the new picture.
    // The second calls Node's method directly, so the picture's own size is not recorded in
    // _keptSize as if a caller had given it.
    if (_keepContentSize && !(_keptSize == engine::Size::ZERO))
        setContentSize(_keptSize);
    else
        engine::Node::setContentSize(_scale9Sprite->getContentSize());
    _scale9Sprite->setColor(engine::Color3B::WHITE);
    _scale9Sprite->setOpacity(255);
    return true;
}

void KQSpriteImageView::loadSpriteTexture(bool) {
    if (_spriteLoaded) return;
    initScale9Sprite();
    _scale9Sprite->initWithFile(_spriteFileName);
    loadTextureAfter(_spriteFileName);
}

void KQSpriteImageView::asyncLoadCallback(engine::Texture2D*) {}

void KQSpriteImageView::loadLazySpriteTexture() {
    _scale9Sprite->initWithFile(kPlaceholderFile);
    engine::Node::setContentSize(_scale9Sprite->getContentSize());
    // Lets the next loadSpriteTexture do its work; it returns at once while the flag is set.
    _spriteLoaded = false;
}

void KQSpriteImageView::setContentSize(const engine::Size& size) {
    // With keeping on, a stored non-zero size wins: after 200 x 100, a call with 50 x 50 only
    // refits the picture. To resize such a view, turn keepContentSize off first.
    if (!_keepContentSize || _keptSize == engine::Size::ZERO) {
        _keptSize = size;
        engine::Node::setContentSize(size);
    }
    refreshScale9Sprite();
}

void KQSpriteImageView::refreshScale9Sprite() {
    // A size may be set before init has made the nine-slice sprite.
    if (!_scale9Sprite) return;
    if (_scale9Sprite->isScale9Enabled()) {
        // A scale left over from whole-picture mode would multiply the stretched size.
        _scale9Sprite->setScale(1, 1);
        _scale9Sprite->setContentSize(getContentSize());
        return;
    }
    const engine::Size natural = _scale9Sprite->getOriginalSize();
    _scale9Sprite->setContentSize(natural);
    // Whole-picture mode keeps the natural size and stretches by scale: a 100 x 50 picture in a
    // 200 x 150 view gets scales 2 and 3. A picture without size would divide by zero, so its
    // scale stays as it was.
    if (natural.width != 0 && natural.height != 0)
        _scale9Sprite->setScale(getContentSize().width / natural.width,
                                getContentSize().height / natural.height);
}

void KQSpriteImageView::setBlendFunc(const engine::BlendFunc& blend) {
    _scale9Sprite->setBlendFunc(blend);
}

void KQSpriteImageView::setCapInsets(const engine::Rect& capInsets) {
    _capInsets = capInsets;
    if (_scale9Sprite) _scale9Sprite->setCapInsets(capInsets);
}

void KQSpriteImageView::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    if (_scale9Sprite) _scale9Sprite->setScale9Enabled(enabled);
    refreshScale9Sprite();
}

void KQSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    // A new nine-slice sprite is not gray, nor has it the gray state's program: init makes one.
    _scale9SpriteHandedOut = true;
    if (_scale9Sprite)
        _scale9Sprite->setState(gray ? engine::Scale9Sprite::State::GRAY
                                     : engine::Scale9Sprite::State::NORMAL);
    KQSprite::setGrayEnabled(gray, recursive);
}

KQBase* KQSpriteImageView::clone(bool copyAll, bool copyPlainChildren) {
    KQSpriteImageView* copy = create();
    if (!copy) return nullptr;
    if (!_spriteFileName.empty() && _spriteLoaded) {
        copy->initWithFile(_spriteFileName, true);
    } else {
        // Shows nothing until loaded; a later loadSpriteTexture brings the picture.
        copy->_spriteFileName = _spriteFileName;
        // Without a name the copy counts as loaded, so loadSpriteTexture does not try to read an
        // empty name.
        copy->_spriteLoaded = _spriteFileName.empty();
    }
    // Given while the copy's keep flag is still off, so the size is accepted.
    copy->setContentSize(_keptSize);
    copyProperties(this, copy, copyAll);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    // Set after the load, because initWithFile runs init, which makes the nine-slice sprite new
    // and would drop the blend function.
    copy->setBlendFunc(_scale9Sprite->getBlendFunc());
    copy->keepContentSize(_keepContentSize);
    copy->setCapInsets(_capInsets);
    copy->setScale9Enabled(_scale9Enabled);
    cloneSubNodes(this, copy, copyAll, copyPlainChildren);
    return copy;
}

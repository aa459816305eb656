#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/BlendFunc.h"
#include "framework/core/KQSprite.h"

/// A framework sprite whose picture is a nine-slice sprite in its protected node, stretched over the
/// view's content size: as a nine-slice (the borders given by the cap insets keep their size) or by
/// scaling the whole picture. With keepContentSize on, a content size once given survives picture
/// changes such as the pressed and disabled swaps; each new picture is fitted to it.
///
/// The view's own sprite texture stays empty. Loads of the remembered picture are synchronous.
class KQSpriteImageView : public KQSprite {
public:
    /// An empty view (no picture, content size 0).
    static KQSpriteImageView* create();
    /// A view of the file; a file that cannot be read still gives a view, of the picture's size 0.
    static KQSpriteImageView* create(const char* file, bool premultipliedAlpha);

    /// The engine's default initialisation, then a new nine-slice sprite. A nine-slice sprite that
    /// only the view's own code has reached is made new again in place (as when the pictures'
    /// options re-initialise a view just made): nobody can tell it from a new one.
    bool init() override;
    /// A new nine-slice sprite showing the file, then loadTextureAfter(file).
    bool initWithFile(std::string_view file, bool premultipliedAlpha) override;
    bool initWithFile(std::string_view file, const engine::Rect& rect, bool premultipliedAlpha) override;
    using KQSprite::initWithFile;

    /// Unless loaded: a new nine-slice sprite showing the remembered file (the flag is not used).
    void loadSpriteTexture(bool async) override;
    using KQSprite::loadSpriteTexture;
    /// The picture goes to the nine-slice sprite, never to the view's own texture.
    void asyncLoadCallback(engine::Texture2D* texture) override;
    /// The nine-slice sprite shows the placeholder; the view takes its size (not kept).
    void loadLazySpriteTexture() override;
    /// Finishes a load of file: stores it as loaded, sizes the view (to the kept size when it is
    /// kept, else to the picture's size) and shows the picture in white at full opacity.
    virtual bool loadTextureAfter(const std::string& file);
    /// Also the picture itself: the nine-slice sprite's gray state.
    void setGrayEnabled(bool gray, bool recursive) override;

    /// With a kept size the size stays as it is; otherwise it becomes size and is kept. Either way
    /// the picture is fitted again.
    void setContentSize(const engine::Size& size) override;
    /// The picture's blend function (the view's own sprite keeps its own).
    void setBlendFunc(const engine::BlendFunc& blend);

    /// The nine-slice centre, in picture points; reaches the current picture and every later one.
    void setCapInsets(const engine::Rect& capInsets);
    const engine::Rect& getCapInsets() const { return _capInsets; }
    /// Nine-slice drawing (else the whole picture is scaled); the picture is fitted again.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void keepContentSize(bool keep) { _keepContentSize = keep; }
    bool isKeepContentSize() const { return _keepContentSize; }
    /// The content size last given through setContentSize.
    const engine::Size& getKeptSize() const { return _keptSize; }

    /// Replaces the nine-slice sprite by a new empty one with the stored insets and flag.
    void initScale9Sprite();
    /// Fits the nine-slice sprite to the content size.
    void refreshScale9Sprite();
    /// The picture; null only before initialisation.
    engine::Scale9Sprite* getScale9Sprite() const {
        _scale9SpriteHandedOut = true;
        return _scale9Sprite.get();
    }

    /// Always a KQSpriteImageView (also for derived classes): the picture loaded again when the
    /// source's was, with the kept size, look, insets, flags and framework children.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

protected:
    engine::RefPtr<engine::Scale9Sprite> _scale9Sprite;
    bool _scale9Enabled = false;
    engine::Rect _capInsets;
    bool _keepContentSize = false;
    engine::Size _keptSize;

private:
    /// Whether the nine-slice sprite was reached only by the view's own code, whose changes
    /// resetScale9Sprite undoes: not handed out, not gray, in a holder nobody else was given.
    bool canResetScale9Sprite() const;
    /// Makes the nine-slice sprite in place what initScale9Sprite makes anew.
    void resetScale9Sprite();
    /// The view's flag, insets and cascading on a new or reset nine-slice sprite.
    void applyScale9Settings();

    /// Set when the nine-slice sprite may have been changed from outside the view or turned gray.
    mutable bool _scale9SpriteHandedOut = false;
};

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/nodes/Sprite.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQProtectedNode.h"

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

/// The framework's sprite: an engine sprite with the touch mix-in. It remembers the file it shows,
/// loads that picture lazily, synchronously or in the background and unloads it again to the
/// placeholder "base/none.png", carries out the mix-in's pressed and disabled looks as texture swaps
/// by file-name suffix, and can draw a protected node with itself.
///
/// In frame mode the file name is the name of a frame in the engine's sprite-frame cache.
class KQSprite : public engine::Sprite, public KQBase {
public:
    /// The picture shown while the sprite's own is not loaded.
    static constexpr const char* kPlaceholderFile = "base/none.png";

    /// An empty sprite (no texture), loaded, without a file name.
    static KQSprite* create();
    /// Null when the file cannot be read.
    static KQSprite* create(const char* file, bool premultipliedAlpha);
    /// create(file, true).
    static KQSprite* spriteWithFile(const char* file);
    /// Null when frame is null.
    static KQSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    /// An empty sprite in frame mode, for a frame name given later to loadSpriteTexture(name, ...).
    static KQSprite* createWithSpriteFrame();
    /// The frame of that name in the sprite-frame cache, its name stored; null when there is none.
    static KQSprite* createWithSpriteFrameName(const char* name);
    /// The whole texture, with file stored as the file name when given; null when texture is null.
    static KQSprite* createWithTexture(engine::Texture2D* texture, const char* file = nullptr);
    /// A lazy sprite: shows the placeholder, not loaded, with file stored when given.
    static KQSprite* spriteWithoutLoad(const char* file);

    KQSprite();
    ~KQSprite() override;

    const std::string& getSpriteFileName() const { return _spriteFileName; }
    /// Only stores the name: nothing is loaded.
    void setSpriteFileName(const std::string& file) { _spriteFileName = file; }
    /// Whether the remembered picture is in place (or requested, for a background load).
    bool isSpriteLoaded() const { return _spriteLoaded; }
    bool isFrameMode() const { return _frameMode; }
    bool hasProtectedNode() const { return _protectedNode.exists(); }
    /// The holder drawn above the sprite's picture and beneath its children of z order 0 and more;
    /// made on first request. Once handed out, its children may be changed from outside.
    engine::Node* getProtectedNode() {
        _protectedNodeHandedOut = true;
        return _protectedNode.get();
    }

    // ---- Loading

    /// Puts a texture in place, keeping anchor point, colour, opacity and flips; null changes nothing.
    virtual void asyncLoadCallback(engine::Texture2D* texture);
    /// A background load failed: the sprite keeps its picture and its loaded flag.
    virtual void asyncLoadFailCallback();
    /// Shows the placeholder and clears the loaded flag; the file name stays.
    virtual void loadLazySpriteTexture();

    /// Stores the file name, sets the loaded flag and shows the file, decoded without premultiplied
    /// alpha unless asked for. False when the file cannot be read.
    virtual bool initWithFile(std::string_view file, bool premultipliedAlpha);
    virtual bool initWithFile(std::string_view file, const engine::Rect& rect, bool premultipliedAlpha);
    /// The engine's initialisations from a file go through the framework's, with premultiplied alpha.
    bool initWithFile(const std::string& file) override;
    bool initWithFile(const std::string& file, const engine::Rect& rect) override;
    /// Stores name as the file name and shows that frame of the sprite-frame cache.
    bool initWithSpriteFrameName(const std::string& name) override;
    /// Sets the loaded flag and frame mode, then shows the frame.
    bool initWithSpriteFrame(engine::SpriteFrame* frame) override;

    /// Loads the remembered picture unless it is loaded: in frame mode at once from the sprite-frame
    /// cache, else synchronously or in the background (the sprite keeps itself alive until the load
    /// ends and shows its old picture until then).
    void loadSpriteTexture(bool async) override;
    /// Makes file the remembered picture and loads it, again even when it is the stored name; a
    /// background load always decodes with premultiplied alpha.
    virtual void loadSpriteTexture(const char* file, bool async, bool premultipliedAlpha);
    /// Shows the file with suffix (and extra) inserted before the extension, or the file itself for a
    /// suffix beginning with "|"; nothing without a file name or when the name does not change.
    void loadSpriteTextureAddSuffix(const char* suffix, const std::string& file, bool async) override;
    /// Shows the file without suffix, or the mix-in's normal file for a suffix beginning with "|".
    void loadSpriteTextureRemoveSuffix(const char* suffix, bool async) override;
    /// Shows the placeholder (anchor point kept) when loaded.
    void unloadSpriteTexture() override;

    // ---- Geometry

    /// The content size times the node's (x) scale.
    engine::Size getContentScaleSize() override;
    engine::Rect getContentRectInWorld() override;
    engine::Rect getContentRectInNode() override;

    /// Also shows the disabled look (the disabled suffix swap) when one is set.
    void setEnabled(bool enabled, bool recursive) override;
    /// A sprite on the same whole texture with the same file name, flags, mix-in settings, colour,
    /// opacity, blend function, flips and framework children; autoreleased.
    KQBase* clone(bool copyAll, bool copyPlainChildren) override;

    // ---- Engine behaviours: the protected node goes along

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;

protected:
    int instanceType() const override { return kSprite; }
    void applyGrayProgram(bool gray) override;

    /// Loads name (the stored name after a suffix swap) with premultiplied alpha.
    void swapToFile(const std::string& name, bool async);

    std::string _spriteFileName;
    bool _spriteLoaded = true;
    bool _frameMode = false;
    /// Whether getProtectedNode gave the holder away (the sprite's own code uses _protectedNode).
    bool _protectedNodeHandedOut = false;
    KQProtectedNode _protectedNode{*this};
};

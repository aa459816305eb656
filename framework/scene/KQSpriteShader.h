#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "framework/scene/KQSpriteBlendEquation.h"

/// The base of the effect sprites: a sprite drawn with one effect's fragment program, an optional
/// mask texture (sampler "u_mask") and the effect's parameters. Every texture initialisation installs
/// the effect's program, built once per effect name and kept in the program cache of the director's
/// renderer (which recompiles it after a lost context). Gray mode shows the gray program instead,
/// and the effect again when it ends.
class KQSpriteShader : public KQSpriteBlendEquation {
public:
    /// The program cached under name, built on first request from the engine's position-texture-colour
    /// vertex text without model-view transform and fragmentSource; null (logged) when it does not
    /// build or the director has no renderer.
    static engine::GLProgram* addShader(const std::string& name, const char* fragmentSource);
    /// The cached program of that name, or null.
    static engine::GLProgram* getShader(const std::string& name);

    /// Retained; sampled as u_mask at the sprite's texture coordinates.
    void setMaskTexture(engine::Texture2D* texture) { _maskTexture = texture; }
    engine::Texture2D* getMaskTexture() const { return _maskTexture.get(); }

    using KQSpriteBlendEquation::initWithTexture;
    /// The engine's initialisation, then the effect's program and onInitShaderEnded; false when the
    /// program does not build.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    /// Binds the mask and the parameters to the effect's program state, then queues the quad.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    /// The fragment program text.
    virtual const char* getShaderFrag() const = 0;
    /// The effect name, the program's cache key.
    virtual const char* getShaderName() const = 0;
    /// Run by the effect classes' create after initialisation.
    virtual void onInit() {}

protected:
    /// An autoreleased effect sprite of the file, initialised and onInit run; null when it fails.
    template <typename T>
    static T* createEffect(const std::string& file) {
        T* sprite = createFromFile<T>(file);
        if (sprite) sprite->onInit();
        return sprite;
    }

    /// Sets the effect's uniforms before each draw.
    virtual void onDrawBindParameters(engine::GLProgramState* state) { (void)state; }
    /// Run after the program was installed.
    virtual void onInitShaderEnded() {}
    void applyGrayProgram(bool gray) override;

    /// The texture's size in pixels (1 x 1 without a texture).
    engine::Vec2 texturePixelSize() const;

private:
    engine::RefPtr<engine::Texture2D> _maskTexture;
    GLint _maskLocation = -1;
    engine::RefPtr<engine::GLProgramState> _effectState;
};

#pragma once

#include <string>

#include "engine/render/CustomCommand.h"
#include "framework/core/KQSprite.h"

/// A framework sprite that draws itself and its children with the GL blend equation subtract or
/// reverse subtract (result = source - destination, or destination - source, each times its blend
/// factor), and sets the equation back to add afterwards. In add mode (the default) it changes no GL
/// state.
class KQSpriteBlendEquation : public KQSprite {
public:
    enum Mode { kAdd = 0, kSubtract = 1, kReverseSubtract = 2 };

    /// Null (logged) when the file cannot be read.
    static KQSpriteBlendEquation* create(const std::string& file);

    void setBlendGlFuncAdd() { _blendEquationMode = kAdd; }
    void setBlendGlFuncSubtract() { _blendEquationMode = kSubtract; }
    void setBlendGlFuncReverseSutract() { _blendEquationMode = kReverseSubtract; }
    int getBlendEquationMode() const { return _blendEquationMode; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform,
               uint32_t parentFlags) override;

protected:
    /// Run by the render commands queued before and after the subtree.
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();

    /// An autoreleased T initialised from file with premultiplied alpha, or null.
    template <typename T>
    static T* createFromFile(const std::string& file) {
        auto* sprite = new T();
        if (!sprite->initWithFile(file, true)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }

private:
    int _blendEquationMode = kAdd;
    engine::CustomCommand _beforeCommand, _afterCommand;
};

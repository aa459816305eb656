#pragma once

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/RenderTypes.h"

namespace engine {

/// A layer drawn as a solid rectangle over its content size in its displayed colour and opacity
/// (untextured, blended with {SRC_ALPHA, ONE_MINUS_SRC_ALPHA} unless told otherwise).
class LayerColor : public Layer {
public:
    /// Transparent black, window-sized.
    static LayerColor* create();
    /// Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    /// The colour's alpha becomes the node's opacity.
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
    void changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    void setContentSize(const Size& size) override;

    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    /// Fills the corner colours (bottom-left, bottom-right, top-left, top-right) from the displayed
    /// colour and opacity.
    virtual void updateCornerColors();

    V3F_C4B_T2F_Quad _quad;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;

private:
    QuadCommand _command;
};

}  // namespace engine

#pragma once

#include "engine/nodes/LayerColor.h"

namespace engine {

/// A colour layer whose colour and opacity run from a start value to an end value along a
/// direction vector (default (0, -1): start at the top, end at the bottom). The start colour is the
/// node's colour. With compressed interpolation (the default) the full start and end colours are
/// reached at the rectangle's edges for any direction; without it only along the diagonals.
/// Both opacities are further multiplied by the displayed opacity.
class LayerGradient : public LayerColor {
public:
    /// Window-sized, from transparent black to transparent black.
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    using LayerColor::initWithColor;
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector = Vec2(0, -1));

    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getStartColor() const { return _realColor; }
    void setEndColor(const Color3B& color) { _endColor = color; }
    const Color3B& getEndColor() const { return _endColor; }
    void setStartOpacity(uint8_t opacity) { _startOpacity = opacity; }
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setEndOpacity(uint8_t opacity) { _endOpacity = opacity; }
    uint8_t getEndOpacity() const { return _endOpacity; }
    /// From start to end; a zero vector keeps the previous colours.
    void setVector(const Vec2& vector) { _alongVector = vector; }
    const Vec2& getVector() const { return _alongVector; }
    void setCompressedInterpolation(bool compressed) { _compressedInterpolation = compressed; }
    bool isCompressedInterpolation() const { return _compressedInterpolation; }

protected:
    void updateCornerColors() override;

private:
    Color3B _endColor = Color3B::BLACK;
    uint8_t _startOpacity = 255, _endOpacity = 255;
    Vec2 _alongVector{0, -1};
    bool _compressedInterpolation = true;
};

}  // namespace engine

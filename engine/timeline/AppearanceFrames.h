#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/timeline/Frame.h"

namespace engine {

/// Shows or hides the node; holds until the next keyframe.
class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    bool init() { return true; }

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

    void onEnter(int currentFrameIndex) override;
    VisibleFrame* clone() const override;

private:
    bool _visible = true;
};

/// Sets the node's colour; eases each channel towards the next colour keyframe.
class ColorFrame : public Frame {
public:
    static ColorFrame* create();
    bool init() { return true; }

    const Color3B& getColor() const { return _color; }
    void setColor(const Color3B& color) { _color = color; }

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    ColorFrame* clone() const override;

private:
    Color3B _color = Color3B::WHITE;
};

/// Sets the node's opacity; eases it towards the next opacity keyframe.
class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();
    bool init() { return true; }

    uint8_t getAlpha() const { return _alpha; }
    /// Held inside 0 to 255.
    void setAlpha(int alpha);

    void onEnter(int currentFrameIndex) override;
    void apply(float easedPercent, const Frame& next) const override;
    AlphaFrame* clone() const override;

private:
    uint8_t _alpha = 255;
};

/// Sets the node's local z order; holds until the next keyframe.
class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();
    bool init() { return true; }

    int getZOrder() const { return _zOrder; }
    void setZOrder(int zOrder) { _zOrder = zOrder; }

    void onEnter(int currentFrameIndex) override;
    ZOrderFrame* clone() const override;

private:
    int _zOrder = 0;
};

}  // namespace engine

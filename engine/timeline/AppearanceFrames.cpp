#include "engine/timeline/AppearanceFrames.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Eased fractions may overshoot (back, elastic); channels stay inside a byte.
uint8_t lerpByte(uint8_t from, uint8_t to, float percent) {
    const double value = from + (static_cast<double>(to) - from) * percent;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

VisibleFrame* VisibleFrame::create() {
    return createAutoreleased<VisibleFrame>();
}

void VisibleFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setVisible(_visible);
}

VisibleFrame* VisibleFrame::clone() const {
    VisibleFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_visible = _visible;
    return copy;
}

ColorFrame* ColorFrame::create() {
    return createAutoreleased<ColorFrame>();
}

void ColorFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setColor(_color);
}

void ColorFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const ColorFrame*>(&next);
    Node* node = getNode();
    if (!to || !node) return;
    node->setColor(Color3B(lerpByte(_color.r, to->_color.r, easedPercent),
                           lerpByte(_color.g, to->_color.g, easedPercent),
                           lerpByte(_color.b, to->_color.b, easedPercent)));
}

ColorFrame* ColorFrame::clone() const {
    ColorFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_color = _color;
    return copy;
}

AlphaFrame* AlphaFrame::create() {
    return createAutoreleased<AlphaFrame>();
}

void AlphaFrame::setAlpha(int alpha) {
    _alpha = static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

void AlphaFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setOpacity(_alpha);
}

void AlphaFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const AlphaFrame*>(&next);
    Node* node = getNode();
    if (to && node) node->setOpacity(lerpByte(_alpha, to->_alpha, easedPercent));
}

AlphaFrame* AlphaFrame::clone() const {
    AlphaFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_alpha = _alpha;
    return copy;
}

ZOrderFrame* ZOrderFrame::create() {
    return createAutoreleased<ZOrderFrame>();
}

void ZOrderFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setLocalZOrder(_zOrder);
}

ZOrderFrame* ZOrderFrame::clone() const {
    ZOrderFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_zOrder = _zOrder;
    return copy;
}

}  // namespace engine

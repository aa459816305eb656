#include "engine/timeline/TransformFrames.h"

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace engine {

PositionFrame* PositionFrame::create() {
    return createAutoreleased<PositionFrame>();
}

void PositionFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setPosition(_position);
}

void PositionFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const PositionFrame*>(&next);
    Node* node = getNode();
    if (to && node) node->setPosition(lerp(_position, to->_position, easedPercent));
}

PositionFrame* PositionFrame::clone() const {
    PositionFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_position = _position;
    return copy;
}

ScaleFrame* ScaleFrame::create() {
    return createAutoreleased<ScaleFrame>();
}

void ScaleFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) {
        node->setScaleX(_scaleX);
        node->setScaleY(_scaleY);
    }
}

void ScaleFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const ScaleFrame*>(&next);
    Node* node = getNode();
    if (!to || !node) return;
    node->setScaleX(lerp(_scaleX, to->_scaleX, easedPercent));
    node->setScaleY(lerp(_scaleY, to->_scaleY, easedPercent));
}

ScaleFrame* ScaleFrame::clone() const {
    ScaleFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_scaleX = _scaleX;
    copy->_scaleY = _scaleY;
    return copy;
}

RotationSkewFrame* RotationSkewFrame::create() {
    return createAutoreleased<RotationSkewFrame>();
}

void RotationSkewFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) {
        node->setRotationSkewX(_skewX);
        node->setRotationSkewY(_skewY);
    }
}

void RotationSkewFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const RotationSkewFrame*>(&next);
    Node* node = getNode();
    if (!to || !node) return;
    node->setRotationSkewX(lerp(_skewX, to->_skewX, easedPercent));
    node->setRotationSkewY(lerp(_skewY, to->_skewY, easedPercent));
}

RotationSkewFrame* RotationSkewFrame::clone() const {
    RotationSkewFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_skewX = _skewX;
    copy->_skewY = _skewY;
    return copy;
}

AnchorPointFrame* AnchorPointFrame::create() {
    return createAutoreleased<AnchorPointFrame>();
}

void AnchorPointFrame::onEnter(int currentFrameIndex) {
    (void)currentFrameIndex;
    if (Node* node = getNode()) node->setAnchorPoint(_anchorPoint);
}

void AnchorPointFrame::apply(float easedPercent, const Frame& next) const {
    const auto* to = dynamic_cast<const AnchorPointFrame*>(&next);
    Node* node = getNode();
    if (to && node) node->setAnchorPoint(lerp(_anchorPoint, to->_anchorPoint, easedPercent));
}

AnchorPointFrame* AnchorPointFrame::clone() const {
    AnchorPointFrame* copy = create();
    copy->copyFrameProperties(*this);
    copy->_anchorPoint = _anchorPoint;
    return copy;
}

}  // namespace engine

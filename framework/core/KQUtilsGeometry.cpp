// Angle, rectangle and node-transform helpers of KQUtils.
#include <cmath>

#include "engine/scene/Node.h"
#include "framework/core/KQUtils.h"

// Works out angles between points, grows rectangles and moves between node, parent and world
// space. The point functions build on each other, from slope to full-turn radians to degrees. The
// world functions walk or apply the parent chain, and both anchor setters change the anchor while
// correcting the position so that the picture stays where it was.
float KQUtils::radianToDegree(float radian) {
    return radian * 57.29578f;
}

float KQUtils::degreeToRadian(float degree) {
    return degree * 0.017453292f;
}

// The angle of the line, not of a direction: swapping the points gives the same value. The equal-y
// test comes first, so identical points give 0, and neither test lets a zero divisor through.
float KQUtils::twoPointRadian(const engine::Vec2& p1, const engine::Vec2& p2) {
    if (p1.y == p2.y) return 0;
    if (p1.x == p2.x) return 1.5707964f;
    return std::atan((p1.y - p2.y) / (p1.x - p2.x));
}

// The direction from p2 to p1, counted from 0 through a full turn. For p1 = (0, 1) and p2 = (1, 0)
// the slope gives -45 degrees; p1 lies left and above, so half a turn is added and the result is
// 135 degrees. Identical points give half a turn.
float KQUtils::twoPointRadianNormal(const engine::Vec2& p1, const engine::Vec2& p2) {
    const float r = twoPointRadian(p1, p2);
    const bool right = p1.x > p2.x, up = p1.y > p2.y;
    if (right && !up) return r < 0 ? r + 6.2831855f : r;
    if (!right && !up) return r + 3.1415927f;
    if (!right && up) return r < 0 ? r + 3.1415927f : r;
    return r;
}

float KQUtils::twoPointDegreeNormal(const engine::Vec2& p1, const engine::Vec2& p2) {
    return radianToDegree(twoPointRadianNormal(p1, p2));
}

// The smaller angle between two directions, 0 to 180, provided both lie within one turn: 10 and
// 350 give -340, then 20.
float KQUtils::subDegree(float a, float b) {
    const float d = a - b;
    if (d < -180) return d + 360;
    if (d < 0) return -d;
    if (d > 180) return 360 - d;
    return d;
}

void KQUtils::zoomRect(engine::Rect& r, float f) {
    const engine::Size grown = r.size * f;
    // Half the growth on each side keeps the centre in place: a 10 by 10 square at 0 with f = 2
    // moves to -5 and becomes 20 wide. The old size is needed until both lines are done.
    r.origin.x -= (grown.width - r.size.width) / 2;
    r.origin.y -= (grown.height - r.size.height) / 2;
    r.size = grown;
}

engine::Rect KQUtils::calculateAABBInWorld(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    // The bounding box is already in the parent's space, so the parent's transform is the one to
    // apply; the node's own would count twice.
    return parent ? parent->getNodeToWorldAffineTransform().apply(box) : box;
}

engine::Rect KQUtils::combineAABBInWorld(engine::Rect& r, const engine::Node* node) {
    // Widens r in place, so r should hold a real box: an empty one at the origin could pull the
    // origin into the result.
    r = r.unionWithRect(calculateAABBInWorld(node));
    return r;
}

engine::Rect KQUtils::combineAABBInWorld(std::initializer_list<const engine::Node*> nodes) {
    engine::Rect combined;
    bool first = true;
    for (const engine::Node* node : nodes) {
        // A null ends the list; nodes after it are not counted.
        if (!node) break;
        if (first) {
            combined = calculateAABBInWorld(node);
            first = false;
        } else {
            combineAABBInWorld(combined, node);
        }
    }
    return combined;
}

// Moves the position by the anchor change times the scaled size: from 0 to 0.5 with width 100 and
// scale 2, x grows by 100. Rotation is not taken into account; setNodeAnchorPoint2 uses the full
// transform.
void KQUtils::setNodeAnchorPoint(engine::Node* node, const engine::Vec2& anchor) {
    const engine::Vec2 old = node->getAnchorPoint();
    const engine::Size size = node->getContentSize();
    const engine::Vec2 position = node->getPosition();
    node->setAnchorPoint(anchor);
    node->setPosition(position.x - node->getScaleX() * (old.x - anchor.x) * size.width,
                      position.y - node->getScaleY() * (old.y - anchor.y) * size.height);
}

void KQUtils::setNodeAnchorPoint2(engine::Node* node, const engine::Vec2& anchor) {
    if (!node->isIgnoreAnchorPointForPosition()) {
        const engine::Size size = node->getContentSize();
        // Must be mapped before the anchor is set, because the transform depends on the old
        // anchor.
        const engine::Vec2 inNode(anchor.x * size.width, anchor.y * size.height);
        // Node space to the parent's space is node to world, then world to parent.
        node->setPosition(node->getNodeToParentAffineTransform().apply(inNode));
    }
    node->setAnchorPoint(anchor);
}

// Multiplies the scales from the node up to the root; null gives (1, 1).
engine::Vec2 KQUtils::getNodeToWorldScale(const engine::Node* node) {
    engine::Vec2 scale(1, 1);
    for (; node; node = node->getParent()) {
        scale.x *= node->getScaleX();
        scale.y *= node->getScaleY();
    }
    return scale;
}

// A plain sum that is not brought back into one turn, so it can exceed 360.
float KQUtils::getNodeToWorldRotation(const engine::Node* node) {
    float rotation = 0;
    for (; node; node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

engine::Vec2 KQUtils::getNodeToWorldRotationXY(const engine::Node* node) {
    engine::Vec2 rotation;
    for (; node; node = node->getParent()) {
        rotation.x += node->getRotationSkewX();
        rotation.y += node->getRotationSkewY();
    }
    return rotation;
}

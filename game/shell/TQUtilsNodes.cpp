// Node geometry, moving a node to another parent, the breathing button style and common button labels.
#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "framework/core/KQSprite.h"
#include "framework/core/KQTouchEvent.h"
#include "framework/scene/KQLayerJson.h"
#include "game/shell/TQUtils.h"

// The walk starts at the node itself and goes up to the root: 0.5 under a parent of 2 gives 1. A
// null node gives 1, the neutral factor.
float TQUtils::getNodeToWorldScaleX(const engine::Node* node) {
    float scale = 1;
    for (; node; node = node->getParent()) scale *= node->getScaleX();
    return scale;
}

float TQUtils::getNodeToWorldScaleY(const engine::Node* node) {
    float scale = 1;
    for (; node; node = node->getParent()) scale *= node->getScaleY();
    return scale;
}

engine::Vec2 TQUtils::getNodeToWorldScale(const engine::Node* node) {
    return engine::Vec2(getNodeToWorldScaleX(node), getNodeToWorldScaleY(node));
}

// A null node gives 0. Plain addition is enough for turns alone; it takes no account of mirrored
// or unevenly scaled ancestors.
float TQUtils::getNodeToWorldRotation(const engine::Node* node) {
    float rotation = 0;
    for (; node; node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

void TQUtils::reorderNodeToOtherParent(engine::Node* node, engine::Node* newParent) {
    if (!node || !newParent) return;
    // A node without a parent keeps its position numbers as they are, since there is no space to
    // convert from.
    engine::Vec2 position = node->getPosition();
    if (engine::Node* parent = node->getParent())
        position = newParent->convertToNodeSpace(parent->convertToWorldSpace(position));
    // Scale and rotation are read while the old parent chain is still attached; after the removal
    // the walk would see only the node. A world rotation of 30 under a newParent at 10 becomes a
    // local 20.
    const float scaleX = getNodeToWorldScaleX(node), scaleY = getNodeToWorldScaleY(node);
    const float rotation = getNodeToWorldRotation(node) - getNodeToWorldRotation(newParent);

    // The old parent may hold the last reference, so this one keeps the node alive between removal
    // and addChild.
    engine::RefPtr<engine::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    node->setPosition(position);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setRotation(rotation);
    newParent->addChild(node, node->getLocalZOrder());
}

engine::Vec2 TQUtils::getWinSizeMidPos() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// Replaces the sprite's touch, move and end handlers. They read the saved scale at each touch, so
// a saved scale changed later is respected.
void TQUtils::changeSpriteToButtonClickQBreathingAniStyle(KQSprite* sprite,
                                                          const std::function<void()>& callback) {
    if (!sprite) return;
    sprite->noClickMoveEffect();
    sprite->setOnTouchAble([sprite](engine::Node*, KQTouchEvent*) {
        const float s = sprite->getSavedScale();
        // Also ends a bounce still running from the previous tap, together with its pending
        // callback: two quick taps within 0.6 s run the callback once.
        sprite->stopAllActions();
        engine::Action* press = engine::ScaleTo::create(0.1f, s * 1.1f, s * 0.8f);
        press->setTag(kBreathingActionTag);
        sprite->runAction(press);
        return true;
    });
    sprite->setOnWillMoveTo([sprite](engine::Node*, KQTouchEvent* event) {
        // Ending the touch as soon as the finger leaves the sprite makes it spring back at once
        // instead of staying squashed until the finger lifts.
        if (event && event->touch && !sprite->containsTouchLocation(event->touch)) {
            sprite->setIsClick(false);
            sprite->endThisTouch(event->touch);
        }
        return false;
    });
    sprite->setOnTouchEnded([sprite, callback](engine::Node*, KQTouchEvent*) {
        const float s = sprite->getSavedScale();
        // The press may still be running after a short tap, and two scale actions would work
        // against each other.
        sprite->stopActionByTag(kBreathingActionTag);
        std::vector<engine::FiniteTimeAction*> bounce;
        // Six steps of 0.1 s swing less and less and end on the saved scale. For 0.5 the targets
        // are 0.6, 0.5, 0.56, 0.5, 0.525 and 0.5.
        for (float factor : {1.2f, 1.0f, 1.12f, 1.0f, 1.05f, 1.0f})
            bounce.push_back(engine::ScaleTo::create(0.1f, s * factor));
        if (callback) bounce.push_back(engine::CallFunc::create(callback));
        engine::Action* release = engine::Sequence::create(bounce);
        release->setTag(kBreathingActionTag);
        sprite->runAction(release);
    });
}

void TQUtils::addLabelToCommonButton(engine::Node* button, const std::string& key, const std::string& text,
                                     float scale) {
    // The layout serves only as a source for the label: one is loaded per call, and the label is
    // moved out of it before the handle lets go.
    engine::RefPtr<KQLayerJson> layout(KQLayerJson::create("game/json/commonButton.json"));
    if (!layout || !layout->getSubSprite(key.c_str())) {
        engine::log("no find this button key, please create it on commonButton.json");
        return;
    }
    engine::Label* label = layout->getSubLabel((key + "Lable").c_str());
    if (!label || !button) {
        engine::log("TQ : addLabelToCommonButton: commonButton.json has no label \"%sLable\"", key.c_str());
        return;
    }
    // Saved first because the move rewrites the position to keep the place on screen. The layout's
    // own numbers are then used as coordinates inside button.
    const engine::Vec2 position = label->getPosition();
    reorderNodeToOtherParent(label, button);
    label->setPosition(position);
    label->setString(text);
    // Without a positive scale the label keeps the world scale that the move gave it.
    if (scale > 0) label->setScale(scale);
}

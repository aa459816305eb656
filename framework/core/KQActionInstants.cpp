#include "framework/core/KQActionInstants.h"

#include "engine/scene/Node.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQUtils.h"

// Run by a node without the mix-in, the user-tag and enabled actions do nothing.

KQActionShow* KQActionShow::create(engine::Node* node) {
    return engine::createAutoreleased<KQActionShow>(node);
}

bool KQActionShow::init(engine::Node* node) {
    _node = node;
    return true;
}

void KQActionShow::update(float) {
    if (engine::Node* node = _node.get()) node->setVisible(true);
}

KQActionShow* KQActionShow::clone() const {
    return create(_node.get());
}

KQActionHide* KQActionHide::create(engine::Node* node) {
    return engine::createAutoreleased<KQActionHide>(node);
}

bool KQActionHide::init(engine::Node* node) {
    _node = node;
    return true;
}

void KQActionHide::update(float) {
    if (engine::Node* node = _node.get()) node->setVisible(false);
}

KQActionHide* KQActionHide::clone() const {
    return create(_node.get());
}

KQActionSetUserTag* KQActionSetUserTag::create(float tag) {
    return engine::createAutoreleased<KQActionSetUserTag>(tag);
}

bool KQActionSetUserTag::init(float tag) {
    _tag = tag;
    return true;
}

void KQActionSetUserTag::update(float) {
    if (KQBase* framework = KQBase::convertToKQBase(_target)) framework->setUserTag(_tag);
}

KQActionSetUserTag* KQActionSetUserTag::clone() const {
    return create(_tag);
}

KQActionStopEffect* KQActionStopEffect::create(unsigned int effectId) {
    return engine::createAutoreleased<KQActionStopEffect>(effectId);
}

bool KQActionStopEffect::init(unsigned int effectId) {
    _effectId = effectId;
    return true;
}

void KQActionStopEffect::update(float) {
    KQUtils::stopEffect(static_cast<int>(_effectId));
}

KQActionStopEffect* KQActionStopEffect::clone() const {
    return create(_effectId);
}

KQActionSetZOrder* KQActionSetZOrder::create(int z) {
    return engine::createAutoreleased<KQActionSetZOrder>(z);
}

bool KQActionSetZOrder::init(int z) {
    _z = z;
    return true;
}

void KQActionSetZOrder::update(float) {
    if (_target) _target->setLocalZOrder(_z);
}

KQActionSetZOrder* KQActionSetZOrder::clone() const {
    return create(_z);
}

KQActionSetEnabled* KQActionSetEnabled::create(bool enabled, bool recursive) {
    return engine::createAutoreleased<KQActionSetEnabled>(enabled, recursive);
}

bool KQActionSetEnabled::init(bool enabled, bool recursive) {
    _enabled = enabled;
    _recursive = recursive;
    return true;
}

void KQActionSetEnabled::update(float) {
    if (KQBase* framework = KQBase::convertToKQBase(_target)) framework->setEnabled(_enabled, _recursive);
}

KQActionSetEnabled* KQActionSetEnabled::clone() const {
    return create(_enabled, _recursive);
}

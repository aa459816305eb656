#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}  // namespace engine

// Instant actions that fit into engine sequences next to its moves, fades and delays. Each acts
// once when the sequence reaches it; nodes passed in are held weakly.

/// Makes the stored node visible (not the node that runs the action).
class KQActionShow : public engine::ActionInstant {
public:
    static KQActionShow* create(engine::Node* node);
    bool init(engine::Node* node);
    void update(float t) override;
    KQActionShow* clone() const override;

private:
    engine::WeakPtr<engine::Node> _node;
};

/// Makes the stored node invisible.
class KQActionHide : public engine::ActionInstant {
public:
    static KQActionHide* create(engine::Node* node);
    bool init(engine::Node* node);
    void update(float t) override;
    KQActionHide* clone() const override;

private:
    engine::WeakPtr<engine::Node> _node;
};

/// Sets the user tag of the framework node that runs it.
class KQActionSetUserTag : public engine::ActionInstant {
public:
    static KQActionSetUserTag* create(float tag);
    bool init(float tag);
    void update(float t) override;
    KQActionSetUserTag* clone() const override;

private:
    float _tag = -1;
};

/// Stops a sound effect by its audio id through KQUtils::stopEffect.
class KQActionStopEffect : public engine::ActionInstant {
public:
    static KQActionStopEffect* create(unsigned int effectId);
    bool init(unsigned int effectId);
    void update(float t) override;
    KQActionStopEffect* clone() const override;

private:
    unsigned int _effectId = 0;
};

/// Sets the local z order of the node that runs it.
class KQActionSetZOrder : public engine::ActionInstant {
public:
    static KQActionSetZOrder* create(int z);
    bool init(int z);
    void update(float t) override;
    KQActionSetZOrder* clone() const override;

private:
    int _z = 0;
};

/// Sets the enabled flag of the framework node that runs it, through the host's override.
class KQActionSetEnabled : public engine::ActionInstant {
public:
    static KQActionSetEnabled* create(bool enabled, bool recursive);
    bool init(bool enabled, bool recursive);
    void update(float t) override;
    KQActionSetEnabled* clone() const override;

private:
    bool _enabled = true;
    bool _recursive = false;
};

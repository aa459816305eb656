/*
 * Actions that do their whole work in one update call and ignore the time it passes. The ones that
 * change the node do nothing without a target, while the function calls run regardless. Clones and
 * reverses are new actions built from the stored parameters.
 */
#include "engine/actions/ActionInstants.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>();
}
void Show::update(float) {
    if (_target) _target->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
Action* Show::reverse() const {
    // Hides even a node that was already visible before the Show ran, because the earlier state is
    // not recorded.
    return Hide::create();
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
Action* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
void ToggleVisibility::update(float) {
    // Reads the visibility when it runs, not when it is created, so two toggles in a row cancel
    // out.
    if (_target) _target->setVisible(!_target->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
Action* ToggleVisibility::reverse() const {
    // A second flip undoes the first, so the reverse is simply another toggle.
    return create();
}

Place* Place::create(const Vec2& position) {
    return createAutoreleased<Place>(position);
}
bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}
void Place::update(float) {
    if (_target) _target->setPosition(_position);
}
Place* Place::clone() const {
    return create(_position);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return createAutoreleased<CallFunc>(function);
}
bool CallFunc::init(const std::function<void()>& function) {
    // Refusing an empty function here lets update call it unchecked; calling an empty
    // std::function throws std::bad_function_call.
    if (!function) {
        log("CallFunc: no function to call");
        return false;
    }
    _function = function;
    return true;
}
void CallFunc::update(float) {
    _function();
}
CallFunc* CallFunc::clone() const {
    return create(_function);
}
Action* CallFunc::reverse() const {
    return clone();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return createAutoreleased<CallFuncN>(function);
}
bool CallFuncN::init(const std::function<void(Node*)>& function) {
    if (!function) {
        log("CallFuncN: no function to call");
        return false;
    }
    _function = function;
    return true;
}
void CallFuncN::update(float) {
    // The target is passed on unchecked, so the function has to cope with null if the action is
    // updated without one.
    _function(_target);
}
CallFuncN* CallFuncN::clone() const {
    return create(_function);
}
Action* CallFuncN::reverse() const {
    return clone();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}
void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

}  // namespace engine

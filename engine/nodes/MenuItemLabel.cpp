/*
 * Keeps a menu item in step with the label it shows. The label is a child at the item's origin,
 * and the item copies its content size, which is what touch tests measure. Colour stands for the
 * enabled state and scale for the selected state, each with a saved value to restore.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
    if (!label) return nullptr;
    MenuItemLabel* item = new MenuItemLabel();
    if (!item->initWithLabel(label, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
    if (!label || !initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Label* label) {
    // Setting the same label again must stop here: on a disabled item the code below would save
    // the disabled colour as the enabled one.
    if (!label || label == _label.get()) return;
    if (_label) removeChild(_label.get(), true);
    _label = label;
    // Read before the disabled colour is applied, so enabling restores the label's own colour.
    _enabledColor = label->getColor();
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2::ZERO);
    if (!isEnabled()) label->setColor(_disabledColor);
    addChild(label);
    updateContentSizeFromLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    if (!_label) return;
    _label->setString(text);
    updateContentSizeFromLabel();
}

std::string MenuItemLabel::getString() const {
    return _label ? _label->getString() : std::string();
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    _disabledColor = color;
    if (_label && !isEnabled()) _label->setColor(color);
}

void MenuItemLabel::updateContentSizeFromLabel() {
    if (!_label) return;
    const Size size = _label->getContentSize();
    // visit calls this while the item is visible, so an unchanged size is not set again.
    if (size != getContentSize()) setContentSize(size);
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    setScale(_unselectedScale);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    // A repeated call must not save the enlarged scale: from 1 the item would go to 1.2 and then
    // 1.44.
    if (!isSelected()) _unselectedScale = getScale();
    MenuItem::selected();
    setScale(_unselectedScale * SELECTED_SCALE);
}

void MenuItemLabel::unselected() {
    // The enabled state is not checked, so an item disabled while selected still returns to its
    // resting scale.
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(_unselectedScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    if (!_label) {
        // Nothing to colour yet: setLabel applies the state.
    } else if (enabled) {
        _label->setColor(_enabledColor);
    } else {
        _enabledColor = _label->getColor();
        _label->setColor(_disabledColor);
    }
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The label's text may have been changed through getLabel().
    if (isVisible()) updateContentSizeFromLabel();
    MenuItem::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine

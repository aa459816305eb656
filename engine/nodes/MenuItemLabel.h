#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

class Label;

/// A menu item showing a label: it takes the label's size, grows by a fifth while selected and
/// shows the label in the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_SCALE = 1.2f;

    /// Null when label is null.
    static MenuItemLabel* create(Label* label, const Callback& callback = nullptr);
    bool initWithLabel(Label* label, const Callback& callback);

    /// Replaces the shown label (null is ignored).
    void setLabel(Label* label);
    Label* getLabel() const { return _label.get(); }
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    /// Takes the label's current content size.
    void updateContentSizeFromLabel();

private:
    RefPtr<Label> _label;
    Color3B _disabledColor{126, 126, 126};
    Color3B _enabledColor = Color3B::WHITE;
    float _unselectedScale = 1;
};

}  // namespace engine

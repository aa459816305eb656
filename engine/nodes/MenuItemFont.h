#pragma once

#include <string>

#include "engine/nodes/MenuItemLabel.h"

namespace engine {

/// A menu item showing text in a system font (a family name or a font file). New items take the
/// process-wide default font name and size; each item can change its own afterwards.
class MenuItemFont : public MenuItemLabel {
public:
    static constexpr int DEFAULT_FONT_SIZE = 32;
    static constexpr const char* DEFAULT_FONT_NAME = "Arial";

    static void setFontSize(int size);
    static int getFontSize();
    static void setFontName(const std::string& name);
    static const std::string& getFontName();

    static MenuItemFont* create(const std::string& text, const Callback& callback = nullptr);
    bool initWithString(const std::string& text, const Callback& callback);

    void setFontSizeObj(int size);
    int getFontSizeObj() const { return _fontSize; }
    void setFontNameObj(const std::string& name);
    const std::string& getFontNameObj() const { return _fontName; }

private:
    int _fontSize = DEFAULT_FONT_SIZE;
    std::string _fontName = DEFAULT_FONT_NAME;
};

}  // namespace engine

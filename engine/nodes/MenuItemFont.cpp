/*
 * Builds text items from process-wide font defaults. The defaults are copied into the item when it
 * is initialised, so changing them later affects new items and leaves existing ones alone.
 */
#include "engine/nodes/MenuItemFont.h"

#include "engine/nodes/Label.h"

namespace engine {
namespace {

// A function-local static is initialised on first use, so items created during static
// initialisation elsewhere still find a valid default.
int& defaultFontSize() {
    static int size = MenuItemFont::DEFAULT_FONT_SIZE;
    return size;
}

std::string& defaultFontName() {
    static std::string name = MenuItemFont::DEFAULT_FONT_NAME;
    return name;
}

}  // namespace

void MenuItemFont::setFontSize(int size) {
    defaultFontSize() = size;
}
int MenuItemFont::getFontSize() {
    return defaultFontSize();
}
void MenuItemFont::setFontName(const std::string& name) {
    defaultFontName() = name;
}
const std::string& MenuItemFont::getFontName() {
    return defaultFontName();
}

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback) {
    MenuItemFont* item = new MenuItemFont();
    if (!item->initWithString(text, callback)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback) {
    _fontName = getFontName();
    _fontSize = getFontSize();
    // If no label comes back, initWithLabel returns false and create deletes the item.
    Label* label = Label::createWithSystemFont(text, _fontName, static_cast<float>(_fontSize));
    return initWithLabel(label, callback);
}

void MenuItemFont::setFontSizeObj(int size) {
    _fontSize = size;
    // Without a label the size is just recorded.
    if (!getLabel()) return;
    getLabel()->setSystemFontSize(static_cast<float>(size));
    updateContentSizeFromLabel();
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    _fontName = name;
    if (!getLabel()) return;
    getLabel()->setSystemFontName(name);
    updateContentSizeFromLabel();
}

}  // namespace engine

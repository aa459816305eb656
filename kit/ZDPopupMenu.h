#pragma once

#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "kit/ZDToolbar.h"

/// A toolbar with one main button and a horizontal and a vertical list of buttons. Opening flies the
/// list buttons out from behind the main button, one step (button space plus the main button's width
/// or height) further each, towards the middle of the window; closing folds them back behind it,
/// except the fixed ones, which keep a place next to the main button. Every click on any button, the
/// main one included, still reaches the toolbar's click handler; the back key may press a folded
/// (hidden) back button.
///
/// The main button's picture while open is its file name with "_opened" put before the extension, and
/// while closed the name with everything from its last "_" up to the extension cut away. So a main
/// picture whose file name holds a "_" of its own ("button/main_menu.png") comes back cut at that "_"
/// ("button/main.png") after the first open and close: name main pictures without "_".
class ZDPopupMenu : public ZDToolbar {
public:
    using MenuCallback = std::function<void()>;

    static constexpr int kDefaultMainTag = 3101;
    /// The tag of a list button's move, so that a new move replaces a running one.
    static constexpr int kMoveActionTag = 9681;

    /// Autoreleased, or null.
    static ZDPopupMenu* create(const ClickHandler& clickHandler);

    ZDPopupMenu();
    ~ZDPopupMenu() override;

    /// A click on the main button toggles the menu; every click then goes on as in ZDToolbar.
    void onMenuButtonClick(engine::Node* node, KQTouchEvent* event) override;
    using ZDToolbar::init;
    /// Also makes the menu hear every touch on the window without taking it (for autoCloseMenu).
    bool init(const ClickHandler& clickHandler) override;
    /// The music button refresh, then both lists are folded at once.
    void onEnter() override;

    /// Adds the main button (as ZDToolbar::addButton) under tag and records its shown size.
    KQButton* setMainButton(const char* image, float x, float y, int tag = kDefaultMainTag,
                            float scale = 1.0f, const char* selectedSuffix = nullptr,
                            const char* selectedFile = nullptr, int z = 0, int touchPriority = 0);
    /// Another child becomes the main button; both lists are folded at once.
    void setMainButtonTag(int tag);
    /// Append a button at the origin to the list of that axis (and to its fixed list for the fixed
    /// forms).
    KQButton* addHorizontalButton(const char* image, int tag, float scale = 1.0f,
                                  const char* selectedSuffix = nullptr, const char* selectedFile = nullptr,
                                  int touchPriority = 0);
    KQButton* addVerticalButton(const char* image, int tag, float scale = 1.0f,
                                const char* selectedSuffix = nullptr, const char* selectedFile = nullptr,
                                int touchPriority = 0);
    KQButton* addFixedHorizontalButton(const char* image, int tag, float scale = 1.0f,
                                       const char* selectedSuffix = nullptr,
                                       const char* selectedFile = nullptr, int touchPriority = 0);
    KQButton* addFixedVerticalButton(const char* image, int tag, float scale = 1.0f,
                                     const char* selectedSuffix = nullptr, const char* selectedFile = nullptr,
                                     int touchPriority = 0);
    /// addFixedVerticalButton; the int before touchPriority is not used.
    KQButton* setVerticalMoreGameButton(const char* image, int tag, float scale, const char* selectedSuffix,
                                        const char* selectedFile, int unused, int touchPriority);
    /// Replace a list with a copy of tags, then fold that list at once.
    void setHorizontalButtonTags(const std::vector<int>& tags);
    void setVerticalButtonTags(const std::vector<int>& tags);
    /// Removes the button and its tag from the lists: at once while closed, 0.5 s after closing the
    /// menu (with a reported main click) while open. Nothing when no button has the tag.
    void removeItem(int tag);

    /// Opens unless open or without a main button; then, with reportClick, reports a main-button click.
    void openMenu(bool reportClick);
    /// Closes while open, or always when instant (which folds without animation); then, with
    /// reportClick, reports a main-button click.
    void closeMenu(bool reportClick, bool instant);
    /// Closes (animated) while open, else opens; then, with reportClick, reports a main-button click.
    void toggleMenu(bool reportClick);

    bool isOpened() const { return _opened; }
    int getMainTag() const { return _mainTag; }
    const engine::Size& getMainSize() const { return _mainSize; }
    int getHorizontalButtonCount() const { return static_cast<int>(_horizontalTags.size()); }
    int getVerticalButtonCount() const { return static_cast<int>(_verticalTags.size()); }
    int getButtonSpace() const { return _buttonSpace; }
    void setButtonSpace(int space) { _buttonSpace = space; }
    /// On: any touch on the window closes the open menu (reporting a main-button click); the touch
    /// still reaches what lies beneath.
    void setAutoCloseMenu(bool on) { _autoCloseMenu = on; }
    bool isAutoCloseMenu() const { return _autoCloseMenu; }
    /// Called when the menu opens, before the buttons move.
    void setOpenMenuCallBack(const MenuCallback& callback) { _openCallback = callback; }
    /// Called when the menu has been told to close.
    void setCloseMenuCallBack(const MenuCallback& callback) { _closeCallback = callback; }

private:
    /// The step between neighbours on each axis, signed towards the middle of the window.
    engine::Vec2 steps(const KQButton* main) const;
    void flyOut(const std::vector<int>& tags, const engine::Vec2& offset, bool instant);
    void fold(const std::vector<int>& tags, const std::vector<int>& fixedTags, bool horizontal, bool instant);
    void foldAll(bool instant);
    void refreshMainButtonImage();
    /// ZDToolbar's click step with the main button and no event; nothing without a main button.
    void reportMainClick();
    static void callMenuCallback(const MenuCallback& callback);

    int _mainTag = kDefaultMainTag;
    MenuCallback _openCallback;
    MenuCallback _closeCallback;
    engine::Size _mainSize;
    std::vector<int> _horizontalTags;
    std::vector<int> _verticalTags;
    std::vector<int> _fixedHorizontalTags;
    std::vector<int> _fixedVerticalTags;
    bool _opened = false;
    int _buttonSpace = 10;
    bool _autoCloseMenu = false;
};

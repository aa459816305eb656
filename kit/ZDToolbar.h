#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/KQLayer.h"

namespace engine {
class Event;
}  // namespace engine

class KQButton;

/// A layer holding a row of KQButton buttons that report every click to one handler. It owns the
/// music on/off button (tag 3102) and turns the hardware keys into actions while it and all its
/// ancestors are visible: the back key presses the first of its buttons 3103, 3105, 3104 and runs
/// the back-key handler, the menu key asks the platform for its quit dialog. One press acts at most
/// once in 800 ms whichever toolbar took it, and toolbars in front hear a key first, so the front-most
/// visible toolbar wins.
class ZDToolbar : public KQLayer {
public:
    using ClickHandler = std::function<void(engine::Node*, KQTouchEvent*)>;
    using BackKeyHandler = std::function<void()>;

    static constexpr int kMusicButtonTag = 3102;
    /// The back buttons, in the order the back key tries them.
    static constexpr int kBackButtonTags[] = {3103, 3105, 3104};
    /// Two presses of one key closer than this (ms) act once.
    static constexpr int64_t kKeyRepeatGuardMs = 800;
    /// The action code of the platform's quit dialog.
    static constexpr int kQuitDialogAction = 16;
    static constexpr const char* kDefaultMusicOnImage = "button/music_def_on.png";
    static constexpr const char* kDefaultMusicOffImage = "button/music_def_off.png";

    /// Autoreleased, or null when initialisation fails.
    static ZDToolbar* create(const ClickHandler& clickHandler);
    /// A toolbar without buttons whose back key runs handler; the caller adds it to its scene or dialog.
    static ZDToolbar* createBackKey(const BackKeyHandler& handler);
    /// The switch every toolbar tests before acting on the back key (on at start).
    static void setBackKeyEnabled(bool enabled);
    static bool isBackKeyEnabled() { return s_backKeyEnabled; }
    /// Forgets when the keys were last acted on, as at process start (for hosts and tests that restart
    /// the engine within one process).
    static void resetKeyTimes();

    ZDToolbar();
    ~ZDToolbar() override;

    /// The click entry of every button: tag 3102 toggles the music and effect mutes together and
    /// refreshes the music button; then the click handler hears the click. event may be null.
    virtual void onMenuButtonClick(engine::Node* node, KQTouchEvent* event);
    using KQLayer::init;
    virtual bool init(const ClickHandler& clickHandler);
    /// The toolbar's keyboard listener calls this with every released key.
    virtual void onKeyReleased(int keyCode, engine::Event* event);
    /// Also refreshes the music button, so a scene shows a mute set elsewhere.
    void onEnter() override;

    /// A KQButton of image at (x, y) that swallows touches and reports to onMenuButtonClick; its
    /// pressed look is image + selectedSuffix, or selectedFile when the suffix is "|" (no pressed look
    /// when the suffix is null). Null (with a log line) when the button cannot be made.
    KQButton* addButton(const char* image, float x, float y, int tag, float scale = 1.0f,
                        const char* selectedSuffix = nullptr, const char* selectedFile = nullptr, int z = 0,
                        int touchPriority = 0);
    /// The direct child with the tag when it is a KQButton, else null.
    KQButton* getButtonByTag(int tag) const;

    /// The music button's images while music plays and while it is muted (empty: the defaults),
    /// shown from the next refresh.
    void setMusicButtonFile(const char* onImage, const char* offImage);
    /// Shows the music button's image for the current music mute; nothing without a music button.
    void musicButtonStatus();
    void resetMusicButtonStatus() { musicButtonStatus(); }
    void setOnBackKey(const BackKeyHandler& handler) { _backKeyHandler = handler; }
    /// The back key may press a back button that is hidden.
    void setInvisibleBackKey(bool on) { _invisibleBackKey = on; }
    bool isInvisibleBackKey() const { return _invisibleBackKey; }

protected:
    bool _invisibleBackKey = false;

private:
    void onBackKey(int64_t now);
    void onMenuKey(int64_t now);

    std::string _musicOnImage;
    std::string _musicOffImage;
    ClickHandler _clickHandler;
    BackKeyHandler _backKeyHandler;

    static bool s_backKeyEnabled;
    static int64_t s_keyBackClickedTime;
    static int64_t s_keyMenuClickedTime;
};

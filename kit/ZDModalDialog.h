#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "framework/core/KQLayer.h"

namespace engine {
class LayerColor;
}  // namespace engine

class ZDToolbar;

/// How a dialog's content comes and goes.
enum ZDModalDialogAnimationType : int {
    /// Grows past its size, shrinks below it and settles (0.4 s); closes by growing and shrinking away.
    ZDModalDialogAnimationPop = 1,
    /// Grows from half its size with a back-out ease (0.5 s); closes with a fade and a back-in ease.
    ZDModalDialogAnimationEaseBack = 2,
};

/// A modal dialog around one content node that carries KQBase: a black mask dims the window, every
/// touch outside the content is caught (so nothing beneath reacts), the content pops or eases in and
/// out, and the dialog closes through the content's close button (tag 3103, else 3104), the back key,
/// or on request a click outside the content. Made hidden; the caller adds it and calls show.
class ZDModalDialog : public KQLayer {
public:
    using DialogCallback = std::function<void(ZDModalDialog*)>;

    /// Tags of the content's close buttons, tried in this order.
    static constexpr int kCloseButtonTag = 3103;
    static constexpr int kSecondCloseButtonTag = 3104;
    /// Local z orders of the mask and the content inside the dialog.
    static constexpr int kMaskZOrder = 1;
    static constexpr int kContentZOrder = 100;

    /// Autoreleased; null (with a log line) for a null content or one that already has a parent.
    /// With autoRemove the dialog removes itself from its parent 0.7 s after it starts closing.
    static ZDModalDialog* create(KQBase* content, bool autoRemove);

    ZDModalDialog();
    ~ZDModalDialog() override;

    /// Called once closing starts, before any animation: runs the close callback.
    virtual void doEventClosed();
    /// Presses the content's close button (3103, else 3104) as a click would, with a null touch
    /// event; closes the dialog when there is no such button or it has no click handler; does nothing
    /// when the button is disabled or hidden.
    virtual void invokeOrClose();
    /// Hides the dialog 0.6 s after closing starts (and removes it at 0.7 s with autoRemove).
    virtual void doCloseHide();
    /// Runs the content's entrance of this type; a type other than 1 and 2 shows the content at once
    /// at its saved scale and opacity and counts as shown.
    virtual void doShowAnimation(int type);
    /// Runs the content's exit of this type; any other type runs none.
    virtual void doCloseAnimation(int type);
    /// Marks the dialog shown and runs the shown callback.
    virtual void onDialogShown();
    /// Fades the mask to the mask opacity, or to 0, over the mask duration.
    virtual void doShowMaskLayer();
    virtual void doHideMaskLayer();
    using KQLayer::init;
    virtual bool init(KQBase* content, bool autoRemove);
    /// Not taken while the dialog is hidden or disabled, or when the touch lies inside the content;
    /// otherwise taken and swallowed, a click going to the click-outside handler.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    virtual void show(ZDModalDialogAnimationType type);
    /// Nothing while the dialog is visible.
    virtual void show(int type);
    /// Type -1 closes with the type of the last show. Nothing before show or once closing started
    /// (the content is disabled then).
    virtual void close(int type);

    /// The dialog is visible.
    bool isShowing() const { return isVisible(); }
    /// Visible and its show animation has finished.
    bool isShown() const { return isVisible() && _shown; }
    engine::Node* getContentNode() const { return _contentNode.get(); }
    /// The mix-in of the content node.
    KQBase* getContent() const { return _content; }
    /// The dimming layer (a child of the dialog).
    engine::LayerColor* getMaskLayer() const { return _mask.get(); }
    /// The back-key toolbar child while back-key closing is on, else null.
    ZDToolbar* getBackKeyToolbar() const { return _backKeyToolbar.get(); }

    /// Take effect at the next mask fade.
    void setMaskOpacity(uint8_t opacity) { _maskOpacity = opacity; }
    uint8_t getMaskOpacity() const { return _maskOpacity; }
    void setMaskDuration(float seconds) { _maskDuration = seconds; }
    float getMaskDuration() const { return _maskDuration; }
    int getAnimationType() const { return _animationType; }
    bool isAutoRemove() const { return _autoRemove; }

    /// On: a click on the dialog outside the content runs invokeOrClose. Off: no click-outside handler
    /// (touches outside the content are still caught).
    void setClickOutsideClose(bool on);
    /// The dialog's own click handler, run by a click outside the content.
    void setOnClickOutside(const TouchCallback& callback);
    /// On (the state after creation): the back key runs invokeOrClose while the dialog is visible.
    void setKeyEscapeClose(bool on);
    /// Empty functions clear the callbacks.
    void setOnDialogClose(const DialogCallback& callback) { _dialogCloseCallback = callback; }
    void setOnDialogShown(const DialogCallback& callback) { _dialogShownCallback = callback; }

protected:
    /// The last show's type.
    int _animationType = 0;
    /// The show animation has finished.
    bool _shown = false;

private:
    KQBase* _content = nullptr;
    /// Keeps _content alive.
    engine::RefPtr<engine::Node> _contentNode;
    uint8_t _maskOpacity = 150;
    float _maskDuration = 0.5f;
    bool _autoRemove = false;
    engine::RefPtr<ZDToolbar> _backKeyToolbar;
    engine::RefPtr<engine::LayerColor> _mask;
    DialogCallback _dialogCloseCallback;
    DialogCallback _dialogShownCallback;
};

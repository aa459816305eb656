#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "kit/ZDModalDialog.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

class KQLayerJson;
class KQSprite;

/// A modal dialog that shows a picture (usually a capture of the screen) inside a scene-file layout,
/// with a flash, a show and a close animation from the layout's own timelines: "aniFlash", then
/// "aniShow" while the mask fades in, and "aniClose" while it fades out, after which the dialog
/// removes itself. The layout needs a layer "pic" that receives the picture, a layer "mainLayer" (the
/// panel, rescaled to keep the picture's proportions and to fit the screen) and a sprite "bg" (the
/// panel's background); a sprite "close" becomes the close button (tag 3104), and the nodes whose
/// names begin with "button" report to one handler. An animation that cannot be played (a 1.x layout,
/// a range the file lacks) is passed over at once.
class ZDSnapshotLayerJson : public ZDModalDialog {
public:
    static constexpr const char* kFlashAnimation = "aniFlash";
    static constexpr const char* kShowAnimation = "aniShow";
    static constexpr const char* kCloseAnimation = "aniClose";
    static constexpr const char* kButtonPrefix = "button";
    /// Seconds between the end of the close animation and the removal.
    static constexpr float kRemoveDelay = 0.1f;

    /// Makes the dialog around layoutFile showing texture, adds it to parent (the running scene when
    /// null) at z and shows it. Null, with a log line, when it cannot be made.
    static ZDSnapshotLayerJson* snapShow(const char* layoutFile, engine::Texture2D* texture,
                                         engine::Node* parent, int z);
    /// As above with the texture of an image file, which becomes the last screenshot.
    static ZDSnapshotLayerJson* snapShow(const char* layoutFile, const char* imageFile, engine::Node* parent,
                                         int z);

    ZDSnapshotLayerJson();
    ~ZDSnapshotLayerJson() override;

    using ZDModalDialog::init;
    /// False, with a log line, for a layout that cannot be read or lacks "pic", "mainLayer" or "bg",
    /// and for a missing or empty picture.
    virtual bool init(const char* layoutFile, engine::Texture2D* texture);

    /// Runs the close callback, then tells the button handler of the close with the close sprite and a
    /// null touch event (when both exist).
    void doEventClosed() override;
    /// Nothing: the end of the close animation removes the dialog.
    void doCloseHide() override;
    /// Plays "aniFlash", then fades the mask in over the length of "aniShow" while playing it, then
    /// counts as shown. The type is not used.
    void doShowAnimation(int type) override;
    /// Plays "aniClose" and removes the dialog 0.1 s after it ends. The type is not used.
    void doCloseAnimation(int type) override;
    /// Nothing: the mask fades in after the flash.
    void doShowMaskLayer() override;
    /// Fades the mask out over the length of "aniClose".
    void doHideMaskLayer() override;

    /// Every node whose name begins with "button" and that carries KQBase reports its clicks to
    /// handler, with a half-opacity press effect and a touch area that takes in its first child.
    void setOnButtonClick(const TouchCallback& handler);
    /// Sets the text of the layout's label of that name; nothing when there is none.
    void setButtonLabelString(const char* labelName, const std::string& text);
    KQSprite* getPictureSprite() const { return _pictureSprite.get(); }
    KQLayerJson* getLayerJson() const { return _layout.get(); }

private:
    /// Plays the layout's animation once, the others stopped, and runs then when it reaches its last
    /// frame, or at once when it cannot be played.
    void playThen(const char* animation, const std::function<void()>& then);
    /// Calls fn with every node of the layout whose name begins with "button", in file order.
    void forEachButton(const std::function<void(engine::Node*)>& fn) const;

    engine::RefPtr<KQLayerJson> _layout;
    engine::RefPtr<KQSprite> _pictureSprite;
    TouchCallback _buttonClickHandler;
};
